/*
 * Reads the state of the real Win32 controls behind toolkit components by sending them window
 * messages and calling user32 queries. Each reader first resolves the component's handle through
 * Require, which throws std::logic_error when the component has no window, so a test fails loudly
 * instead of reading nothing. Text comes back through zeroed fixed-size buffers, so a failed query
 * yields "" and longer text is cut at the buffer. Tree texts are gathered depth-first with
 * TVM_GETNEXTITEM. MessageBoxWatcher installs a thread-local CBT hook that records each message
 * box as it is activated and posts the chosen answer; a thread_local pointer lets the static hook
 * reach the live watcher, so only one watcher per thread works at a time.
 */
#include "Win32Probe.h"

#include "ui/win32/Win32Handles.h"

#include <commctrl.h>

#include <iterator>
#include <stdexcept>

namespace uitest::win32 {
namespace {

HWND Require(const ui::TControl& control) {
    HWND hwnd = ui::win32::HandleOf(control);
    if (!hwnd) throw std::logic_error(control.Name() + " has no window");
    return hwnd;
}

// When WM_GETFONT returns null, the zeroed LOGFONT is returned, so the name reads "" and the size
// 0.
LOGFONTA FontOf(const ui::TControl& control) {
    LOGFONTA font{};
    auto handle = reinterpret_cast<HFONT>(SendMessageA(Require(control), WM_GETFONT, 0, 0));
    if (handle) GetObjectA(handle, sizeof font, &font);
    return font;
}

// Vertical density of the screen DC, which is released at once.
int PixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
}

// Set by the watcher's constructor and cleared by its destructor; thread_local because the hook is
// installed for this thread only.
thread_local MessageBoxWatcher* tCurrentWatcher = nullptr;

}  // namespace

