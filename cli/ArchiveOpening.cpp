/*
 * Reads a backup index and opens the data it points to, for the commands that work on a backup's
 * data. OpenBackup hands OpenIndexFile a chooser closure that picks which version to open: the one
 * --version numbers, the data at its expected place, or none after WriteLocation has printed the
 * choices. OpenIndexFile reports the data path it settles on through a callback, so a later ZIP
 * error can name that path. ReadIndexOrReport turns a nonzero index code into a printed error and
 * an exit status. WriteLocation numbers versions from 1 in list order, the same numbering
 * VersionNumber checks.
 */
#include "ArchiveOpening.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <system_error>

#include "ErrorReport.h"
#include "Json.h"
#include "Readable.h"
#include "backup_index/Backupproindex.h"
#include "localisation/messages/MessageLists.h"

namespace cli {
namespace {

// Parses --version strictly: the whole text must be a decimal number from 1 to count. With three
// versions "2" gives 2, while "2x" (trailing text), "0", "4" or an empty text throw UsageError; a
// value too large for size_t makes from_chars report an error and lands in the same throw. When
// count is 0, no text passes.
std::size_t VersionNumber(const std::string& text, std::size_t count) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1 || number > count) {
        throw UsageError("--version needs a number from 1 to " + std::to_string(count) + ", not '" + text + "'");
    }
    return number;
}

}  // namespace

std::string NativePath(const std::string& path) { return std::filesystem::path(path).make_preferred().string(); }

std::string AbsoluteIndexPath(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // When absolute() fails, the typed path is kept as it is and only made native, so the caller
    // still gets a path to show.
    return NativePath(error ? path : absolute.string());
}

std::string VersionDateText(const ArchiveVersion& version) {
    using namespace localisation;
    return ArchiveVersionDateText(version.stamp, std::string(BuiltInMessage(MainWindowMessages(), kMsgUnknown)));
}

void WriteLocation(const LocatedArchive& located, bool json, Console& console) {
    // Only the first entry can be the current data, and only when currentFirst says the list
    // starts with it; that entry shows "(current)" instead of a date in text and is flagged true
    // in JSON.
    const auto isCurrent = [&](std::size_t i) { return located.currentFirst && i == 0; };
    if (json) {
        Json versions = Json::array();
        for (std::size_t i = 0; i < located.versions.size(); ++i) {
            versions.push_back({{"location", JsonText(located.versions[i].location)},
                                {"date", JsonText(VersionDateText(located.versions[i]))},
                                {"current", isCurrent(i)}});
        }
        WriteJson(console.out, {{"expected", JsonText(located.expectedPath)},
                                {"exists", located.expectedExists},
                                {"versions", std::move(versions)}});
        return;
    }
    console.out << "expected: " << Readable(located.expectedPath)
                << (located.expectedExists ? "  (exists)" : "  (missing)") << '\n';
    if (located.versions.empty()) {
        console.out << "versions: none found in " << Readable(located.indexFolder) << '\n';
        return;
    }
    console.out << "versions found in " << Readable(located.indexFolder)
                << (located.currentFirst ? ", the current data first, then in search order:\n" : ", in search order:\n");
    for (std::size_t i = 0; i < located.versions.size(); ++i) {
        // Numbers start at 1, matching what --version takes: VersionNumber(...) - 1 indexes this
        // same entry.
        console.out << "  " << i + 1 << ". " << Readable(located.versions[i].location) << "    "
                    << (isCurrent(i) ? std::string("(current)") : VersionDateText(located.versions[i])) << '\n';
    }
}

int OpenBackup(const std::string& indexPath, const std::optional<std::string>& version, bool json, Console& console,
               OpenedBackup& backup) {
    // The command line's way of choosing a version: the one --version names;
    // without it the data at its place, or, when that is missing, none, after
    // telling which there are.
    const ArchiveVersionChooser choose = [&](const LocatedArchive& located) -> std::string {
        if (version) {
            // The entry's location is joined to indexFolder to form the data path; a bad --version
            // throws UsageError out of the chooser, which the catch below passes on.
            return located.indexFolder +
                   located.versions[VersionNumber(*version, located.versions.size()) - 1].location;
        }
        if (located.expectedExists) return located.expectedPath;
        WriteLocation(located, json, console);
        console.err << "extractor-cli: the data is not at its expected place; choose a version with --version N\n";
        // Reached only without --version and with the data missing, after the versions were
        // printed; the cancelled outcome that follows ends in kExitIndexUnread below.
        return "/";
    };

    OpenResult opened;
    std::string dataPath;
    try {
        const auto open = [&] {
            opened = OpenIndexFile(indexPath, choose, VersionSearch::kAlways,
                                   [&dataPath](const std::string& path) { dataPath = path; });
            return opened.ResultCode();  // a cancelled choice printed the versions; nothing more to say
        };
        // ReadIndexOrReport runs the open and prints and returns a status for a nonzero code or an
        // EConvertError; std::nullopt means the index was read.
        if (const auto failed = ReadIndexOrReport(indexPath, json, console, open)) return *failed;
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& error) {
        // The ZIP component could not read the archive.
        return ReportErrorText(dataPath + ": " + error.what(), json, console);
    }
    // Reaching this with Cancelled means ReadIndexOrReport saw no error code, yet no data was
    // opened, so it still fails.
    if (opened.outcome == OpenOutcome::Cancelled) return kExitIndexUnread;
    // The caller's backup is filled only here; every earlier return leaves it untouched.
    backup = std::move(opened.backup);
    return kExitOk;
}

}  // namespace cli
