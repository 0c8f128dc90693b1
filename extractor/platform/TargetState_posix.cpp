/*
 * Tells what is at a path with stat or lstat; a failure of either, for any reason, reads as
 * Missing.
 */
#include "platform/TargetState.h"

#include <sys/stat.h>

namespace platform {

TargetState TargetStateOf(const std::string& path, bool followLinks) {
    struct stat info {};
    const int asked = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (asked != 0) return TargetState::Missing;
    if (S_ISLNK(info.st_mode)) return TargetState::Link;
    if (S_ISDIR(info.st_mode)) return TargetState::Folder;
    if (!S_ISREG(info.st_mode)) return TargetState::Other;
    // Only the owner's write bit counts: mode 0444 is ReadOnlyFile, and 0644 is ReplaceableFile.
    return (info.st_mode & S_IWUSR) ? TargetState::ReplaceableFile : TargetState::ReadOnlyFile;
}

}  // namespace platform
