/*
 * Adds the hidden and system attributes to whatever attributes the path already has, so none of
 * those is lost.
 */
#include <windows.h>

#include "platform/FileAttributes.h"
#include "platform/WidePath_win32.h"

namespace platform {

bool MarkHiddenAndSystem(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return SetFileAttributesW(WidePath(path).c_str(), attributes | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) != 0;
}

}  // namespace platform
