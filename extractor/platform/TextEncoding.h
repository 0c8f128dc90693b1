// Texts from outside the program turned into the form the platform's file and
// window functions take (the native form). On POSIX that is UTF-8. On Windows it
// is the process's ANSI code page, which the program's manifest makes UTF-8
// where the system honours it; texts written in a legacy code page (index
// files, language files, ZIP names without the UTF-8 flag) are converted from
// the code page of this machine's system locale, so they keep their meaning.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A name in the OEM code page (on POSIX: code page 437, the one archives of
// DOS and Windows use) in the platform's form. Characters that the platform's
// code page lacks become "?".
std::string OemToNative(std::string_view name);

// A UTF-8 name in the platform's form; on POSIX it is kept as it is.
std::string Utf8ToNative(std::string_view name);

// A text in the machine's legacy ANSI code page in the platform's form, and
// back. Both keep the text as it is on POSIX, and on Windows while the process
// runs in that code page itself.
std::string AnsiToNative(std::string_view text);
std::string NativeToAnsi(std::string_view text);

}  // namespace platform
