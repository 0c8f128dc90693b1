// Internal to the Win32 backend: the progress that a window's taskbar button
// shows, through the shell's taskbar interface. Where the shell has none (older
// systems, or a shell that lacks it) the button shows nothing and nothing fails.
#pragma once

#include "ui/Types.h"

#include <windows.h>

#include <cstdint>

struct ITaskbarList3;

namespace ui::win32 {

class TaskbarButton {
public:
    explicit TaskbarButton(HWND window);
    // Shows the progress through the given list, which the button takes over
    // (its reference is released by the destructor); none: shows nothing. For
    // tests, which hand over a list that records what it was told.
    TaskbarButton(HWND window, ITaskbarList3* list) : window_(window), list_(list) {}
    ~TaskbarButton();
    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    void Show(TTaskbarProgress state, std::uint64_t done, std::uint64_t total);

private:
    HWND window_;
    ITaskbarList3* list_ = nullptr;  // released by the destructor
};

}  // namespace ui::win32
