/*
 * Finds the pixels per inch of a window or of the system through user32 functions looked up at run
 * time. When such a function is missing or answers zero, it falls back to the screen's density. It
 * also loads an icon resource at a size scaled from the design density, and the function pointers
 * are resolved once, on the first call, into function-local statics.
 */
#include "ui/win32/Dpi.h"

#include "ui/Scaling.h"
#include "ui/win32/WindowPeer.h"

namespace ui::win32 {
namespace {

// Looked up by name: older systems lack them, and the program still starts there.
template <typename Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

}  // namespace

int WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : ScreenPixelsPerInch();
}

int SystemDpi() {
    using GetDpiForSystemFunction = UINT(WINAPI*)();
    static const auto getDpiForSystem = User32Function<GetDpiForSystemFunction>("GetDpiForSystem");
    const UINT dpi = getDpiForSystem ? getDpiForSystem() : 0;
    return dpi > 0 ? static_cast<int>(dpi) : ScreenPixelsPerInch();
}

HICON LoadScaledIcon(const char* name, int dpi, IconHandle& held) {
    // Emptied first so that every early return leaves the caller with the shared icon alone and
    // nothing to destroy.
    held.Reset(nullptr);
    auto shared = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, 0, 0, LR_SHARED));
    // At the design density the resource's own size is already the wanted one.
    if (!shared || dpi == kDesignPixelsPerInch) return shared;
    ICONINFO info{};
    if (!GetIconInfo(shared, &info)) return shared;
    BITMAP bitmap{};
    // GetIconInfo hands back new bitmaps, which are measured and then deleted here whatever the
    // outcome.
    const bool sized = GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap) != 0;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (!sized) return shared;
    const int width = ScaleBy(bitmap.bmWidth, dpi, kDesignPixelsPerInch);
    // A mask-only icon stacks its AND and XOR masks in one bitmap twice as tall as the icon, hence
    // the halving.
    const int height = ScaleBy(info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2, dpi, kDesignPixelsPerInch);
    // Loaded without LR_SHARED, so this is a private copy that held destroys; when it fails, the
    // shared icon is returned instead.
    held.Reset(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, width, height, 0)));
    return held.Get() ? held.Get() : shared;
}

}  // namespace ui::win32
