/*
 * Finds the archive an index file belongs to and lists it. LocateArchive reads the index, derives
 * the expected archive path in the index's folder and, when that path is missing or a search is
 * always wanted, the versions found there. OpenIndexFile lets the chooser pick among them and
 * passes the choice to ListArchive.
 */
#include "restoration/OpenIndex.h"

#include "archive_location/ExpectedArchive.h"
#include "backup_index/Backupproindex.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace {

// The data at its place as the first version, before the others found.
void PutCurrentFirst(LocatedArchive& located) {
    // expectedPath always begins with indexFolder, as LocateArchive builds it; location is the
    // part below that folder.
    const std::string location = located.expectedPath.substr(located.indexFolder.size());
    // A found version at the same location is dropped so it is not listed twice.
    std::erase_if(located.versions, [&](const ArchiveVersion& version) { return version.location == location; });
    located.versions.insert(located.versions.begin(), ArchiveVersion{location, {}});
    located.currentFirst = true;
}

}  // namespace

std::int32_t LocateArchive(const std::string& indexPath, LocatedArchive& located, VersionSearch search) {
    if (!platform::PathExists(indexPath)) return kOpenIndexMissing;
    VUvivuzOvuDodid index;
    if (const std::int32_t code = ImportIndexFile(index, indexPath); code != 0) return code;
    // Reset only after the import succeeds, so a failure leaves the caller's struct as it was.
    located = LocatedArchive{};
    located.indexFolder = platform::FolderOf(indexPath);
    located.baseName = index.NameInPaths();
    located.expectedPath = located.indexFolder + GetExpectedArchivePath(index);
    located.expectedExists = platform::PathExists(located.expectedPath);
    if (!located.expectedExists || search == VersionSearch::kAlways) {
        located.versions = FindArchiveVersions(located.indexFolder, located.baseName);
    }
    if (located.expectedExists && search == VersionSearch::kAlways) PutCurrentFirst(located);
    return kOpenIndexOk;
}

std::int32_t OpenIndexFile(const std::string& indexPath, const ArchiveVersionChooser& choose,
                           ArchiveListing& listing, bool& cancelled, std::string* listedPath,
                           VersionSearch search) {
    cancelled = false;
    LocatedArchive located;
    if (const std::int32_t code = LocateArchive(indexPath, located, search); code != kOpenIndexOk) return code;
    std::string candidate = located.expectedPath;
    if (!located.expectedExists || search == VersionSearch::kAlways) {
        if (located.versions.empty()) return kOpenNoArchive;
        candidate = choose ? choose(located) : std::string();
        if (candidate.empty()) return kOpenNoArchive;
        // A chooser answer of "/" is a cancel: success, with cancelled set and nothing listed.
        if (candidate == "/") {
            cancelled = true;
            return kOpenIndexOk;
        }
    }
    if (listedPath) *listedPath = candidate;
    return ListArchive(candidate, listing);
}
