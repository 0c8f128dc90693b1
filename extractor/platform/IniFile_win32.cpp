// Where the INI layer finds a file on Windows: a path without any folder names
// a file in the Windows folder, as the system's profile functions take it.
#include "platform/IniFile.h"

#include <windows.h>

#include <string>

namespace platform {

std::string IniSystemPath(const std::string& path) {
    if (path.find_first_of("\\/:") != std::string::npos) return path;
    const UINT length = GetWindowsDirectoryA(nullptr, 0);
    if (length == 0) return path;
    std::string folder(length, '\0');
    folder.resize(GetWindowsDirectoryA(folder.data(), length));
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder + path;
}

}  // namespace platform
