/*
 * Runs the restore command: it opens the backup an index names, works out each element's
 * destination from --to, --dest and --only, then either prints a dry-run plan or runs the
 * restoration on the session's worker through RunSession. OpenChosen and ElementTargetsOf are
 * shared steps: OpenChosen opens the backup, then ElementTargetsOf fills the destinations, then
 * RequireEachTakesSomething checks the --only selection against the opened archive. After the run,
 * the outcome goes either into one JSON document on standard output, or into the log lines on
 * standard output and a summary on standard error. Files that were newer on disk are recorded by a
 * callback during the run and reported only after the worker has ended.
 */
#include "RestoreCommand.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "ArchiveOpening.h"
#include "DryRun.h"
#include "ErrorReport.h"
#include "FailedItem.h"
#include "OnlyOption.h"
#include "RecoveryWarning.h"
#include "Readable.h"
#include "SessionRun.h"
#include "Summary.h"
#include "localisation/messages/MessageLists.h"
#include "platform/Console.h"
#include "platform/Path.h"
#include "restoration/plan/RestorePlan.h"
#include "restoration/session/RestoreSession.h"

namespace cli {
namespace {

// Has the message-lookup shape that RestoreSession and ReportError take here: a message number in,
// its built-in main-window text out.
std::string BuiltIn(int number) { return BuiltInMainWindowMessage(number); }

// The native form of the path, always ending in a separator, so folder elements and destination
// folders compare and print alike.
std::string AsFolder(const std::string& path) { return platform::WithTrailingSeparator(NativePath(path)); }

// The index of the element that ELEMENT names: exactly, or a folder element
// named without its trailing separator.
std::optional<std::size_t> FindElement(const std::vector<std::string>& elements, const std::string& given) {
    // "/" typed on Windows means the separator too.
    const std::string name = platform::WithPlatformSeparators(given);
    // The exact name is tried first, and the folder spelling only when that fails; so "Docs" finds
    // an element "Docs" plus separator only when no element is named plain "Docs".
    for (const std::string& candidate : {name, AsFolder(name)}) {
        const auto found = std::find(elements.begin(), elements.end(), candidate);
        // The position in elements is also the index into destinations and into the given set.
        if (found != elements.end()) return static_cast<std::size_t>(found - elements.begin());
    }
    return std::nullopt;
}

// Applies one --dest ELEMENT=DIR. Names and folders may hold "=" themselves:
// the split is the first "=" whose left side names an element.
// An element given twice is a mistake: which folder was meant is unknown.
void ApplyDestination(const std::string& option, const std::vector<std::string>& elements,
                      std::vector<std::string>& destinations, std::set<std::size_t>& given) {
    // Each "=" is tried from left to right. With "a=b=X", an element "a" takes folder "b=X"; if
    // there is no element "a", "a=b" is tried next, with folder "X".
    for (auto equals = option.find('='); equals != std::string::npos; equals = option.find('=', equals + 1)) {
        if (const auto index = FindElement(elements, option.substr(0, equals))) {
            const std::string folder = option.substr(equals + 1);
            // The first split whose left side names an element is final, so "a=" throws here and
            // does not go on to a later "=".
            if (folder.empty()) throw UsageError("--dest '" + option + "' gives an empty folder");
            // The given set spans every --dest of one command, so naming an element twice is
            // caught even when it is spelled once with its trailing separator and once without.
            if (!given.insert(*index).second) {
                throw UsageError("--dest names '" + elements[*index] + "' more than once");
            }
            // This replaces the --to default that ElementTargetsOf put in every slot.
            destinations[*index] = AsFolder(folder);
            return;
        }
    }
    // With no "=" at all, the format is wrong. Otherwise there was at least one "=", but no left
    // side matched an element.
    if (option.find('=') == std::string::npos) throw UsageError("--dest needs ELEMENT=DIR, not '" + option + "'");
    throw UsageError("--dest '" + option + "' names no element of the backup (see the list command)");
}

// An empty reason is shown as "not restored".
void WriteReason(const FailedItem& item, Console& console) {
    console.err << "extractor-cli: " << Readable(item.name) << ": "
                << (item.reason.empty() ? "not restored" : item.reason) << '\n';
}

// The end on standard error: what was restored, where to, and how many failed.
void PrintSummary(const WorkProgress& progress, const std::vector<std::string>& destinations, Console& console) {
    std::string where;
    // The set drops repeated folders and sorts the rest, so elements that share one destination
    // name it only once.
    for (const auto& folder : std::set<std::string>(destinations.begin(), destinations.end())) {
        where += (where.empty() ? "" : ", ") + Readable(folder);
    }
    // Succeeded gives only what was restored, not everything the worker went through.
    const WorkAmount restored = progress.Succeeded();
    WriteSummary(console.err, "restored", restored.files, restored.bytes, where, progress.Failures().size(),
                 progress.RemovedLeftovers());
    WriteLeftAlone(console.err, progress.LeftAloneFiles());
}

// The command line does not ask before replacing files newer on disk than the
// backup's copies (the default replaces them); it says so at the end.
void WarnReplacedNewer(const std::optional<NewerFilesFound>& newer, std::ostream& err) {
    // The value is set only by the askAboutNewerFiles callback, which RunRestore installs only for
    // ExistingFiles::Replace. When it is empty, nothing newer was replaced.
    if (!newer) return;
    err << "extractor-cli: replaced " << Counted(newer->count, "file that was", "files that were")
        << " newer on disk than the backup's copies (for example " << Readable(newer->newestName)
        << "); --existing keep-newer keeps such files\n";
}

// The JSON counterpart of PrintOutcome and WarnReplacedNewer. The keys recovered, replaced_newer,
// removed_leftovers and error appear only when they apply.
void WriteOutcomeJson(const WorkFinished& end, bool recovered, const std::vector<std::string>& lines,
                      const WorkProgress& progress, const std::optional<NewerFilesFound>& newer, std::ostream& out) {
    Json document = {{"result", end.result}};
    if (recovered) AddRecoveredWarning(document);
    Json& log = document["log"] = Json::array();
    for (const auto& line : lines) log.push_back(JsonText(line));
    const WorkAmount restored = progress.Succeeded();
    document["restored_files"] = restored.files;
    document["restored_bytes"] = restored.bytes;
    AddLeftAloneJson(document, progress.LeftAloneFiles());
    if (newer) document["replaced_newer"] = newer->count;
    document["failed"] = FailedItemsJson(progress.Failures());
    // The key is left out at zero, just as WriteSummary leaves out its clause.
    if (const auto removed = progress.RemovedLeftovers(); removed != 0) document["removed_leftovers"] = removed;
    if (end.result == rrError && !end.reason.empty()) document["error"] = JsonText(end.reason);
    WriteJson(out, document);
}

// A completed run with failures gives kExitItemsFailed. Any result other than rrCompleted or
// rrError counts as cancelled.
ExitStatus ExitStatusOf(std::uint32_t result, std::size_t failures) {
    switch (result) {
        case rrCompleted: return failures == 0 ? kExitOk : kExitItemsFailed;
        case rrError: return kExitError;
        default: return kExitCancelled;
    }
}


// The log lines go to standard output, then the error reason (if any) and the summary go to
// standard error.
void PrintOutcome(const WorkFinished& end, const RestoreSession& session, const std::string& archivePath,
                  const std::vector<std::string>& destinations, Console& console) {
    for (const auto& line : session.Log().Lines()) console.out << Readable(line) << '\n';
    if (end.result == rrError) {
        console.err << "extractor-cli: " << archivePath << ": "
                    << (end.reason.empty() ? "the extraction ended with an error" : Readable(end.reason)) << '\n';
    }
    PrintSummary(session.Progress(), destinations, console);
}

}  // namespace

int RunRestore(const ParsedArguments& arguments, Console& console) {
    // The first positional argument is the index. Calling front() on an empty list would be
    // undefined.
    const std::string indexPath = AbsoluteIndexPath(arguments.Positionals().front());
    const bool json = arguments.Has("json");
    OpenedBackup backup;
    ElementTargets chosen;
    const int status = OpenChosen(arguments, indexPath, json, console, backup, chosen);
    if (status != kExitOk) return status;
    const ArchiveListing& listing = backup.listing;
    // The recovery warning is given before anything is planned, so it comes before every line of
    // the run.
    if (listing.recovered) WarnRecovered(console.err, listing.archivePath);

    // The request points into listing and chosen. Both live on this frame, so they outlast the
    // session run below.
    RestoreRequest request{arguments.Has("clear-folders"), &listing.elementNames, &chosen.destinations,
                           listing.archivePath, backup.archive.get(), &chosen.chosen, &chosen.items};
    request.existingFiles = ExistingFilesOf(arguments);
    // A copy taken before the run, for the summary's list of folders.
    const std::vector<std::string> destinations = request.ChosenDestinations();
    // A file where a destination should be is named before anything is planned or made.
    if (const auto problem = DestinationProblem(request)) {
        return ReportError(BuiltIn(localisation::kMsgError), *problem, kExitError, json, console);
    }
    // A dry run stops after planning, and no session is started.
    if (arguments.Has("dry-run")) return PrintDryRun(MakeRestorePlan(request, true), json, console);

    std::optional<NewerFilesFound> replacedNewer;
    if (request.existingFiles == ExistingFiles::Replace) {
        // The callback always answers Replace, so the run never stops to ask. It records the last
        // NewerFilesFound, which is read only after RunSession has returned.
        request.askAboutNewerFiles = [&replacedNewer](const NewerFilesFound& found) {
            replacedNewer = found;  // read after the worker has ended
            return std::optional<ExistingFiles>(ExistingFiles::Replace);
        };
    }
    RestoreSession session(BuiltIn);
    SessionRunOptions options;
    // The progress line is drawn only when standard error is a terminal and --json is off.
    options.showProgress = !json && platform::StandardErrorIsTerminal();
    // With --json, failures are not printed as they happen; they appear once, under "failed" in
    // the document.
    if (!json) options.onFailure = [&console](const ItemFailed& failed) { WriteReason({failed.name, failed.reason}, console); };
    const WorkFinished end = RunSession(session, request, options, console.err);
    if (json) {
        WriteOutcomeJson(end, listing.recovered, session.Log().Lines(), session.Progress(), replacedNewer, console.out);
    } else {
        PrintOutcome(end, session, listing.archivePath, destinations, console);
        WarnReplacedNewer(replacedNewer, console.err);
    }
    // The failures are counted after the run, so items that failed before a cancel or error still
    // count.
    return ExitStatusOf(end.result, session.Progress().Failures().size());
}

// Every element starts with the --to folder, or the listing's default destination; each --dest
// then overrides one element.
ElementTargets ElementTargetsOf(const ParsedArguments& arguments, const ArchiveListing& listing) {
    const std::optional<std::string> to = arguments.Value("to");
    OnlyChoice only = ChooseOnly(arguments.Values("only"), listing.elementNames);
    ElementTargets targets{
        std::vector<std::string>(listing.elementNames.size(), AsFolder(to.value_or(listing.defaultDestination))),
        std::move(only.chosen), std::move(only.selection)};
    std::set<std::size_t> given;
    for (const auto& option : arguments.Values("dest")) {
        ApplyDestination(option, listing.elementNames, targets.destinations, given);
    }
    return targets;
}

int OpenChosen(const ParsedArguments& arguments, const std::string& indexPath, bool json, Console& console,
               OpenedBackup& backup, ElementTargets& chosen) {
    // An empty --to is rejected before the backup is opened, so the usage error comes without
    // reading anything.
    if (const auto to = arguments.Value("to"); to && to->empty()) {
        throw UsageError("--to needs a folder, not an empty name");
    }
    const int status = OpenBackup(indexPath, arguments.Value("version"), json, console, backup);
    if (status != kExitOk) return status;
    // ElementTargetsOf may throw UsageError for a bad --dest. It runs only after the backup has
    // opened, because it needs the element names.
    chosen = ElementTargetsOf(arguments, backup.listing);
    RequireEachTakesSomething(chosen.items, backup.listing.archivePath, backup.archive.get());
    return kExitOk;
}

}  // namespace cli
