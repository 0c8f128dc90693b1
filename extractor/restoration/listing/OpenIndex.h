// Opening a backup index up to the list of things to restore: read the index,
// find its data at the expected place or among its versions, and list the
// data, keeping a ZIP archive open for the restoration. The front end shows the
// choice of a version and the outcome; the core does the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "archive_location/ArchiveLocation.h"
#include "restoration/listing/ArchiveListing.h"

// How opening an index ended.
enum class OpenOutcome {
    Opened,
    Cancelled,        // the user cancelled the choice of a version
    IndexMissing,     // nothing exists at the index path
    IndexUnreadable,  // the index reader's code says why
    NoArchive,        // no data and no version of it found (or none chosen)
    ArchiveEmpty,     // the folder or ZIP archive holds no entries
    NoUnzipper,       // the listing unzipper cannot be created
};

// The result codes of the index readers' -1 to -7 and of the outcomes above,
// as the message tables know them.
inline constexpr std::int32_t kOpenIndexMissing = kIndexPathMissing;  // -101
inline constexpr std::int32_t kOpenNoArchive = -102;
inline constexpr std::int32_t kOpenArchiveEmpty = -103;
inline constexpr std::int32_t kOpenNoUnzipper = -104;

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Opened;
    std::int32_t readerCode = 0;  // IndexUnreadable: the reader's code
    OpenedBackup backup;          // Opened: the listing and the open archive
    std::string dataPath;         // the data chosen, also when listing it failed

    bool Opened() const { return outcome == OpenOutcome::Opened; }
    // 0 when opened or cancelled, else the result code of the outcome.
    std::int32_t ResultCode() const;
};

// Chooses among the versions found (located.versions, not empty): returns the
// chosen version's full path (index folder + location), "/" when the user
// cancelled, "" for none.
using ArchiveVersionChooser = std::function<std::string(const LocatedArchive& located)>;

// The one road from an index path to an opened backup, for every front end:
// locate, let the chooser pick a version when the data is not at its expected
// place (NoArchive when there is none), or with VersionSearch::kAlways
// whatever the data's place, then list. The index reader's conversion error
// (EConvertError) and the ZIP component's exceptions pass through; dataPath is
// set by then through onData, when given, so that the error can name it.
OpenResult OpenIndexFile(const std::string& indexPath, const ArchiveVersionChooser& choose,
                         VersionSearch search = VersionSearch::kWhenDataMissing,
                         const std::function<void(const std::string&)>& onData = {});
