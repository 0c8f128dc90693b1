#include "platform/TargetState.h"

#include <windows.h>

#include "platform/WidePath_win32.h"

namespace platform {

TargetState TargetStateOf(const std::string& path, bool followLinks) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return TargetState::Missing;
    // The link's own folder and read-only bits stand for what it leads to.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !followLinks) return TargetState::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return TargetState::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return TargetState::Other;
    return (attributes & FILE_ATTRIBUTE_READONLY) ? TargetState::ReadOnlyFile : TargetState::ReplaceableFile;
}

}  // namespace platform
