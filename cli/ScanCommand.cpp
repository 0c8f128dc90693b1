/*
 * Lists the index files found in one folder: the first positional argument, or else the current
 * folder. They are printed one path a line, or as a JSON array under "indexes".
 */
#include "ScanCommand.h"

#include <filesystem>
#include <system_error>

#include "ArchiveOpening.h"
#include "ErrorReport.h"
#include "Json.h"
#include "Readable.h"
#include "archive_location/IndexFileScan.h"
#include "platform/Path.h"

namespace cli {

int RunScan(const ParsedArguments& arguments, Console& console) {
    const bool json = arguments.Has("json");
    std::string folder;
    if (!arguments.Positionals().empty()) {
        folder = NativePath(arguments.Positionals().front());
        std::error_code error;
        // A path that is missing and a path that is not a folder get different messages. Either
        // way an error is reported and nothing is scanned.
        if (!std::filesystem::is_directory(folder, error)) {
            const bool exists = std::filesystem::exists(folder, error);
            return ReportErrorText(folder + (exists ? ": is not a folder" : ": the folder does not exist"), json,
                                   console);
        }
    } else {
        std::error_code error;
        folder = std::filesystem::current_path(error).string();
        // When the working folder cannot be read, "." is scanned instead.
        if (error) folder = ".";
    }
    folder = platform::WithTrailingSeparator(folder);
    std::vector<std::string> found;
    ScanForIndexFiles(folder, found, 1, 0);
    if (json) {
        Json indexes = Json::array();
        for (const auto& path : found) indexes.push_back(JsonText(path));
        WriteJson(console.out, {{"indexes", std::move(indexes)}});
    } else {
        for (const auto& path : found) console.out << Readable(path) << '\n';
    }
    return kExitOk;
}

}  // namespace cli
