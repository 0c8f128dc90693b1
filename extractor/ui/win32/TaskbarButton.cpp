/*
 * Drives the progress shown on a window's taskbar button through the shell's ITaskbarList3. The
 * constructor gets and initialises the list, or leaves it null if either step fails; Show then
 * does nothing, and the destructor releases whatever list is held.
 */
#include "ui/win32/TaskbarButton.h"

#include <shobjidl.h>

namespace ui::win32 {

TaskbarButton::TaskbarButton(HWND window) : window_(window) {
    void* list = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &list))) return;
    list_ = static_cast<ITaskbarList3*>(list);
    if (FAILED(list_->HrInit())) {
        list_->Release();
        list_ = nullptr;
    }
}

TaskbarButton::~TaskbarButton() {
    if (list_) list_->Release();
}

void TaskbarButton::Show(TTaskbarProgress state, std::uint64_t done, std::uint64_t total) {
    if (!list_) return;
    switch (state) {
        case TTaskbarProgress::None:
            list_->SetProgressState(window_, TBPF_NOPROGRESS);
            return;
        case TTaskbarProgress::Normal:
            list_->SetProgressState(window_, TBPF_NORMAL);
            break;
        case TTaskbarProgress::Error:
            list_->SetProgressState(window_, TBPF_ERROR);
            break;
    }
    // With a zero total only the state changes; e.g. Show(Normal, 5, 0) sets TBPF_NORMAL and
    // leaves the bar's value as it was.
    if (total != 0) list_->SetProgressValue(window_, done, total);
}

}  // namespace ui::win32
