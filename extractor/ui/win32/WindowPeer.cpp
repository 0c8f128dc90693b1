/*
 * Binds toolkit controls to native child windows. Each ControlWindow creates its window from the
 * control's state and records itself on that window, both through a window property and through a
 * comctl32 subclass. From then on Update turns component changes into window calls, while
 * WindowProc turns focus, keys, mouse presses and cursor requests back into component calls.
 * Notifications and colour requests that a parent receives are handed by ReflectToChild to the
 * peer of the child they concern, so each peer handles its own control's messages. The file also
 * makes GDI fonts that match a TFont at a given DPI.
 */
#include "ui/win32/WindowPeer.h"

#include "ui/Form.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/FormWindow.h"

#include <windowsx.h>

namespace ui::win32 {
namespace {

// The property under which Attach stores the peer pointer, which FromHandle reads back.
constexpr char kPeerProperty[] = "ExtractorPeer";
// Every control uses the same id; SetWindowSubclass and RemoveWindowSubclass must both be given it
// to refer to the same subclass.
constexpr UINT_PTR kSubclassId = 1;

TShiftState KeyShift() {
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

// Mouse messages carry the button and modifier state in wParam, so GetKeyState is not needed; Alt
// is not among those flags.
TShiftState MouseShift(WPARAM wParam) {
    TShiftState shift = 0;
    if (wParam & MK_SHIFT) shift |= ssShift;
    if (wParam & MK_CONTROL) shift |= ssCtrl;
    if (wParam & MK_LBUTTON) shift |= ssLeft;
    if (wParam & MK_RBUTTON) shift |= ssRight;
    if (wParam & MK_MBUTTON) shift |= ssMiddle;
    return shift;
}

HWND ParentHandle(const TControl& control) {
    TControl* parent = control.Parent();
    if (!parent) return nullptr;
    // A parent without a window peer gives null, and a WS_CHILD window cannot then be created.
    auto* window = dynamic_cast<Window*>(parent->Peer());
    return window ? window->Handle() : nullptr;
}

}  // namespace

// --- Fonts ---

int ScreenPixelsPerInch() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // When the device reports no positive value, 96 is returned.
    return dpi > 0 ? dpi : 96;
}

HFONT CreateFontFor(const TFont& font, bool bold, int dpi) {
    // Converts points to pixels at dpi, and the negative height asks for the character height
    // rather than the cell; e.g. 9 pt at 96 dpi gives -MulDiv(9, 96, 72) = -12.
    const int height = -MulDiv(font.Size, dpi > 0 ? dpi : ScreenPixelsPerInch(), 72);
    // bold forces FW_BOLD even when the font itself is not bold, as the tree's bold items need.
    const bool isBold = bold || (font.Style & fsBold);
    return CreateFontA(height, 0, 0, 0, isBold ? FW_BOLD : FW_NORMAL, (font.Style & fsItalic) ? TRUE : FALSE,
                       (font.Style & fsUnderline) ? TRUE : FALSE, FALSE, static_cast<BYTE>(font.Charset),
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       font.Name.c_str());
}

// --- Window ---

Window* Window::FromHandle(HWND hwnd) {
    // Null for a window that never got a peer, or one whose peer has detached.
    return hwnd ? static_cast<Window*>(GetPropA(hwnd, kPeerProperty)) : nullptr;
}

void Window::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    // A null handle stores nothing, so FromHandle finds no peer for it.
    if (hwnd_) SetPropA(hwnd_, kPeerProperty, this);
}

void Window::Detach() {
    // hwnd_ is kept after Detach; only the link through the property is removed.
    if (hwnd_) RemovePropA(hwnd_, kPeerProperty);
}

bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            // For a control's WM_COMMAND, lParam is the child's handle and HIWORD(wParam) is the
            // notification code; menu and accelerator commands have lParam 0 and so give false.
            if (Window* child = Window::FromHandle(reinterpret_cast<HWND>(lParam))) {
                result = 0;
                return child->OnCommand(HIWORD(wParam), result);
            }
            return false;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // Only children with a peer are asked, and result starts at 0 so a handler that sets
            // nothing answers 0.
            if (Window* child = Window::FromHandle(header->hwndFrom)) {
                result = 0;
                return child->OnNotify(*header, result);
            }
            return false;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            if (Window* child = Window::FromHandle(reinterpret_cast<HWND>(lParam))) {
                // A null brush from the child leaves the message to the parent's own handling.
                if (HBRUSH brush = child->OnCtlColor(reinterpret_cast<HDC>(wParam))) {
                    result = reinterpret_cast<LRESULT>(brush);
                    return true;
                }
            }
            return false;
        default:
            return false;
    }
}

