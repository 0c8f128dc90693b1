/*
 * Implements the toolkit's Backend on Win32. It initialises COM and the common controls, registers
 * the single window class its forms use, and runs the message loops that turn queued messages into
 * component calls. Each message first goes through PreTranslate, which offers keys to the form's
 * shortcuts and dialog keys and then to IsDialogMessage, before normal translation and dispatch;
 * when the queue is empty the application's idle work runs and the thread waits. Dialogs, folder
 * browsing, dropped files and shell icons are wrapped so that each returns toolkit values and
 * frees what the shell handed out. A few free functions give tests the native handles behind
 * components.
 */
#include "ui/win32/Win32Backend.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/StdControls.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/FormWindow.h"
#include "ui/win32/ShellPaths.h"
#include "ui/win32/Win32Handles.h"
#include "ui/win32/WindowPeer.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <vector>

namespace ui {
namespace win32 {
namespace {

// The open dialog's answer: room for the longest path the system takes.
constexpr std::size_t kPathBuffer = 32768;

TShortCut ShortCutOf(WPARAM key) {
    // The low byte of the key is the virtual-key code, and a negative GetKeyState means the
    // modifier was down when the message was queued; e.g. Ctrl+S gives 'S' | scCtrl.
    TShortCut shortCut = static_cast<TShortCut>(key & 0xFF);
    if (GetKeyState(VK_SHIFT) < 0) shortCut |= scShift;
    if (GetKeyState(VK_CONTROL) < 0) shortCut |= scCtrl;
    if (GetKeyState(VK_MENU) < 0) shortCut |= scAlt;
    return shortCut;
}

// A multi-line edit takes Enter itself.
bool WantsReturn(HWND focus) {
    char className[16] = {};
    GetClassNameA(focus, className, sizeof className);
    // The class name is cut to the buffer and compared without case, so only an EDIT with
    // ES_WANTRETURN keeps Enter; a single-line edit lets Enter reach the form's default button.
    return lstrcmpiA(className, "EDIT") == 0 && (GetWindowLongPtrA(focus, GWL_STYLE) & ES_WANTRETURN);
}

// Enables the browser's OK button only for a local file-system folder.
int CALLBACK BrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM) {
    if (message == BFFM_SELCHANGED) {
        // For BFFM_SELCHANGED, lParam is the newly selected item; an item with no file-system path
        // disables OK.
        const auto path = PathOfItem(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam));
        SendMessageA(hwnd, BFFM_ENABLEOK, 0, path && FolderBrowserAccepts(*path) ? TRUE : FALSE);
    }
    return 0;
}

// Releases an item identifier through the shell's allocator.
struct ItemIdList {
    PIDLIST_ABSOLUTE pidl;
    ~ItemIdList() {
        if (pidl) CoTaskMemFree(pidl);
    }
};

// Holds what SHGetFileInfo answers and destroys any icon it returned, since only the index or list
// is kept.
struct IconAnswer {
    SHFILEINFOA info{};
    DWORD_PTR result = 0;
    ~IconAnswer() {
        if (info.hIcon) DestroyIcon(info.hIcon);
    }
};

class Win32Backend : public Backend {
public:
    Win32Backend() {
        // CoUninitialize runs in the destructor only if this call succeeded, S_FALSE included, so
        // the two stay paired.
        comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        char name[48];
        // The class name includes this object's address, so two backends in one process register
        // different classes.
        std::snprintf(name, sizeof name, "ExtractorForm%p", static_cast<void*>(this));
        windowClass_ = name;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = FormWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hIcon = LoadIconA(wc.hInstance, "MAINICON");
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        // The value is a system colour index plus one, which hbrBackground takes as the
        // button-face colour.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = windowClass_.c_str();
        RegisterClassExA(&wc);
    }

    ~Win32Backend() override {
        // Unregistering fails while any window of the class still exists, so the forms have to be
        // destroyed first.
        UnregisterClassA(windowClass_.c_str(), GetModuleHandleA(nullptr));
        if (comInitialised_) CoUninitialize();
    }

    std::unique_ptr<FormPeer> CreateFormPeer(Application& app, TForm& form) override {
        return std::make_unique<FormWindow>(app, form, windowClass_);
    }

    std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) override { return CreateControlWindow(control); }

    // --- The loop ---