// Holds at most 1023 characters plus the terminator.
std::string Text(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string Text(const ui::TControl& control) { return Text(Require(control)); }

// Sized as length + 1 for the terminator, then shrunk to the count GetWindowTextW copied, which
// excludes it: "Abc" gives 4, then 3.
std::wstring WideText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring WideText(const ui::TControl& control) { return WideText(Require(control)); }

bool Enabled(const ui::TControl& control) { return IsWindowEnabled(Require(control)) != FALSE; }

// Only BST_CHECKED counts, so an indeterminate box reads false.
bool Checked(const ui::TControl& control) {
    return SendMessageA(Require(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string ListColumnCaption(const ui::TListView& list, int column) {
    char text[256] = {};
    LVCOLUMNA info{};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = sizeof text;
    SendMessageA(Require(list), LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
    return text;
}

int ListColumnWidth(const ui::TListView& list, int column) {
    return static_cast<int>(SendMessageA(Require(list), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

int ListItemCount(const ui::TListView& list) {
    return static_cast<int>(SendMessageA(Require(list), LVM_GETITEMCOUNT, 0, 0));
}

// Sub-item 0 is the row's caption; higher numbers are its columns.
std::string ListItemText(const ui::TListView& list, int item, int subItem) {
    char text[1024] = {};
    LVITEMA info{};
    info.iSubItem = subItem;
    info.pszText = text;
    info.cchTextMax = sizeof text;
    SendMessageA(Require(list), LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
    return text;
}

std::wstring WideListItemText(const ui::TListView& list, int item, int subItem) {
    wchar_t text[1024] = {};
    LVITEMW info{};
    info.iSubItem = subItem;
    info.pszText = text;
    // std::size counts wide characters (1024), where sizeof would give 2048 bytes.
    info.cchTextMax = static_cast<int>(std::size(text));
    SendMessageW(Require(list), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
    return text;
}

bool ListItemSelected(const ui::TListView& list, int item) {
    return SendMessageA(Require(list), LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED) & LVIS_SELECTED;
}

namespace {

std::string TreeItemText(HWND tree, HTREEITEM item) {
    char text[1024] = {};
    TVITEMA info{};
    info.mask = TVIF_HANDLE | TVIF_TEXT;
    info.hItem = item;
    info.pszText = text;
    info.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    return text;
}

// Pushes each sibling's text, then recurses into its first child before moving to the next
// sibling, so parents come before children and a null item ends the walk.
void CollectTree(HWND tree, HTREEITEM item, std::vector<std::string>& texts) {
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        texts.push_back(TreeItemText(tree, item));
        CollectTree(tree,
                    reinterpret_cast<HTREEITEM>(
                        SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
                    texts);
    }
}

}  // namespace

std::vector<std::string> TreeTexts(const ui::TTreeView& tree) {
    HWND hwnd = Require(tree);
    std::vector<std::string> texts;
    // An empty tree has no root, so the walk never starts and the vector stays empty.
    CollectTree(hwnd, reinterpret_cast<HTREEITEM>(SendMessageA(hwnd, TVM_GETNEXTITEM, TVGN_ROOT, 0)), texts);
    return texts;
}

std::string TreeSelectedText(const ui::TTreeView& tree) {
    HWND hwnd = Require(tree);
    // TVGN_CARET is the selected item; with none selected the text is "".
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(hwnd, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return item ? TreeItemText(hwnd, item) : std::string();
}

std::string MenuItemText(const ui::TMenuItem& item) {
    HMENU menu;
    UINT position;
    if (!ui::win32::MenuPlaceOf(item, menu, position)) throw std::logic_error(item.Name() + " is not on a menu");
    char text[256] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

bool MenuItemEnabled(const ui::TMenuItem& item) {
    HMENU menu;
    UINT position;
    if (!ui::win32::MenuPlaceOf(item, menu, position)) throw std::logic_error(item.Name() + " is not on a menu");
    // Enabled only when neither the grayed nor the disabled bit is set.
    return (GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
}

int FontPointSize(const ui::TControl& control) {
    const LOGFONTA font = FontOf(control);
    // lfHeight may be negative (character height) or positive (cell height); its magnitude is
    // turned into points with rounding: -11 at 96 dpi gives 11*72/96 = 8.25, so 8.
    return MulDiv(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight, 72, PixelsPerInch());
}

std::string FontName(const ui::TControl& control) { return FontOf(control).lfFaceName; }

int FontCharset(const ui::TControl& control) { return FontOf(control).lfCharSet; }

std::string HintText(const ui::TControl& control) {
    const ui::TForm* form = control.ParentForm();
    // No parent form or no tooltip gives "".
    HWND tip = form ? ui::win32::ToolTipOf(*form) : nullptr;
    if (!tip) return {};
    char text[512] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = ui::win32::HandleOf(*form);
    // The tool is looked up by the form's window and the control's own handle as its id.
    info.uId = reinterpret_cast<UINT_PTR>(Require(control));
    info.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
    return text;
}

bool CommonControlsFromManifest() {
    ACTCTX_SECTION_KEYED_DATA data{};
    data.cbSize = sizeof data;
    // True when the active activation context has a DLL redirection entry for comctl32.dll.
    return FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, "comctl32.dll", &data) !=
           FALSE;
}

// An already true condition returns at once. Each round drains the queue, then waits up to 20 ms
// for new input only if the condition is still false, so the deadline can be passed by about one
// round.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (!condition()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

// --- MessageBoxWatcher ---

MessageBoxWatcher::MessageBoxWatcher(int answer) : answer_(answer) {
    // The pointer is published before the hook exists, so the hook always finds it. A hook that
    // fails to install leaves hook_ null, and the destructor then skips the unhook.
    tCurrentWatcher = this;
    hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

MessageBoxWatcher::~MessageBoxWatcher() {
    if (hook_) UnhookWindowsHookEx(hook_);
    tCurrentWatcher = nullptr;
}

LRESULT CALLBACK MessageBoxWatcher::Hook(int code, WPARAM wParam, LPARAM lParam) {
    MessageBoxWatcher* self = tCurrentWatcher;
    // On HCBT_ACTIVATE, wParam is the window about to be activated.
    if (code == HCBT_ACTIVATE && self) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char className[32] = {};
        GetClassNameA(box, className, sizeof className);
        if (std::string(className) == "#32770") {  // the dialog class of message boxes
            Box seen;
            char text[1024] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the box's text control
            seen.text = text;
            seen.caption = Text(box);
            seen.owner = GetWindow(box, GW_OWNER);
            self->boxes_.push_back(seen);
            // Posted, not sent, so the box's own loop handles the button id after activation ends,
            // closes the box and makes MessageBox return that id.
            PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(self->answer_), 0);
        }
    }
    // Every code is passed on; without a watcher the hook handle is null.
    return CallNextHookEx(self ? self->hook_ : nullptr, code, wParam, lParam);
}

}  // namespace uitest::win32
