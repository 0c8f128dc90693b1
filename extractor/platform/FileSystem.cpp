#include "platform/FileSystem.h"

#include "platform/Path.h"

namespace platform {

bool MakeFolders(const std::string& path) {
    const std::string folder = WithoutTrailingSeparator(path);
    if (IsFolder(folder)) return true;
    const std::string parent = WithoutTrailingSeparator(FolderOf(folder));
    if (parent == folder) return false;  // a root that is not there
    if (!parent.empty() && !MakeFolders(parent)) return false;
    // Another process may have made it meanwhile: what counts is that it is there.
    return MakeFolder(folder) || IsFolder(folder);
}

}  // namespace platform
