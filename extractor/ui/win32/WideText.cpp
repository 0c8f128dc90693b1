/*
 * Converts text between the process's ANSI code page and UTF-16. Each function calls once to
 * measure and a second time to fill a buffer of that size.
 */
#include "ui/win32/WideText.h"

#include <windows.h>

namespace ui::win32 {

std::wstring Widen(std::string_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    // A failed measurement gives 0 or less, so the result is empty rather than sized from a
    // negative count.
    std::wstring out(static_cast<std::size_t>(wide > 0 ? wide : 0), L'\0');
    if (wide > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), length, out.data(), wide);
    return out;
}

std::string Narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int narrow = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(narrow > 0 ? narrow : 0), '\0');
    if (narrow > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), length, out.data(), narrow, nullptr, nullptr);
    return out;
}

}  // namespace ui::win32
