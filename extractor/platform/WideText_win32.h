// Texts between the process's code page (the program's narrow texts, UTF-8
// where the manifest makes it so) and UTF-16, for Windows sources that call
// the system's wide functions: the platform's and the toolkit's Win32 backend.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace platform
