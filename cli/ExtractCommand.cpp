/*
 * Extracts a whole ZIP archive with no backup index. ExtractArchive lists the archive, gives each
 * of its top-level entries the one destination folder, and runs a RestoreSession over them as a
 * restoration would; RunSession handles progress, interruption and per-item failures. Afterwards
 * the session's progress supplies the counts for the summary or the JSON document. RunExtract only
 * turns the arguments into an ExtractRequest. Exit statuses are the kExtract ones, separate from
 * the index commands' statuses.
 */
#include "ExtractCommand.h"

#include <vector>

#include "ErrorReport.h"
#include "ExistingFilesOption.h"
#include "ProgressLine.h"
#include "Readable.h"
#include "Summary.h"
#include "RecoveryWarning.h"
#include "FailedItem.h"
#include "platform/Console.h"
#include "SessionRun.h"
#include "platform/Path.h"
#include "restoration/listing/ArchiveListing.h"
#include "restoration/session/RestoreSession.h"

namespace cli {
namespace {

struct ExtractOutcome {
    WorkAmount extracted;  // files extracted whole, and their bytes
    LeftAlone leftAlone;   // identical files already there
    std::uint64_t leftoversRemoved = 0;  // temporary files of dead runs
    std::vector<FailedItem> failed;
    bool recovered = false;
    bool cancelled = false;
};

void WriteOutcomeJson(const ExtractRequest& request, const ExtractOutcome& outcome, std::ostream& out) {
    Json document = {{"archive", JsonText(request.archive)},
                     {"destination", JsonText(request.destination)},
                     {"recovered", outcome.recovered}};
    if (outcome.recovered) document["warning"] = JsonText(kRecoveredWarning);
    document["cancelled"] = outcome.cancelled;
    document["extracted_files"] = outcome.extracted.files;
    document["extracted_bytes"] = outcome.extracted.bytes;
    AddLeftAloneJson(document, outcome.leftAlone);
    document["failed"] = FailedItemsJson(outcome.failed);
    if (outcome.leftoversRemoved != 0) document["removed_leftovers"] = outcome.leftoversRemoved;
    WriteJson(out, document);
}

void PrintSummary(const ExtractRequest& request, const ExtractOutcome& outcome, std::ostream& err) {
    WriteSummary(err, "extracted", outcome.extracted.files, outcome.extracted.bytes,
                 request.destination.empty() ? std::string("the current folder") : Readable(request.destination),
                 outcome.failed.size(), outcome.leftoversRemoved);
    WriteLeftAlone(err, outcome.leftAlone);
}

// Every fatal error uses the caption "extractor-cli" and status kExtractError, through the same
// writer as the index commands, so JSON mode still gets an error object.
int Fail(const ExtractRequest& request, const std::string& text, std::ostream& out, std::ostream& err) {
    Console console{out, err};
    return ReportError("extractor-cli", text, kExtractError, request.json, console);
}

}  // namespace

// Every item of the archive goes below the destination: the archive's own
// top-level entries are the elements, each with that one destination.
int ExtractArchive(const ExtractRequest& request, std::ostream& out, std::ostream& err) {
    // An empty destination means the current folder: "." for the session, and "the current folder"
    // in the summary.
    const std::string base = request.destination.empty() ? std::string(".") : request.destination;
    OpenedBackup backup;
    try {
        // NoUnzipper is reported as out of memory; exceptions thrown while listing become the
        // error text.
        if (ListArchive(request.archive, backup) == ListingOutcome::NoUnzipper) return Fail(request, "out of memory", out, err);
    } catch (const std::exception& e) {
        return Fail(request, e.what(), out, err);
    }
    ExtractOutcome outcome;
    outcome.recovered = backup.listing.recovered;
    if (outcome.recovered && !request.json) WarnRecovered(err, request.archive);

    std::vector<std::string> destinations(backup.listing.elementNames.size(),
                                          platform::WithTrailingSeparator(base));
    // No chosen elements or item filter are given, so the session restores every item.
    const RestoreRequest restore{false, &backup.listing.elementNames, &destinations, request.archive,
                                 backup.archive.get()};
    RestoreSession session(BuiltInMainWindowMessage, request.startWorker);
    SessionRunOptions options;
    // The progress line is drawn only on a terminal and never with --json.
    options.showProgress = request.showProgress && !request.json;
    // RunSession's own interruption check is replaced only when the request supplies one.
    if (request.interrupted) options.interrupted = request.interrupted;
    options.onFailure = [&](const ItemFailed& failed) {
        // In JSON mode failures appear only in the final document's "failed" list.
        if (request.json) return;
        out << "*** " << Readable(failed.name) << " -- FAILED!\n" << std::flush;
        err << "extractor-cli: " << Readable(failed.name) << ": " << failed.reason << '\n';
    };
    // When the listing left no archive open, no session runs and a default-constructed
    // WorkFinished stands for the end.
    const WorkFinished end = backup.archive ? RunSession(session, restore, options, err) : WorkFinished{};
    // An error ending the session aborts with no summary and kExtractError.
    if (end.result == rrError) return Fail(request, end.reason, out, err);
    outcome.extracted = session.Progress().Succeeded();
    outcome.leftAlone = session.Progress().LeftAloneFiles();
    outcome.failed = session.Progress().Failures();
    outcome.leftoversRemoved = session.Progress().RemovedLeftovers();
    outcome.cancelled = WasCancelled(end.result);
    if (request.json) {
        WriteOutcomeJson(request, outcome, out);
    } else {
        if (outcome.cancelled) err << "extractor-cli: extraction cancelled\n";
        PrintSummary(request, outcome, err);
    }
    // Cancellation takes precedence over failed items in the exit status.
    if (outcome.cancelled) return kExtractCancelled;
    return outcome.failed.empty() ? kExtractOk : kExtractItemsFailed;
}

int RunExtract(const ParsedArguments& arguments, Console& console) {
    ExtractRequest request;
    request.archive = arguments.Positionals().front();
    const std::optional<std::string> to = arguments.Value("to");
    // An empty --to is rejected because an empty destination already stands for the current
    // folder.
    if (to && to->empty()) throw UsageError("--to needs a folder, not an empty name");
    request.destination = to.value_or(std::string());
    request.json = arguments.Has("json");
    // Progress follows whether stderr is a terminal, so piped or logged runs get no progress line.
    request.showProgress = platform::StandardErrorIsTerminal();
    return ExtractArchive(request, console.out, console.err);
}

}  // namespace cli
