/*
 * Runs the compare command. OpenChosen opens the backup and fills the chosen elements and their
 * destinations, the destinations are checked, and CompareWithDestination tells how each file a
 * restoration would write stands against what is on disk. The result is printed as lines or as one
 * JSON document. The request is built like a restoration's, but with makeDestinations off, so no
 * folder is created. The exit status is 0 only when the comparison reports everything identical.
 */
#include "CompareCommand.h"

#include "ArchiveOpening.h"
#include "ErrorReport.h"
#include "Json.h"
#include "Readable.h"
#include "RecoveryWarning.h"
#include "RestoreCommand.h"
#include "SessionRun.h"
#include "localisation/messages/MessageLists.h"
#include "restoration/plan/DestinationComparison.h"
#include "restoration/plan/RestorePlan.h"

namespace cli {
namespace {

// The five states in the order counts are written; the JSON "counts" object gets one key per
// entry, so a state missing from this list is never counted there.
constexpr TargetComparison kStates[] = {TargetComparison::Identical, TargetComparison::NewerOnDisk,
                                        TargetComparison::OlderOnDisk, TargetComparison::Different,
                                        TargetComparison::Missing};

// "newer on disk" -> "newer_on_disk".
std::string JsonKey(TargetComparison state) {
    std::string key = ComparisonName(state);
    // Only spaces change, so a key follows ComparisonName's wording: renaming a state renames its
    // JSON key.
    for (char& c : key) c = c == ' ' ? '_' : c;
    return key;
}

void WriteJsonComparison(const DestinationComparison& comparison, bool extra, bool recovered, std::ostream& out) {
    Json document = Json::object();
    // The recovered-archive warning goes inside the document, since JSON mode prints nothing else
    // to stderr for it.
    if (recovered) AddRecoveredWarning(document);
    Json& counts = document["counts"] = Json::object();
    for (const TargetComparison state : kStates) counts[JsonKey(state)] = comparison.Count(state);
    Json& files = document["files"] = Json::array();
    for (const ComparedFile& file : comparison.files) {
        Json entry = {{"name", JsonText(file.name)}, {"target", JsonText(file.target)}, {"state", JsonKey(file.state)}};
        if (!file.note.empty()) entry["reason"] = JsonText(file.note);
        files.push_back(std::move(entry));
    }
    // The "extra" array is absent without --extra and empty when it was asked for and nothing
    // extra was found.
    if (extra) {
        Json& list = document["extra"] = Json::array();
        for (const std::string& path : comparison.extra) list.push_back(JsonText(path));
    }
    WriteJson(out, document);
}

// One line per file ("identical", "newer on disk", ...: the path), then the counts.
void WriteComparison(const DestinationComparison& comparison, Console& console) {
    for (const ComparedFile& file : comparison.files) {
        console.out << ComparisonName(file.state) << ": " << Readable(file.target);
        if (!file.note.empty()) console.out << " (" << file.note << ')';
        console.out << '\n';
    }
    for (const std::string& path : comparison.extra) console.out << "extra: " << Readable(path) << '\n';
    console.out << comparison.Count(TargetComparison::Identical) << " identical, "
                << comparison.Count(TargetComparison::NewerOnDisk) << " newer on disk, "
                << comparison.Count(TargetComparison::OlderOnDisk) << " older on disk, "
                << comparison.Count(TargetComparison::Different) << " different, "
                << comparison.Count(TargetComparison::Missing) << " missing on disk";
    // The extra count is added to the summary only when there is something extra.
    if (!comparison.extra.empty()) console.out << ", " << comparison.extra.size() << " extra";
    console.out << '\n';
}

}  // namespace

int RunCompare(const ParsedArguments& arguments, Console& console) {
    const std::string indexPath = AbsoluteIndexPath(arguments.Positionals().front());
    const bool json = arguments.Has("json");
    OpenedBackup backup;
    ElementTargets chosen;
    // Any status other than kExitOk has already been reported by OpenChosen.
    const int status = OpenChosen(arguments, indexPath, json, console, backup, chosen);
    if (status != kExitOk) return status;
    const ArchiveListing& listing = backup.listing;
    if (listing.recovered && !json) WarnRecovered(console.err, listing.archivePath);

    // The request holds pointers into listing and chosen, both locals of this function, so it must
    // not outlive them.
    RestoreRequest request{false, &listing.elementNames, &chosen.destinations, listing.archivePath,
                           backup.archive.get(), &chosen.chosen, &chosen.items};
    request.makeDestinations = false;
    // An unusable destination, such as one that is not a folder, ends with kExitError before any
    // file is compared.
    if (const auto problem = DestinationProblem(request)) {
        return ReportError(BuiltInMainWindowMessage(localisation::kMsgError), *problem, kExitError, json, console);
    }
    const bool extra = arguments.Has("extra");
    const DestinationComparison comparison = CompareWithDestination(request, extra);
    if (json) {
        WriteJsonComparison(comparison, extra, listing.recovered, console.out);
    } else {
        WriteComparison(comparison, console);
    }
    // Differences, missing files and, with --extra, extra files all give kExitItemsFailed rather
    // than an error status.
    return comparison.AllIdentical() ? kExitOk : kExitItemsFailed;
}

}  // namespace cli
