/*
 * Win32 peer of a TForm, the form's top-level window. The window gets styles derived from the
 * form's border settings, Update pushes form changes into the window, and WindowProc turns window
 * messages into calls on the form, each wrapped in Input. Proc binds the handle to the object
 * during WM_NCCREATE, so messages sent while CreateWindowExA runs already reach it. The menu bar
 * is rebuilt whole from the form's items: commands_ maps each command number from 100 upward to
 * its item, and each item records its place so it can be patched later.
 */
#include "ui/win32/FormWindow.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Menus.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/TaskbarButton.h"

#include <shellapi.h>

namespace ui::win32 {
namespace {

// The shortcut follows a tab, which menus show right-aligned, so "Open" with Ctrl+O becomes
// "Open\tCtrl+O". An item without a shortcut gets its caption alone.
std::string MenuText(const TMenuItem& item) {
    const std::string shortCut = ShortCutToText(item.ShortCut());
    return shortCut.empty() ? item.Caption() : item.Caption() + "\t" + shortCut;
}

UINT MenuState(const TMenuItem& item) {
    return (item.Enabled() ? MFS_ENABLED : MFS_GRAYED) | (item.Checked() ? MFS_CHECKED : MFS_UNCHECKED);
}

// Only an owner that is a form with a Window peer yields an owner handle. Otherwise the window is
// created with no owner.
HWND OwnerHandle(const TForm& form) {
    auto* owner = dynamic_cast<TForm*>(form.Owner());
    auto* window = owner ? dynamic_cast<Window*>(owner->Peer()) : nullptr;
    return window ? window->Handle() : nullptr;
}

}  // namespace

FormWindow::FormWindow(Application& app, TForm& form, const std::string& windowClass) : app_(app), form_(form) {
    const TRect& r = form_.BoundsRect();
    // The handle returned is not kept: this is passed as the creation parameter, and hwnd_ is
    // expected to be filled by Attach in Proc during WM_NCCREATE.
    CreateWindowExA(ExStyle(), windowClass.c_str(), form_.Caption().c_str(), Style(), r.Left, r.Top, r.Width, r.Height,
                    OwnerHandle(form_), nullptr, GetModuleHandleA(nullptr), this);
    if (!hwnd_) return;
    // Kept so that OnDpiChanged knows the density the sizes were scaled for.
    dpi_ = WindowDpi(hwnd_);
    // The tooltip window is owned by the form window, so it goes when the form window is
    // destroyed.
    tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    // A maximum width makes long hints wrap onto several lines, 400 pixels wide, instead of one
    // long line.
    if (tip_) SendMessageA(tip_, TTM_SETMAXTIPWIDTH, 0, 400);
}

FormWindow::~FormWindow() {
    if (!hwnd_) return;
    Detach();
    // Cleared before destruction so that messages sent during DestroyWindow find no object and
    // Proc passes them to DefWindowProcA.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);  // takes the tooltip window and the menu with it
}

FormWindow* FormWindow::FromHandle(HWND hwnd) { return dynamic_cast<FormWindow*>(Window::FromHandle(hwnd)); }

DWORD FormWindow::Style() const {
    DWORD style = WS_CAPTION | WS_CLIPCHILDREN;
    switch (form_.BorderStyle()) {
        case TBorderStyle::bsSizeable:
        case TBorderStyle::bsSizeToolWin:
            style |= WS_THICKFRAME;
            break;
        default:
            break;
    }
    const unsigned icons = form_.BorderIcons();
    if (icons & biSystemMenu) style |= WS_SYSMENU;
    // Minimise and maximise boxes come only with bsSizeable or bsSingle: a bsDialog form asking
    // for biMinimize still gets no box.
    const bool boxes = form_.BorderStyle() == TBorderStyle::bsSizeable || form_.BorderStyle() == TBorderStyle::bsSingle;
    if (boxes && (icons & biMinimize)) style |= WS_MINIMIZEBOX;
    if (boxes && (icons & biMaximize)) style |= WS_MAXIMIZEBOX;
    if (!form_.AcceptsInput()) style |= WS_DISABLED;
    return style;
}

DWORD FormWindow::ExStyle() const {
    // WS_EX_CONTROLPARENT lets keyboard navigation descend into child containers.
    DWORD ex = WS_EX_CONTROLPARENT;
    switch (form_.BorderStyle()) {
        case TBorderStyle::bsDialog:
            ex |= WS_EX_DLGMODALFRAME;
            break;
        case TBorderStyle::bsToolWindow:
        case TBorderStyle::bsSizeToolWin:
            ex |= WS_EX_TOOLWINDOW;
            break;
        default:
            break;
    }
    return ex;
}

// --- Peer ---

void FormWindow::Update(Aspect aspect, const void* subject) {
    if (!hwnd_) return;
    switch (aspect) {
        case Aspect::Text:
            SetWindowTextA(hwnd_, form_.Caption().c_str());
            break;
        case Aspect::Visible:
            if (form_.Visible()) {
                ShowWindow(hwnd_, SW_SHOWNORMAL);
                SetForegroundWindow(hwnd_);
            } else {
                ShowWindow(hwnd_, SW_HIDE);
            }
            break;
        case Aspect::Enabled:
            EnableWindow(hwnd_, form_.AcceptsInput() ? TRUE : FALSE);
            break;
        case Aspect::Bounds:
            ApplyBounds();
            break;
        case Aspect::Options:
            // Style() never includes WS_VISIBLE, so it is added back here; overwriting GWL_STYLE
            // without it would drop the visible flag of a shown window.
            SetWindowLongPtrA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(Style() | (form_.Visible() ? WS_VISIBLE : 0)));
            SetWindowLongPtrA(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
            // Changed style bits take effect on the frame only after SWP_FRAMECHANGED. Position,
            // size and z-order are kept.
            SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            break;
        case Aspect::Menu:
            RebuildMenu();
            break;
        case Aspect::MenuItem:
            // The subject of a MenuItem update is the TMenuItem itself.
            if (subject) UpdateMenuItem(*const_cast<TMenuItem*>(static_cast<const TMenuItem*>(subject)));
            break;
        default:
            break;
    }
}

void FormWindow::ApplyBounds() {
    const TRect& r = form_.BoundsRect();
    // The form's bounds are the outer window rectangle, the same one BoundsFromWindow reads back.
    SetWindowPos(hwnd_, nullptr, r.Left, r.Top, r.Width, r.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::BoundsFromWindow() {
    if (IsIconic(hwnd_)) return;  // a minimised window keeps its bounds
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // Edges become origin and size: a rectangle of 100,50 to 740,530 gives bounds of 640 by 480 at
    // 100,50.
    const TRect bounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
    Input([&] { form_.PeerResized(bounds); });
}

TSize FormWindow::ClientSize() const {
    RECT r{};
    if (!hwnd_) return {0, 0};
    // A window not shown yet may leave its menu bar out of its client area
    // until it is first shown (Wine does): the controls are placed in what
    // the frame and the bar will leave, so that they do not move at the showing.
    if (GetMenu(hwnd_) && !IsWindowVisible(hwnd_)) {
        GetWindowRect(hwnd_, &r);
        // OuterSizeFor of an empty client is the thickness of frame and menu bar. For a window 800
        // by 600 with a frame of 16 by 59, the client is 784 by 541; max keeps a tiny window at
        // zero rather than negative.
        const TSize frame = OuterSizeFor({0, 0});
        return {std::max(0, static_cast<int>(r.right - r.left) - frame.Width),
                std::max(0, static_cast<int>(r.bottom - r.top) - frame.Height)};
    }
    GetClientRect(hwnd_, &r);
    return {r.right - r.left, r.bottom - r.top};
}

TSize FormWindow::OuterSizeFor(TSize clientSize) const {
    RECT r{0, 0, clientSize.Width, clientSize.Height};
    // The menu bar counts only when the window has one.
    AdjustWindowRectEx(&r, Style(), hwnd_ && GetMenu(hwnd_) ? TRUE : FALSE, ExStyle());
    return {r.right - r.left, r.bottom - r.top};
}

TSize FormWindow::FrameAt(int pixelsPerInch) const {
    using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    // Resolved once, on the first call.
    static const auto adjustForDpi = reinterpret_cast<AdjustForDpiFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
    // Older systems lack it: their frames have the one density of the system.
    if (!adjustForDpi) return OuterSizeFor({0, 0});
    RECT r{};
    // With an empty rectangle, the result is just the frame at the given density.
    adjustForDpi(&r, Style(), hwnd_ && GetMenu(hwnd_) ? TRUE : FALSE, ExStyle(), static_cast<UINT>(pixelsPerInch));
    return {r.right - r.left, r.bottom - r.top};
}

void FormWindow::Focus() {
    if (hwnd_) SetActiveWindow(hwnd_);
}

void FormWindow::Post(const TMessage& message) {
    PostMessageA(hwnd_, message.Msg, static_cast<WPARAM>(message.WParam), static_cast<LPARAM>(message.LParam));
}

std::intptr_t FormWindow::Send(TMessage& message) {
    message.Result = SendMessageA(hwnd_, message.Msg, static_cast<WPARAM>(message.WParam),
                                  static_cast<LPARAM>(message.LParam));
    return message.Result;
}

void FormWindow::SetTimer(unsigned id, unsigned milliseconds) {
    if (hwnd_) ::SetTimer(hwnd_, id, milliseconds, nullptr);
}

void FormWindow::KillTimer(unsigned id) {
    if (hwnd_) ::KillTimer(hwnd_, id);
}

void FormWindow::ShowTaskbarProgress(TTaskbarProgress state, std::uint64_t done, std::uint64_t total) {
    if (!hwnd_) return;
    // The taskbar button is made on first use and then kept with the window.
    if (!taskbar_) taskbar_ = std::make_unique<TaskbarButton>(hwnd_);
    taskbar_->Show(state, done, total);
}

void FormWindow::AcceptFiles(bool accept) {
    if (hwnd_) DragAcceptFiles(hwnd_, accept ? TRUE : FALSE);
}

// --- Tooltips ---

void FormWindow::SetTip(HWND control, const std::string& text) {
    if (!tip_) return;
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    // TTF_IDISHWND makes uId the control's handle; TTF_SUBCLASS lets the tooltip watch the
    // control's mouse messages itself.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = hwnd_;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    // The query fills info from the tool when it exists, so size and flags are set again before
    // info is reused. hwnd and uId still name the tool.
    const bool known = SendMessageA(tip_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.lpszText = const_cast<char*>(text.c_str());
    if (text.empty()) {
        if (known) SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    } else if (known) {
        SendMessageA(tip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
    } else {
        SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// --- Menu ---

void FormWindow::RebuildMenu() {
    // The old menu goes with all its command numbers.
    commands_.clear();
    // Command numbers restart at 100 on every rebuild, so old numbers never reach commands_.
    nextCommand_ = 100;
    HMENU menu = nullptr;
    // With no main menu, menu stays null and SetMenu removes the bar.
    if (TMainMenu* mainMenu = form_.Menu()) menu = BuildMenu(mainMenu->Items(), true);
    HMENU old = GetMenu(hwnd_);
    SetMenu(hwnd_, menu);
    // The old menu is destroyed only after the new one is in place; DestroyMenu also takes its
    // submenus.
    if (old) DestroyMenu(old);
    DrawMenuBar(hwnd_);
}

HMENU FormWindow::BuildMenu(TMenuItem& parent, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    int position = 0;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = parent.Item(i);
        // Cleared first so a hidden item keeps no place, and UpdateMenuItem then skips it.
        item.Place() = {};
        if (!item.Visible()) continue;
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        std::string text = MenuText(item);
        // Separators get no command number and no entry in commands_.
        if (item.IsSeparator()) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            info.fMask = MIIM_STRING | MIIM_STATE | MIIM_ID;
            info.dwTypeData = text.data();
            info.fState = MenuState(item);
            info.wID = nextCommand_++;
            commands_[info.wID] = &item;
            if (item.Count() > 0) {
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = BuildMenu(item, false);
            }
        }
        // position counts only visible items, so it can differ from i: with item 1 hidden, item 2
        // goes to position 1.
        InsertMenuItemA(menu, static_cast<UINT>(position), TRUE, &info);
        item.Place() = {menu, position, info.wID};
        ++position;
    }
    return menu;
}

void FormWindow::UpdateMenuItem(TMenuItem& item) {
    const TMenuItem::PeerPlace& place = item.Place();
    // Hidden items and separators have nothing to patch; the item is found by its recorded menu
    // and position.
    if (!place.menu || item.IsSeparator()) return;
    std::string text = MenuText(item);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_STATE;
    info.dwTypeData = text.data();
    info.fState = MenuState(item);
    SetMenuItemInfoA(static_cast<HMENU>(place.menu), static_cast<UINT>(place.position), TRUE, &info);
    // Changes to items of the bar itself show only after the bar is redrawn.
    DrawMenuBar(hwnd_);
}

// --- Messages ---

LRESULT CALLBACK FormWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE is among the first messages a window gets, so from here on every message reaches
    // the object; earlier ones go to DefWindowProcA.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->Attach(hwnd);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);
    return self->WindowProc(message, wParam, lParam);
}

LRESULT FormWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A menu click has no control handle and a notification code of 0, unlike accelerators (1) and
    // control notifications.
    if (lParam == 0 && HIWORD(wParam) == 0) {
        const auto it = commands_.find(LOWORD(wParam));
        if (it != commands_.end()) {
            TMenuItem* item = it->second;
            Input([&] { item->Click(); });
        }
        return 0;
    }
    LRESULT result = 0;
    // Control notifications are handed to the child control's window to handle.
    return ReflectToChild(WM_COMMAND, wParam, lParam, result) ? result : 0;
}

bool FormWindow::OnActivate(WPARAM wParam) {
    // Coming back, the control that had the focus gets it again.
    if (LOWORD(wParam) == WA_INACTIVE) return false;
    TControl* active = form_.ActiveControl();
    auto* window = active ? dynamic_cast<Window*>(active->Peer()) : nullptr;
    // Only a control window that is enabled and visible can take the focus; otherwise the default
    // handling goes on.
    if (!window || !IsWindowEnabled(window->Handle()) || !IsWindowVisible(window->Handle())) return false;
    SetFocus(window->Handle());
    return true;
}

LRESULT FormWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The program's handlers come first, by number.
    TMessage m{message, static_cast<std::uintptr_t>(wParam), static_cast<std::intptr_t>(lParam), 0};
    bool handled = false;
    // A message the form handles in Dispatch returns its result and never reaches the cases below.
    Input([&] { handled = form_.Dispatch(m); });
    if (handled) return m.Result;

    LRESULT result = 0;
    switch (message) {
        case WM_CLOSE:
            // WM_CLOSE never reaches DefWindowProcA, so the system does not destroy the window;
            // the form's default handler decides.
            Input([&] { form_.DefaultHandler(m); });
            return 0;
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            // Notifications and colour requests are reflected to the control that sent them, so
            // each control can answer for itself.
            if (ReflectToChild(message, wParam, lParam, result)) return result;
            break;
        case WM_SIZE:
        case WM_MOVE:
            // The new bounds go back to the form, and the message still falls through to
            // DefWindowProcA.
            BoundsFromWindow();
            break;
        case WM_GETMINMAXINFO: {
            const TSize min = form_.MinSize();
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // Only a positive size overrides the system's minimum tracking size.
            if (min.Width > 0) info->ptMinTrackSize.x = min.Width;
            if (min.Height > 0) info->ptMinTrackSize.y = min.Height;
            return 0;
        }
        case WM_ACTIVATE:
            if (OnActivate(wParam)) return 0;
            break;
        case WM_DPICHANGED:
            // The high word of wParam holds the vertical density, and lParam points to the
            // rectangle the system proposes.
            return OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        case WM_DROPFILES:
            // Nobody handles drops: release the drop all the same.
            DragFinish(reinterpret_cast<HDROP>(wParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

}  // namespace ui::win32
