// A form that moves to a screen of another density: its window takes the size
// the system proposes, and every design size and font follows.
#include "ui/win32/FormWindow.h"

#include <utility>

#include "ui/Scaling.h"
#include "ui/win32/Dpi.h"

namespace ui::win32 {
namespace {

// Fonts and pictures are made for a window's pixels per inch.
void RefreshFontsAndPictures(const TControl& parent) {
    for (TControl* child : parent.Controls()) {
        if (ControlPeer* peer = child->Peer()) {
            peer->Update(Aspect::Font, nullptr);
            peer->Update(Aspect::Picture, nullptr);
        }
        RefreshFontsAndPictures(*child);
    }
}

}  // namespace

LRESULT FormWindow::OnDpiChanged(int dpi, const RECT& proposed) {
    const int previous = std::exchange(dpi_, dpi);
    Input([&] {
        ScaleForm(form_, dpi, previous, [&] {
            SetWindowPos(hwnd_, nullptr, proposed.left, proposed.top, proposed.right - proposed.left,
                         proposed.bottom - proposed.top, SWP_NOZORDER | SWP_NOACTIVATE);
        });
        RefreshFontsAndPictures(form_);
    });
    return 0;
}

}  // namespace ui::win32
