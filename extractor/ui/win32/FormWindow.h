// Internal to the Win32 backend: the top-level window of a form, with its menu
// bar and the tooltips that show its controls' hints.
#pragma once

#include "ui/Form.h"
#include "ui/win32/WindowPeer.h"

#include <map>
#include <memory>
#include <string>

namespace ui {
class TMenuItem;
}

namespace ui::win32 {

class TaskbarButton;

class FormWindow : public FormPeer, public Window {
public:
    FormWindow(Application& app, TForm& form, const std::string& windowClass);
    ~FormWindow() override;

    TForm& Form() const { return form_; }
    static FormWindow* FromHandle(HWND hwnd);
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    void Update(Aspect aspect, const void* subject) override;
    TSize ClientSize() const override;
    void Focus() override;
    void Post(const TMessage& message) override;
    std::intptr_t Send(TMessage& message) override;
    TSize OuterSizeFor(TSize clientSize) const override;
    TSize FrameAt(int pixelsPerInch) const override;
    void AcceptFiles(bool accept) override;
    void SetTimer(unsigned id, unsigned milliseconds) override;
    void KillTimer(unsigned id) override;
    void ShowTaskbarProgress(TTaskbarProgress state, std::uint64_t done, std::uint64_t total) override;

    // The hint of a control window; an empty text removes it.
    void SetTip(HWND control, const std::string& text);
    HWND ToolTip() const { return tip_; }
    HMENU MenuHandle() const { return GetMenu(hwnd_); }

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_DPICHANGED (FormWindowDpi.cpp).
    LRESULT OnDpiChanged(int dpi, const RECT& proposed);
    // WM_COMMAND: a menu item's click, or a control's notification.
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_ACTIVATE: true when the control that had the focus got it back.
    bool OnActivate(WPARAM wParam);
    DWORD Style() const;
    DWORD ExStyle() const;
    void ApplyBounds();
    void BoundsFromWindow();
    void RebuildMenu();
    HMENU BuildMenu(TMenuItem& parent, bool bar);
    void UpdateMenuItem(TMenuItem& item);
    template <typename Handler>
    void Input(Handler&& handler) {
        app_.Guard(std::forward<Handler>(handler));
    }

    Application& app_;
    TForm& form_;
    HWND tip_ = nullptr;
    std::map<UINT, TMenuItem*> commands_;
    UINT nextCommand_ = 100;
    int dpi_ = 96;  // the window's pixels per inch its sizes are scaled for
    std::unique_ptr<TaskbarButton> taskbar_;  // made on first use
};

}  // namespace ui::win32
