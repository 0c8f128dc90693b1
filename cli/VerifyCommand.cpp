/*
 * Runs the verify command: it opens the data named on the command line (a folder, a ZIP archive,
 * or the data an index points to) and runs the session's verify worker over it, writing nothing.
 * After the run, the recovery warning goes to standard error. A cancel and an error are each
 * reported with their own exit status. Otherwise the counts and each bad item are written as text
 * or JSON, and the status is kExitItemsFailed when any item failed.
 */
#include "VerifyCommand.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "ArchiveOpening.h"
#include "FailedItem.h"
#include "SessionRun.h"
#include "ErrorReport.h"
#include "RecoveryWarning.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "restoration/session/RestoreSession.h"
#include "restoration/zip/TUnZipper.h"

namespace cli {
namespace {

// A ZIP archive named directly: by its extension, or its first bytes.
bool NamesAnArchive(const std::string& path) {
    // Only the last four characters are compared, lowercased, so "BACKUP.ZIP" counts. A name
    // shorter than four characters gets an empty extension and falls through to the byte test.
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".zip") return true;
    char start[2] = {};
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened, or is shorter than two bytes, fails the read and so names no
    // archive.
    return file.read(start, 2) && start[0] == 'P' && start[1] == 'K';
}

// What a check found, from the engine's progress.
struct CheckReport {
    std::uint64_t checked = 0;  // files (folder entries are not counted)
    std::uint64_t good = 0;
    std::uint64_t bytes = 0;    // bytes read of the good ones
    // Points into the session's progress, so it is valid only while that session lives. RunVerify
    // writes the report before the session ends.
    const std::vector<FailedItem>* bad = nullptr;
    bool recovered = false;
};

CheckReport ReportOf(const WorkProgress& progress, bool recovered) {
    const WorkAmount good = progress.Succeeded();
    // checked is every file done, and good is the part that succeeded.
    return CheckReport{progress.Done().files, good.files, good.bytes, &progress.Failures(), recovered};
}

void WriteReport(const std::string& data, const CheckReport& report, bool json, Console& console) {
    if (json) {
        // "recovered" is always present here, while "warning" appears only when it is true.
        Json document = {{"data", JsonText(data)}, {"recovered", report.recovered}};
        if (report.recovered) document["warning"] = JsonText(kRecoveredWarning);
        document["checked"] = report.checked;
        document["good"] = report.good;
        document["bad"] = report.bad->size();
        document["bytes"] = report.bytes;
        document["bad_items"] = FailedItemsJson(*report.bad);
        WriteJson(console.out, document);
        return;
    }
    for (const FailedItem& item : *report.bad) console.out << "BAD " << item.name << ": " << item.reason << '\n';
    console.out << "checked " << report.checked << ", good " << report.good << ", bad " << report.bad->size()
                << ", bytes " << report.bytes << '\n';
}

// The data named on the command line, opened: an index's data, a folder copy,
// or a ZIP archive. Returns kExitOk or the exit status after reporting why not.
int OpenData(const ParsedArguments& arguments, bool json, Console& console, OpenedBackup& backup) {
    const std::string named = NativePath(arguments.Positionals().front());
    if (platform::IsFolder(named)) {
        backup.listing.archivePath = named;
        // A folder that is not a folder copy gets a trailing separator; a folder copy keeps its
        // name as given.
        if (!IsFolderCopy(named)) backup.listing.archivePath += platform::kPathSeparator;
        return kExitOk;
    }
    if (!NamesAnArchive(named)) {
        // A path that is neither a folder nor an archive is taken as an index, and opened with
        // --version like the other commands do.
        return OpenBackup(AbsoluteIndexPath(named), arguments.Value("version"), json, console, backup);
    }
    backup.listing.archivePath = named;
    backup.archive = std::make_unique<TUnZipper>();
    try {
        // Opening failures come out as exceptions, whose text is reported with kExitError.
        backup.archive->OpenArchive(named);
    } catch (const std::exception& e) {
        return ReportError("extractor-cli", named + ": " + e.what(), kExitError, json, console);
    }
    // Set when the archive's items had to be read from their local headers.
    backup.listing.recovered = backup.archive->Recovered();
    return kExitOk;
}

}  // namespace

int RunVerify(const ParsedArguments& arguments, Console& console) {
    const bool json = arguments.Has("json");
    OpenedBackup backup;
    if (const int status = OpenData(arguments, json, console, backup); status != kExitOk) return status;
    const std::string& data = backup.listing.archivePath;
    const ItemSelection selection = SelectionGiven(arguments.Values("only"));
    // This runs before the session starts, so a bad --only is reported without reading any data.
    RequireEachTakesSomething(selection, data, backup.archive.get());

    RestoreSession session(BuiltInMainWindowMessage);
    SessionRunOptions options;
    options.kind = RunKind::Verify;
    options.showProgress = !json && platform::StandardErrorIsTerminal();
    // No element names or destinations are given, because verification writes nothing. The
    // selection is attached on the next line.
    RestoreRequest request{false, nullptr, nullptr, data, backup.archive.get()};
    request.selection = &selection;
    const WorkFinished end = RunSession(session, request, options, console.err);
    // The warning is given after the run but before the outcome, so it shows on cancel and error
    // too.
    if (backup.listing.recovered) WarnRecovered(console.err, data);
    // A cancel is checked before an error, so a cancelled run is never reported as an error.
    if (WasCancelled(end.result)) {
        return ReportError("extractor-cli", "verification cancelled", kExitCancelled, json, console);
    }
    if (end.result == rrError) {
        return ReportError("extractor-cli", data + ": " + end.reason, kExitError, json, console);
    }
    WriteReport(data, ReportOf(session.Progress(), backup.listing.recovered), json, console);
    return session.Progress().Failures().empty() ? kExitOk : kExitItemsFailed;
}

}  // namespace cli
