// The peers of the simple kinds: buttons, check boxes, radio buttons, group
// boxes, labels, edits, memos and pictures.
#include "ui/ProgressBar.h"
#include "ui/StdControls.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/ListViewWindow.h"
#include "ui/win32/TreeViewWindow.h"
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {
namespace {

class ButtonWindow : public ControlWindow {
public:
    explicit ButtonWindow(TButton& button) : ControlWindow(button), button_(button) {
        Create("BUTTON", Style(), 0);
    }

private:
    // The component's Default flag chooses between the default push button style and the plain
    // one.
    DWORD Style() const { return button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
    void UpdateOwn(Aspect aspect, const void*) override {
        // TRUE makes the button redraw with its new style at once.
        if (aspect == Aspect::Options) SendMessageA(hwnd_, BM_SETSTYLE, Style(), TRUE);
    }
    bool OnCommand(WORD code, LRESULT&) override {
        if (code != BN_CLICKED) return false;
        Input([&] { button_.Click(); });
        return true;
    }
    TButton& button_;
};

// Check boxes and radio buttons: the window checks itself, the component follows.
template <typename Kind>
class CheckWindow : public ControlWindow {
public:
    CheckWindow(Kind& control, DWORD style) : ControlWindow(control), control_(control) {
        // The kind's own style is combined with BS_MULTILINE when word wrap applies, and Show then
        // sets the initial check state.
        Create("BUTTON", style | Wrap(), 0);
        Show();
    }

private:
    DWORD Wrap() const {
        // Only kinds with a WordWrap member can get BS_MULTILINE; for any other kind the
        // requires-expression drops the call at compile time and the style bit is 0.
        if constexpr (requires { control_.WordWrap(); }) return control_.WordWrap() ? BS_MULTILINE : 0;
        return 0;
    }
    void Show() { SendMessageA(hwnd_, BM_SETCHECK, control_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0); }
    void UpdateOwn(Aspect aspect, const void*) override {
        if (aspect == Aspect::Checked) Show();
        if (aspect == Aspect::Options) SetStyleBits(BS_MULTILINE, Wrap());
    }
    bool OnCommand(WORD code, LRESULT&) override {
        if (code != BN_CLICKED) return false;
        // Auto check boxes and radio buttons have already toggled themselves when BN_CLICKED
        // arrives, so the new state is read back from the window.
        const bool checked = SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
        Input([&] { control_.PeerChecked(checked); });
        return true;
    }
    Kind& control_;
};

class GroupBoxWindow : public ControlWindow {
public:
    explicit GroupBoxWindow(TGroupBox& box) : ControlWindow(box) {
        // WS_EX_CONTROLPARENT lets dialog keyboard navigation step into the controls inside the
        // group box.
        Create("BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT);
    }
};

class LabelWindow : public ControlWindow {
public:
    explicit LabelWindow(TLabel& label) : ControlWindow(label), label_(label) { Create("STATIC", Style(), 0); }

private:
    DWORD Style() const {
        // SS_NOTIFY is needed for STN_CLICKED to reach OnCommand. SS_NOPREFIX shows an ampersand
        // as it is instead of underlining the next character.
        DWORD style = SS_NOTIFY | SS_NOPREFIX;
        switch (label_.Alignment()) {
            case TAlignment::taCenter:
                return style | SS_CENTER;
            case TAlignment::taRightJustify:
                return style | SS_RIGHT;
            default:
                // Only left-aligned text chooses between wrapping and not wrapping; centred and
                // right-aligned labels always wrap.
                return style | (label_.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP);
        }
    }
    void UpdateOwn(Aspect aspect, const void*) override {
        if (aspect != Aspect::Options) return;
        // The alignment styles are values in the SS_TYPEMASK field, not separate bits, so the old
        // value is cleared first; ORing SS_RIGHT onto SS_CENTER would give a third value.
        const LONG_PTR keep = GetWindowLongPtrA(hwnd_, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
        SetWindowLongPtrA(hwnd_, GWL_STYLE, keep | static_cast<LONG_PTR>(Style()));
        // Changing the style does not repaint the label by itself.
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
    bool OnCommand(WORD code, LRESULT&) override {
        if (code != STN_CLICKED) return false;
        Input([&] { label_.Click(); });
        return true;
    }
    HBRUSH OnCtlColor(HDC dc) override {
        const int color = label_.Font().Color;
        // Only a label with its own font colour is coloured here. Its background is set to the
        // face colour of the brush returned, so the area behind the text matches the rest.
        if (color == TFont::kDefaultColor) return nullptr;
        SetTextColor(dc, static_cast<COLORREF>(color));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    TLabel& label_;
};

class EditWindow : public ControlWindow {
public:
    explicit EditWindow(TEdit& edit) : ControlWindow(edit), edit_(edit) {
        // ES_AUTOHSCROLL lets the text scroll past the visible width. Read-only is changed later
        // through EM_SETREADONLY, not by restyling.
        Create("EDIT", ES_AUTOHSCROLL | (edit.ReadOnly() ? ES_READONLY : 0), WS_EX_CLIENTEDGE);
    }

private:
    void UpdateOwn(Aspect aspect, const void*) override {
        if (aspect == Aspect::Options) SendMessageA(hwnd_, EM_SETREADONLY, edit_.ReadOnly() ? TRUE : FALSE, 0);
    }
    bool OnCommand(WORD code, LRESULT&) override {
        // An EN_CHANGE that arrives while updating_ is set comes from the program's own text
        // change and is not handed back to the component.
        if (code != EN_CHANGE || updating_) return false;
        Input([&] { edit_.PeerTextChanged(WindowText()); });
        return true;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The window handles the button release first, so the component's Click runs after it.
        const LRESULT result = ControlWindow::WindowProc(message, wParam, lParam);
        if (message == WM_LBUTTONUP) Input([&] { edit_.Click(); });
        return result;
    }
    std::string WindowText() const {
        // The buffer is one longer than the length, for the terminator, then cut to the count
        // GetWindowTextA actually copied.
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd_)) + 1, '\0');
        text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd_, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    TEdit& edit_;
};

// A memo shows its lines and keeps the last one in view, as a log wants: from
// its start, so that a long last line does not scroll the others out of sight.
class MemoWindow : public ControlWindow {
public:
    explicit MemoWindow(TMemo& memo) : ControlWindow(memo), memo_(memo) {
        Create("EDIT", Style(), WS_EX_CLIENTEDGE);
        ShowLines();
    }

private:
    DWORD Style() const {
        DWORD style = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        // Without ES_AUTOHSCROLL a multiline edit wraps its lines at the window's width.
        if (!memo_.WordWrap()) style |= ES_AUTOHSCROLL;
        if (memo_.ReadOnly()) style |= ES_READONLY;
        const TScrollStyle bars = memo_.ScrollBars();
        if (bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth) style |= WS_VSCROLL;
        if (bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth) style |= WS_HSCROLL;
        return style;
    }
    void ShowLines() {
        // ShowLines may run while another update already holds updating_. Only the outermost call
        // clears it, so an inner call does not end the guard early.
        const bool outer = !updating_;
        updating_ = true;
        SetWindowTextA(hwnd_, memo_.Text().c_str());
        const LRESULT lines = SendMessageA(hwnd_, EM_GETLINECOUNT, 0, 0);
        const LRESULT lastLine = SendMessageA(hwnd_, EM_LINEINDEX, static_cast<WPARAM>(lines > 0 ? lines - 1 : 0), 0);
        SendMessageA(hwnd_, EM_SETSEL, static_cast<WPARAM>(lastLine), lastLine);
        SendMessageA(hwnd_, EM_SCROLLCARET, 0, 0);
        if (outer) updating_ = false;
    }
    void UpdateOwn(Aspect aspect, const void*) override {
        if (aspect == Aspect::Text) ShowLines();
        if (aspect == Aspect::Options) SendMessageA(hwnd_, EM_SETREADONLY, memo_.ReadOnly() ? TRUE : FALSE, 0);
    }
    bool OnCommand(WORD code, LRESULT&) override {
        if (code != EN_CHANGE || updating_) return false;
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd_)) + 1, '\0');
        text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd_, text.data(), static_cast<int>(text.size()))));
        memo_.PeerTextChanged(text);
        return true;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const LRESULT result = ControlWindow::WindowProc(message, wParam, lParam);
        if (message == WM_LBUTTONUP) Input([&] { memo_.Click(); });
        return result;
    }
    TMemo& memo_;
};

