// Internal to the Win32 backend: the pixels per inch of windows and of the
// system, where the system tells them (Windows 10 and later), else the
// screen's as older systems report it.
#pragma once

#include <windows.h>

namespace ui::win32 {

int WindowDpi(HWND window);
int SystemDpi();

// An icon of the program's resources, owned, destroyed when it goes.
class IconHandle {
public:
    IconHandle() = default;
    IconHandle(const IconHandle&) = delete;
    IconHandle& operator=(const IconHandle&) = delete;
    ~IconHandle() { Reset(nullptr); }
    HICON Get() const { return icon_; }
    void Reset(HICON icon) {
        if (icon_) DestroyIcon(icon_);
        icon_ = icon;
    }
    HICON Take() {
        HICON icon = icon_;
        icon_ = nullptr;
        return icon;
    }

private:
    HICON icon_ = nullptr;
};

// The icon resource at its own size scaled from 96 to dpi pixels per inch. At
// 96 the shared icon of its own size, as the resource holds it (held stays empty).
HICON LoadScaledIcon(const char* name, int dpi, IconHandle& held);

}  // namespace ui::win32
