// Where a backup's data is: its index read, the data's expected place, and the
// versions found beside the index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive_location/ArchiveVersions.h"

// When the versions beside an index are searched: the window offers them only
// for data missing at its place; the command line lists them always.
enum class VersionSearch { kWhenDataMissing, kAlways };

struct LocatedArchive {
    std::string indexFolder;   // the index path up to and including its last separator
    std::string baseName;      // the index's name
    std::string expectedPath;  // index folder + the expected location
    bool expectedExists = false;
    // In search order. With VersionSearch::kAlways and the data at its place,
    // the first is that data (currentFirst), and the search does not list it
    // a second time.
    std::vector<ArchiveVersion> versions;
    bool currentFirst = false;
};

// Nothing exists at the index path.
inline constexpr std::int32_t kIndexPathMissing = -101;

// Reads the index and locates its data: 0, kIndexPathMissing, or the reader's
// code. The reader's conversion error (EConvertError) passes through.
std::int32_t LocateArchive(const std::string& indexPath, LocatedArchive& located,
                           VersionSearch search = VersionSearch::kWhenDataMissing);
