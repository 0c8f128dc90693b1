// Where the INI layer finds a file on POSIX: a path without any folder is
// relative to the current working folder, like any other relative path.
#include "platform/IniFile.h"

namespace platform {

std::string IniSystemPath(const std::string& path) { return path; }

}  // namespace platform
