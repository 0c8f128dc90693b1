// Check boxes in three states for list and tree views, as a state image list:
// state image 1 is the empty box, 2 the ticked one, 3 the partly ticked one
// (a folder of which some items are chosen). The views' own check boxes have
// only the first two.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace ui::win32 {

class CheckImages {
public:
    // Drawn at the size of a check box at the window's density. A tree view
    // takes state image N from image N (image 0 stays blank), a list view
    // from image N - 1.
    enum class For { TreeView, ListView };
    CheckImages(HWND window, For view);
    ~CheckImages();
    CheckImages(const CheckImages&) = delete;
    CheckImages& operator=(const CheckImages&) = delete;
    HIMAGELIST Handle() const { return list_; }

    static constexpr int kUnchecked = 1;
    static constexpr int kChecked = 2;
    static constexpr int kPartial = 3;

private:
    HIMAGELIST list_ = nullptr;
};

}  // namespace ui::win32