// --- ControlWindow ---

ControlWindow::ControlWindow(TControl& control) : control_(control), app_(control.App()) {}

ControlWindow::~ControlWindow() {
    if (!hwnd_) return;
    // Nothing the window says while it goes may reach the component.
    RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
    Detach();
    if (TForm* form = control_.ParentForm()) {
        // The tip is cleared while the handle is still valid, so the form's tooltip drops its tool
        // for this window.
        if (auto* formWindow = dynamic_cast<FormWindow*>(form->Peer())) formWindow->SetTip(hwnd_, {});
    }
    DestroyWindow(hwnd_);
}

void ControlWindow::Create(const char* className, DWORD style, DWORD exStyle) {
    const TRect& r = control_.BoundsRect();
    // WS_CLIPSIBLINGS stops overlapping siblings from painting over each other.
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (control_.Visible()) style |= WS_VISIBLE;
    if (!control_.Enabled()) style |= WS_DISABLED;
    if (control_.TabStop()) style |= WS_TABSTOP;
    HWND hwnd = CreateWindowExA(exStyle, className, control_.Caption().c_str(), style, r.Left, r.Top, r.Width, r.Height,
                                ParentHandle(control_), nullptr, GetModuleHandleA(nullptr), nullptr);
    // If creation fails hwnd_ stays null, and the methods that check it then do nothing.
    if (!hwnd) return;
    Attach(hwnd);
    // The subclass carries this pointer as reference data, so SubclassProc finds the peer without
    // reading the property.
    SetWindowSubclass(hwnd_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Font and hint need hwnd_, so they are applied only after Attach.
    ApplyFont();
    ApplyHint();
}

void ControlWindow::SetStyleBits(DWORD mask, DWORD style) {
    // Only the bits in mask change; e.g. with mask 0x3 and style 0x1, bit 0 is set, bit 1 is
    // cleared, and every other bit is kept.
    const LONG_PTR keep = GetWindowLongPtrA(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(mask);
    SetWindowLongPtrA(hwnd_, GWL_STYLE, keep | static_cast<LONG_PTR>(style & mask));
}

// Any control with children counts as a container, which changes its notify format, its background
// erase and its colour answers.
bool ControlWindow::IsContainer() const { return !control_.Controls().empty(); }

void ControlWindow::ApplyFont() {
    if (!hwnd_) return;
    HFONT font = CreateFontFor(control_.Font(), false, WindowDpi(hwnd_));
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    font_.Reset(font);  // the window holds the new font before the old one goes
}

void ControlWindow::ApplyHint() {
    if (!hwnd_) return;
    TForm* form = control_.ParentForm();
    auto* formWindow = form ? dynamic_cast<FormWindow*>(form->Peer()) : nullptr;
    if (!formWindow) return;
    // Either the control's or the form's ShowHint turns the tip on; an empty string removes it.
    const bool show = control_.ShowHint() || form->ShowHint();
    formWindow->SetTip(hwnd_, show ? control_.Hint() : std::string());
}

void ControlWindow::Update(Aspect aspect, const void* subject) {
    if (!hwnd_) return;
    // outer records whether this is the first level, so a nested Update from inside UpdateOwn does
    // not clear updating_ too early.
    const bool outer = !updating_;
    updating_ = true;
    switch (aspect) {
        case Aspect::Text:
            SetWindowTextA(hwnd_, control_.Caption().c_str());
            break;
        case Aspect::Hint:
            ApplyHint();
            break;
        case Aspect::Enabled:
            EnableWindow(hwnd_, control_.Enabled() ? TRUE : FALSE);
            break;
        case Aspect::Visible:
            // SW_SHOWNA shows the control without activating it, so the form keeps activation.
            ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
            break;
        case Aspect::Bounds: {
            const TRect& r = control_.BoundsRect();
            SetWindowPos(hwnd_, nullptr, r.Left, r.Top, r.Width, r.Height, SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case Aspect::Font:
            ApplyFont();
            break;
        case Aspect::BeginUpdate:
            // Redraw stays off from BeginUpdate until EndUpdate, which then repaints the whole
            // window at once.
            SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
            break;
        case Aspect::EndUpdate:
            SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(hwnd_, nullptr, TRUE);
            break;
        case Aspect::Paint:
            UpdateWindow(hwnd_);
            break;
        default:
            break;
    }
    // Runs for every aspect, including those handled above, so a subclass adds its own handling on
    // top.
    UpdateOwn(aspect, subject);
    if (outer) updating_ = false;
}

TSize ControlWindow::ClientSize() const {
    RECT r{};
    // Without a window the size is 0 by 0.
    if (hwnd_) GetClientRect(hwnd_, &r);
    return {r.right - r.left, r.bottom - r.top};
}

void ControlWindow::Focus() {
    if (hwnd_) SetFocus(hwnd_);
}

LRESULT ControlWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    // Passes the message on to the next subclass or to the class's own procedure.
    return DefSubclassProc(hwnd_, message, wParam, lParam);
}

LRESULT ControlWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            // Focus is reported, and the message still goes on to the default handling.
            Input([&] { control_.PeerFocused(); });
            break;
        case WM_KEYDOWN:
            if (KeyDown(wParam)) return 0;
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            MouseDown(message, wParam, lParam);
            break;
        case WM_SETCURSOR:
            if (control_.HandCursor() && LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
                // Returning TRUE stops the default handling from setting the class cursor back.
                return TRUE;
            }
            break;
        case WM_NOTIFYFORMAT:
            // Our children tell us in ANSI, as they tell the form.
            if (lParam == NF_QUERY && IsContainer()) return NFR_ANSI;
            break;
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: {
            LRESULT result = 0;
            // A message that neither a child's peer nor the container takes goes to the default
            // procedure.
            if (FromChild(message, wParam, lParam, result)) return result;
            break;
        }
        case WM_ERASEBKGND:
            // A control that is not a container keeps its class's own background erase.
            if (IsContainer()) {
                EraseContainer(reinterpret_cast<HDC>(wParam));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

// True when the handler took the key (set it to 0), so the window must not see it.
bool ControlWindow::KeyDown(WPARAM wParam) {
    unsigned key = static_cast<unsigned>(wParam);
    Input([&] { control_.KeyDown(key, KeyShift()); });
    return key == 0;
}

void ControlWindow::MouseDown(UINT message, WPARAM wParam, LPARAM lParam) {
    const TMouseButton button = message == WM_LBUTTONDOWN   ? TMouseButton::mbLeft
                                : message == WM_RBUTTONDOWN ? TMouseButton::mbRight
                                                            : TMouseButton::mbMiddle;
    // GET_X_LPARAM keeps the sign, which LOWORD would lose for a point left of or above the
    // window.
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    Input([&] { control_.MouseDown(button, MouseShift(wParam), x, y); });
}

// A child's notification or colour request. False: the window's own handling.
bool ControlWindow::FromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (ReflectToChild(message, wParam, lParam, result)) return true;
    // A container (a group box) paints no background of its own: its
    // children's labels and buttons get the dialog colour, as on the form.
    if ((message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) && IsContainer()) {
        // The text background and the returned brush both use the button face, the colour
        // EraseContainer fills with.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return false;
}

// The class paints no background for a container (a group box). Its own
// erase leaves its children alone, which paint themselves; a themed child
// asks for the background behind it with its own device context.
void ControlWindow::EraseContainer(HDC dc) {
    RECT area;
    GetClientRect(hwnd_, &area);
    // When dc is not this window's own, no child is left out and the whole area is filled.
    for (HWND child = WindowFromDC(dc) == hwnd_ ? GetWindow(hwnd_, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT box;
        GetWindowRect(child, &box);
        // Both corners of the rectangle are mapped from screen to client coordinates in one call.
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&box), 2);
        ExcludeClipRect(dc, box.left, box.top, box.right, box.bottom);
    }
    // The fill covers only what the clip still allows: the area outside every visible child.
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK ControlWindow::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR refData) {
    auto* self = reinterpret_cast<ControlWindow*>(refData);
    if (message == WM_NCDESTROY) {
        // The subclass is removed at WM_NCDESTROY, the last message the window gets, and the
        // message still goes to the next procedure; self is not touched here.
        RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    // Every other message goes to the peer's virtual WindowProc.
    return self->WindowProc(message, wParam, lParam);
}

}  // namespace ui::win32
