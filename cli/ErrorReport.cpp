/*
 * Turns failures of reading an index or opening data into one shape of report: "caption: path:
 * text" on standard error, or with json an {"error": {...}} object with code, caption, text and an
 * optional path on standard output. Captions and texts come from the main window's built-in
 * messages. Each report function returns the exit status the caller should end with, so it can be
 * returned directly.
 */
#include "ErrorReport.h"

#include <optional>
#include <string>

#include "Json.h"
#include "backup_index/Backupproindex.h"
#include "localisation/messages/MessageLists.h"

namespace cli {
namespace {

void WriteError(std::optional<std::int32_t> code, std::string_view caption, std::string_view text, bool json,
                Console& console, std::string_view path = {}) {
    if (!json) {
        console.err << caption << ": ";
        if (!path.empty()) console.err << path << ": ";
        console.err << text << '\n';
        return;
    }
    // "code" is null for errors that carry no index code, such as a ZIP failure or a conversion
    // error.
    Json error = {{"code", code ? Json(*code) : Json(nullptr)}, {"caption", JsonText(caption)}, {"text", JsonText(text)}};
    if (!path.empty()) error["path"] = JsonText(path);
    WriteJson(console.out, {{"error", std::move(error)}});
}

}  // namespace

int ReportIndexError(std::int32_t code, std::string_view indexPath, bool json, Console& console) {
    using namespace localisation;
    const OpenErrorMessage* message = FindOpenErrorMessage(code);
    std::string caption, text;
    if (message != nullptr) {
        // Both caption and text get the index path through PrepareMessage, as the window's
        // messages do.
        caption = PrepareMessage(BuiltInMessage(MainWindowMessages(), message->caption), indexPath);
        text = PrepareMessage(BuiltInMessage(MainWindowMessages(), message->text), indexPath);
    } else {
        // The window shows nothing for such a code; the command line still says what happened.
        caption = std::string(BuiltInMessage(MainWindowMessages(), kMsgError));
        text = "Cannot read " + std::string(indexPath) + " (code " + std::to_string(code) + ").";
    }
    // The path is written separately only when the text does not already hold it, so it never
    // appears twice; the fallback "Cannot read X (code 7)." already names X, so no path is added.
    const bool named = text.find(indexPath) != std::string::npos;
    WriteError(code, caption, text, json, console, named ? std::string_view() : indexPath);
    return kExitIndexUnread;
}

int ReportErrorText(std::string_view text, bool json, Console& console) {
    WriteError(std::nullopt, localisation::BuiltInMessage(localisation::MainWindowMessages(), localisation::kMsgError),
               text, json, console);
    return kExitIndexUnread;
}

std::optional<int> ReadIndexOrReport(std::string_view path, bool json, Console& console,
                                     const std::function<std::int32_t()>& read) {
    std::int32_t code;
    try {
        code = read();
    } catch (const EConvertError& error) {
        // A conversion error thrown while reading becomes a plain error with no code, still with
        // kExitIndexUnread.
        return ReportErrorText(error.what(), json, console);
    }
    // Only code 0 counts as success; any other value is looked up as an open error.
    if (code != 0) return ReportIndexError(code, path, json, console);
    return std::nullopt;
}

int ReportError(std::string_view caption, std::string_view text, int status, bool json, Console& console) {
    WriteError(std::nullopt, caption, text, json, console);
    return status;
}

}  // namespace cli
