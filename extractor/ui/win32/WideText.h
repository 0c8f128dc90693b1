// Internal to the Win32 backend: texts between the process's code page (the
// toolkit's narrow texts) and UTF-16, for the controls and shell calls that
// are given their texts in UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace ui::win32 {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace ui::win32
