/*
 * Turns the path from an index file to an opened backup into an OpenOutcome. The index is located,
 * a version is chosen when the chooser is needed, and the chosen data is listed into the result.
 * ResultCode then maps the outcome onto the codes the message tables use.
 */
#include "restoration/listing/OpenIndex.h"

#include "restoration/zip/TUnZipper.h"

std::int32_t OpenResult::ResultCode() const {
    switch (outcome) {
        case OpenOutcome::Opened:
        case OpenOutcome::Cancelled: return 0;
        case OpenOutcome::IndexMissing: return kOpenIndexMissing;
        // The reader's own code is passed through unchanged. The return after the switch covers
        // values outside the enum.
        case OpenOutcome::IndexUnreadable: return readerCode;
        case OpenOutcome::NoArchive: return kOpenNoArchive;
        case OpenOutcome::ArchiveEmpty: return kOpenArchiveEmpty;
        case OpenOutcome::NoUnzipper: return kOpenNoUnzipper;
    }
    return 0;
}

namespace {

// Early endings leave backup and dataPath empty.
OpenResult Ended(OpenOutcome outcome, std::int32_t readerCode = 0) {
    OpenResult result;
    result.outcome = outcome;
    result.readerCode = readerCode;
    return result;
}

}  // namespace

OpenResult OpenIndexFile(const std::string& indexPath, const ArchiveVersionChooser& choose, VersionSearch search,
                         const std::function<void(const std::string&)>& onData) {
    LocatedArchive located;
    const std::int32_t code = LocateArchive(indexPath, located, search);
    if (code == kIndexPathMissing) return Ended(OpenOutcome::IndexMissing);
    if (code != 0) return Ended(OpenOutcome::IndexUnreadable, code);
    std::string candidate = located.expectedPath;
    // The expected path is kept unless its data is missing or the search asks for versions every
    // time.
    if (!located.expectedExists || search == VersionSearch::kAlways) {
        if (located.versions.empty()) return Ended(OpenOutcome::NoArchive);
        candidate = choose ? choose(located) : std::string();
        if (candidate.empty()) return Ended(OpenOutcome::NoArchive);
        // "/" is the chooser's cancel mark. It is tested only after the empty check.
        if (candidate == "/") return Ended(OpenOutcome::Cancelled);
    }
    // The path is reported before listing, so that a ZIP exception thrown by ListArchive can still
    // name the data.
    if (onData) onData(candidate);
    OpenResult result;
    result.dataPath = candidate;
    // ListArchive touches backup only on Listed, so on Empty or NoUnzipper the result keeps an
    // empty backup but the dataPath that was tried.
    switch (ListArchive(candidate, result.backup)) {
        case ListingOutcome::Listed: break;
        case ListingOutcome::Empty: result.outcome = OpenOutcome::ArchiveEmpty; break;
        case ListingOutcome::NoUnzipper: result.outcome = OpenOutcome::NoUnzipper; break;
    }
    return result;
}