// The common controls' progress bar; PBM_SETSTATE draws the error colour
// where the visual styles offer it.
class ProgressBarWindow : public ControlWindow {
public:
    explicit ProgressBarWindow(TProgressBar& bar) : ControlWindow(bar), bar_(bar) {
        // The range, position and state are applied in this order right after creation.
        Create(PROGRESS_CLASSA, PBS_SMOOTH, 0);
        ApplyRange();
        ApplyPosition();
        ApplyState();
    }

private:
    // The low bound, in WPARAM, is 0 and the high bound is the component's Max.
    void ApplyRange() { SendMessageA(hwnd_, PBM_SETRANGE32, 0, bar_.Max()); }
    void ApplyPosition() { SendMessageA(hwnd_, PBM_SETPOS, static_cast<WPARAM>(bar_.Position()), 0); }
    void ApplyState() {
        SendMessageA(hwnd_, PBM_SETSTATE, bar_.State() == TProgressState::Error ? PBST_ERROR : PBST_NORMAL, 0);
    }
    void UpdateOwn(Aspect aspect, const void*) override {
        if (aspect == Aspect::Options) ApplyRange();
        // The position is applied again after a range change as well as after a Text change, so it
        // is set against the current range.
        if (aspect == Aspect::Text || aspect == Aspect::Options) ApplyPosition();
        if (aspect == Aspect::Checked) ApplyState();
    }
    TProgressBar& bar_;
};

