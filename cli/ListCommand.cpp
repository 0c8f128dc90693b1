/*
 * Lists a backup's elements with their default destinations, or with --files its items through
 * WriteItemListing, as text or JSON. The backup is opened first by OpenBackup, and any status
 * other than kExitOk ends the command.
 */
#include "ListCommand.h"

#include <exception>

#include "ArchiveOpening.h"
#include "ErrorReport.h"
#include "ItemListing.h"
#include "Json.h"
#include "Readable.h"
#include "RecoveryWarning.h"

namespace cli {

int RunList(const ParsedArguments& arguments, Console& console) {
    const bool json = arguments.Has("json");
    // --only filters items, so giving it without --files is a usage error.
    if (arguments.Has("only") && !arguments.Has("files")) throw UsageError("--only lists items: give --files too");
    OpenedBackup backup;
    const std::string path = AbsoluteIndexPath(arguments.Positionals().front());
    const int status = OpenBackup(path, arguments.Value("version"), json, console, backup);
    if (status != kExitOk) return status;
    const ArchiveListing& listing = backup.listing;
    if (arguments.Has("files")) {
        const ItemSelection selection = SelectionGiven(arguments.Values("only"));
        // Each --only value must take at least one item; the first that takes none throws
        // UsageError before any row is written.
        RequireEachTakesSomething(selection, listing.archivePath, backup.archive.get());
        try {
            return WriteItemListing(listing.archivePath, backup.archive.get(), listing.recovered, json, console,
                                    &selection);
        } catch (const std::exception& error) {
            // Errors raised while listing, such as those of opening the ZIP archive, are reported
            // with the archive path in front, and their status is returned.
            return ReportErrorText(listing.archivePath + ": " + error.what(), json, console);
        }
    }
    if (listing.recovered) WarnRecovered(console.err, listing.archivePath);
    if (json) {
        Json document = {{"archive", JsonText(listing.archivePath)}};
        if (listing.recovered) AddRecoveredWarning(document);
        Json& elements = document["elements"] = Json::array();
        // Names and destinations are read at the same index, one entry per element name.
        for (std::size_t i = 0; i < listing.elementNames.size(); ++i) {
            elements.push_back({{"name", JsonText(listing.elementNames[i])},
                                {"destination", JsonText(listing.destinationFolders[i])}});
        }
        WriteJson(console.out, document);
        return kExitOk;
    }
    console.out << "archive: " << Readable(listing.archivePath) << '\n';
    for (std::size_t i = 0; i < listing.elementNames.size(); ++i) {
        console.out << "  " << Readable(listing.elementNames[i]) << "  ->  " << Readable(listing.destinationFolders[i])
                    << '\n';
    }
    return kExitOk;
}

}  // namespace cli
