/*
 * Draws the check box states into a 32-bit image list sized for the window's density. Each state
 * is drawn into its own bitmap through a memory DC, then added to the list, which is destroyed
 * with the object.
 */
#include "ui/win32/CheckImages.h"

#include "ui/win32/Dpi.h"

namespace ui::win32 {
namespace {

// State image 0 means "no check box": blank.
void DrawBox(HDC dc, int side, int image) {
    RECT whole{0, 0, side, side};
    FillRect(dc, &whole, GetSysColorBrush(COLOR_WINDOW));
    if (image == 0) return;
    // The box is inset by an eighth of the side, and the partial mark fills the middle half of the
    // box. For side 16: inset 2, box 2..14, gap 3, mark 5..11.
    const int inset = side / 8;
    RECT box{inset, inset, side - inset, side - inset};
    DrawFrameControl(dc, &box, DFC_BUTTON,
                     DFCS_BUTTONCHECK | DFCS_FLAT | (image == CheckImages::kChecked ? DFCS_CHECKED : 0));
    if (image != CheckImages::kPartial) return;
    const int gap = (box.right - box.left) / 4;
    RECT mark{box.left + gap, box.top + gap, box.right - gap, box.bottom - gap};
    FillRect(dc, &mark, GetSysColorBrush(COLOR_WINDOWTEXT));
}

}  // namespace

CheckImages::CheckImages(HWND window, For view) {
    // 16 pixels at 96 dpi, scaled to the window: 120 dpi gives 20 and 144 gives 24.
    const int side = MulDiv(16, static_cast<int>(WindowDpi(window)), 96);
    list_ = ImageList_Create(side, side, ILC_COLOR32, 4, 0);
    if (!list_) return;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The tree view's list starts with the blank image 0. The list view's list starts at
    // kUnchecked, so its image 0 is the empty box.
    for (int image = view == For::TreeView ? 0 : kUnchecked; image <= kPartial; ++image) {
        HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
        HGDIOBJ old = SelectObject(dc, bitmap);
        DrawBox(dc, side, image);
        SelectObject(dc, old);
        ImageList_Add(list_, bitmap, nullptr);
        // The bitmap is selected out of the DC before it is added, and the list keeps its own
        // copy, so each bitmap is deleted right away.
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

CheckImages::~CheckImages() {
    if (list_) ImageList_Destroy(list_);
}

}  // namespace ui::win32
