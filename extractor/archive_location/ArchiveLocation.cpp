/*
 * Reads an index, works out where its data should be relative to the index's folder, and gathers
 * the data's versions found beside the index. When every version is searched and the data is at
 * its place, that data is put first.
 */
#include "archive_location/ArchiveLocation.h"

#include <algorithm>

#include "archive_location/ExpectedArchive.h"
#include "backup_index/Backupproindex.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace {

// The data at its place as the first version, before the others found.
void PutCurrentFirst(LocatedArchive& located) {
    // The location is expectedPath relative to the index folder, the same form the versions carry.
    // Any found version at that location is removed before being re-inserted at the front, so it
    // is listed once.
    const std::string location = located.expectedPath.substr(located.indexFolder.size());
    std::erase_if(located.versions, [&](const ArchiveVersion& version) { return version.location == location; });
    located.versions.insert(located.versions.begin(), ArchiveVersion{location, {}});
    located.currentFirst = true;
}

}  // namespace

std::int32_t LocateArchive(const std::string& indexPath, LocatedArchive& located, VersionSearch search) {
    // A missing index path is reported before any reading.
    if (!platform::PathExists(indexPath)) return kIndexPathMissing;
    VUvivuzOvuDodid index;
    if (const std::int32_t code = ImportIndexFile(index, indexPath); code != 0) return code;
    // The caller's value is reset only after the index has been read, so a failing read leaves it
    // as it was.
    located = LocatedArchive{};
    located.indexFolder = platform::FolderOf(indexPath);
    located.baseName = index.NameInPaths();
    located.expectedPath = located.indexFolder + GetExpectedArchivePath(index);
    located.expectedExists = platform::PathExists(located.expectedPath);
    // Versions are searched when the data is missing, or whenever kAlways asks for them.
    if (!located.expectedExists || search == VersionSearch::kAlways) {
        located.versions = FindArchiveVersions(located.indexFolder, located.baseName);
    }
    if (located.expectedExists && search == VersionSearch::kAlways) PutCurrentFirst(located);
    return 0;
}