    void ProcessMessages(Application& app) override {
        MSG msg;
        // Handles only what is already queued, then returns; WM_QUIT ends the application instead
        // of being dispatched.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                app.Terminate();
                return;
            }
            Deliver(app, msg);
        }
    }

    void Run(Application& app) override {
        while (!app.Terminated()) HandleMessage(app);
    }

    // Pumps the same loop until the form has a modal result or the application ends; if the loop
    // stopped because the application ended, the result is mrNone.
    int RunModal(Application& app, TForm& form) override {
        while (form.ModalResult() == mrNone && !app.Terminated()) HandleMessage(app);
        return form.ModalResult();
    }

    // --- Modal things ---

    int ShowMessageBox(const MessageBoxRequest& request) override {
        // A form without a window gives a null owner, so the box has no owner.
        return MessageBoxA(WindowOf(request.owner), request.text.c_str(), request.caption.c_str(), request.flags);
    }

    std::optional<std::string> ExecuteOpenDialog(const OpenDialogRequest& request) override {
        // "Text|*.txt|All|*.*" becomes "Text\0*.txt\0All\0*.*\0\0".
        std::string filter = request.filter;
        for (char& c : filter) {
            if (c == '|') c = '\0';
        }
        // The appended nulls end the list even if the filter does not end with '|'.
        filter.append(2, '\0');
        std::vector<char> file(kPathBuffer, '\0');
        // Copies at most one character less than the buffer, so the initial name stays
        // null-terminated and a longer name is cut.
        request.fileName.copy(file.data(), file.size() - 1);

        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = WindowOf(request.owner);
        ofn.lpstrFilter = filter.c_str();
        ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = static_cast<DWORD>(file.size());
        ofn.lpstrInitialDir = request.initialDir.empty() ? nullptr : request.initialDir.c_str();
        ofn.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
        ofn.lpstrDefExt = request.defaultExt.empty() ? nullptr : request.defaultExt.c_str();
        // OFN_NOCHANGEDIR leaves the process's current directory as it was after the dialog
        // closes.
        ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
        if (request.options & ofHideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
        if (request.options & ofPathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
        if (request.options & ofFileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
        if (request.options & ofEnableSizing) ofn.Flags |= OFN_ENABLESIZING;
        if (request.options & ofSave) ofn.Flags |= OFN_OVERWRITEPROMPT;
        // ofSave picks the save dialog, which also asks before overwriting a file.
        const BOOL confirmed = request.options & ofSave ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
        if (!confirmed) return std::nullopt;
        // The answer is read up to its first null, which is the whole path because no multi-select
        // flag is set.
        return std::string(file.data());
    }

    FolderChoice BrowseForFolder(const FolderBrowseRequest& request) override {
        char displayName[MAX_PATH + 1] = {};  // the item's display name, of the size the call fixes
        BROWSEINFOA info{};
        info.hwndOwner = WindowOf(request.owner);
        info.pidlRoot = nullptr;  // the desktop
        info.pszDisplayName = displayName;
        info.lpszTitle = request.title.c_str();
        info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_RETURNFSANCESTORS;  // 0x58
        info.lpfn = BrowseCallback;
        // ItemIdList frees the returned identifier on every return path.
        const ItemIdList chosen{SHBrowseForFolderA(&info)};
        // A cancelled browse gives a default-built FolderChoice.
        if (!chosen.pidl) return {};
        auto path = PathOfItem(chosen.pidl);
        if (!path) return {FolderChoice::NotFileSystem, {}};
        return {FolderChoice::Chosen, std::move(*path)};
    }

    std::vector<std::string> DroppedFiles(std::uintptr_t drop) override {
        auto handle = reinterpret_cast<HDROP>(drop);
        std::vector<std::string> paths;
        // Index 0xFFFFFFFF makes DragQueryFile return the number of files.
        const UINT count = DragQueryFileA(handle, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // A file whose path comes back empty is skipped.
            if (std::string path = DroppedPath(handle, i); !path.empty()) paths.push_back(std::move(path));
        }
        // DragFinish frees the drop handle, so the handle must not be used after this.
        DragFinish(handle);
        return paths;
    }

    // --- Shell ---

    std::uintptr_t SystemSmallImages() override {
        IconAnswer answer;
        // With SHGFI_SYSICONINDEX the return value is the system small image list itself rather
        // than a success flag; the path only selects an entry.
        answer.result = SHGetFileInfoA("C:\\", 0, &answer.info, sizeof answer.info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        return static_cast<std::uintptr_t>(answer.result);
    }

    int ShellSmallIconIndex(const std::string& name) override {
        IconAnswer answer;
        // A name that ends in a backslash is taken to be a folder.
        if (!name.empty() && name.back() == '\\') {
            // The Windows folder's icon stands for every folder.
            answer.result = SHGetFileInfoA(WindowsFolder().c_str(), 0, &answer.info, sizeof answer.info, SHGFI_ICON | SHGFI_SMALLICON);
        } else {
            // SHGFI_USEFILEATTRIBUTES looks the icon up by name and attributes alone, so the file
            // need not exist; e.g. "a.zip" gets the icon for .zip.
            answer.result = SHGetFileInfoA(name.c_str(), FILE_ATTRIBUTE_NORMAL, &answer.info, sizeof answer.info,
                                           SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON);
        }
        // -1 means the shell gave no icon.
        return answer.result ? answer.info.iIcon : -1;
    }

    void OpenUrl(const std::string& address) override {
        // Hands the address to the shell's default verb with a show command of zero; a failure is
        // not reported.
        ShellExecuteA(nullptr, nullptr, address.c_str(), nullptr, nullptr, 0);
    }

    int PixelsPerInch() const override { return SystemDpi(); }

    TRect WorkArea() const override {
        // If the call fails, r keeps its initial 1024 by 768 size.
        RECT r{0, 0, 1024, 768};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
        // TRect takes a width and a height, so the right and bottom edges become sizes; e.g. an
        // area of 0,0,1920,1040 gives width 1920 and height 1040.
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

private:
    static HWND WindowOf(const TForm* form) {
        // Only a form whose peer is a Window has a handle; any other gives null.
        auto* window = form ? dynamic_cast<Window*>(form->Peer()) : nullptr;
        return window ? window->Handle() : nullptr;
    }

    // One turn of the loop: a message if there is one, otherwise the update
    // rules and a wait for the next message.
    void HandleMessage(Application& app) {
        MSG msg;
        // A waiting message always comes before idle work, so Idle runs only when the queue is
        // empty.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                app.Terminate();
                return;
            }
            Deliver(app, msg);
            return;
        }
        app.Idle();
        // If Idle has ended the application, there is no wait, so the loop can stop at once.
        if (!app.Terminated()) WaitMessage();
    }

    void Deliver(Application& app, MSG& msg) {
        // A message that PreTranslate takes is neither translated nor dispatched.
        if (PreTranslate(app, msg)) return;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }

    // Shortcuts, Enter and Escape for the form's buttons, and the dialog keys
    // (Tab between controls) before a key reaches its control.
    bool PreTranslate(Application& app, MSG& msg) {
        // Keys arrive at the focused control, so the top-level window is found through GA_ROOT to
        // reach its form.
        HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        FormWindow* window = FormWindow::FromHandle(root);
        if (!window) return false;
        TForm& form = window->Form();
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            bool used = false;
            // Shortcuts are tried first, so a form's shortcut wins over Escape, Enter and the
            // dialog keys.
            app.Guard([&] { used = form.IsShortCut(ShortCutOf(msg.wParam)); });
            if (used) return true;
            // Escape and Enter count only without Ctrl or Alt; Shift is allowed.
            const bool plain = GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
            if (plain && (msg.wParam == VK_ESCAPE || (msg.wParam == VK_RETURN && !WantsReturn(msg.hwnd)))) {
                app.Guard([&] { used = form.DialogKey(static_cast<unsigned>(msg.wParam)); });
                if (used) return true;
            }
        }
        // IsDialogMessage handles Tab, the arrow keys and mnemonics for the root window, and
        // returns nonzero when it used the message.
        return IsDialogMessageA(root, &msg) != FALSE;
    }

    bool comInitialised_ = false;
    std::string windowClass_;
};

}  // namespace

// --- Handles for tests ---

HWND HandleOf(const TControl& control) {
    // Null while the control has no window peer.
    auto* window = dynamic_cast<Window*>(control.Peer());
    return window ? window->Handle() : nullptr;
}

HMENU MenuHandleOf(const TForm& form) {
    auto* window = dynamic_cast<FormWindow*>(form.Peer());
    return window ? window->MenuHandle() : nullptr;
}

// False while the item has no place in a native menu; menu and position are then left unchanged.
bool MenuPlaceOf(const TMenuItem& item, HMENU& menu, UINT& position) {
    const TMenuItem::PeerPlace& place = item.Place();
    if (!place.menu) return false;
    menu = static_cast<HMENU>(place.menu);
    position = static_cast<UINT>(place.position);
    return true;
}

HWND ToolTipOf(const TForm& form) {
    auto* window = dynamic_cast<FormWindow*>(form.Peer());
    return window ? window->ToolTip() : nullptr;
}

}  // namespace win32

std::unique_ptr<Backend> CreateWin32Backend() { return std::make_unique<win32::Win32Backend>(); }

}  // namespace ui