// A picture: an icon from the program's resources, centred.
class ImageWindow : public ControlWindow {
public:
    explicit ImageWindow(TImage& image) : ControlWindow(image), image_(image) {
        Create("STATIC", SS_ICON | SS_CENTERIMAGE | SS_NOTIFY, 0);
        ShowPicture();
    }

private:
    void ShowPicture() {
        IconHandle previous;  // the old icon goes only after the window has the new one
        previous.Reset(icon_.Take());
        HICON icon = nullptr;
        // An empty picture name leaves icon null, and sending null clears the picture. icon_ is
        // passed so that the scaled copy is kept there.
        if (!image_.Picture().empty()) icon = LoadScaledIcon(image_.Picture().c_str(), WindowDpi(hwnd_), icon_);
        SendMessageA(hwnd_, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    void UpdateOwn(Aspect aspect, const void*) override {
        if (aspect == Aspect::Picture) ShowPicture();
    }
    bool OnCommand(WORD code, LRESULT&) override {
        if (code != STN_CLICKED) return false;
        Input([&] { image_.Click(); });
        return true;
    }
    TImage& image_;
    IconHandle icon_;  // a scaled copy; the icon of its own size is shared
};

}  // namespace

std::unique_ptr<ControlPeer> CreateControlWindow(TControl& control) {
    // The kinds are tested in turn with dynamic_cast, and the first kind the control is decides
    // its window; a control of none of these kinds gets null.
    if (auto* c = dynamic_cast<TButton*>(&control)) return std::make_unique<ButtonWindow>(*c);
    if (auto* c = dynamic_cast<TCheckBox*>(&control)) {
        return std::make_unique<CheckWindow<TCheckBox>>(*c, BS_AUTOCHECKBOX);
    }
    if (auto* c = dynamic_cast<TRadioButton*>(&control)) {
        return std::make_unique<CheckWindow<TRadioButton>>(*c, BS_AUTORADIOBUTTON);
    }
    if (auto* c = dynamic_cast<TGroupBox*>(&control)) return std::make_unique<GroupBoxWindow>(*c);
    if (auto* c = dynamic_cast<TLabel*>(&control)) return std::make_unique<LabelWindow>(*c);
    if (auto* c = dynamic_cast<TEdit*>(&control)) return std::make_unique<EditWindow>(*c);
    if (auto* c = dynamic_cast<TMemo*>(&control)) return std::make_unique<MemoWindow>(*c);
    if (auto* c = dynamic_cast<TImage*>(&control)) return std::make_unique<ImageWindow>(*c);
    if (auto* c = dynamic_cast<TListView*>(&control)) return CreateListViewWindow(*c);
    if (auto* c = dynamic_cast<TProgressBar*>(&control)) return std::make_unique<ProgressBarWindow>(*c);
    if (auto* c = dynamic_cast<TTreeView*>(&control)) return CreateTreeViewWindow(*c);
    return nullptr;  // splitters, frames, header controls, grids: not shown on this backend
}

}  // namespace ui::win32
