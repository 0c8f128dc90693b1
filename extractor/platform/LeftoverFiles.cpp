/*
 * Counts or removes the program's temporary files directly in a folder, with one walk for both. A
 * file enters the tally only when ProbeLeftover finds that nobody holds it.
 */
#include "platform/LeftoverFiles.h"

#include "platform/FolderEntries.h"
#include "platform/LeftoverProbe.h"
#include "platform/TemporaryName.h"

namespace platform {
namespace {

LeftoverTally VisitLeftovers(const std::string& folder, bool remove) {
    LeftoverTally tally;
    for (const FolderEntry& entry : FindEntries(folder + "*.tmp")) {
        // Folders, links, and .tmp files without the check-digit name are skipped.
        if (entry.isFolder || entry.isLink || !IsTemporaryName(entry.name)) continue;
        if (const auto size = ProbeLeftover(folder + entry.name, remove)) {
            ++tally.files;
            tally.bytes += *size;
        }
    }
    return tally;
}

}  // namespace

LeftoverTally CountLeftovers(const std::string& folder) { return VisitLeftovers(folder, false); }

LeftoverTally RemoveLeftovers(const std::string& folder) { return VisitLeftovers(folder, true); }

}  // namespace platform
