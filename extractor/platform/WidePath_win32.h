// Paths as the system's wide file functions take them, for the platform's
// Windows sources only: the long form never leaves this folder.
//
// A narrow path (the process's code page, UTF-8 where the manifest makes it
// so) becomes UTF-16. A path too long for the classic limit is made absolute
// and given the "\\?\" form ("\\?\UNC\server\share\..." for a network path),
// which the wide functions take at any length whether or not the system's
// long-path setting is on.
#pragma once

#include <string>
#include <string_view>

#include "platform/WideText_win32.h"

namespace platform {

std::wstring WidePath(std::string_view path);

}  // namespace platform
