/*
 * Prints what an index file records, either as aligned label lines or as one JSON object. RunInfo
 * reads the index into a VUvivuzOvuDodid through ReadIndexOrReport, which hands back a status when
 * reading failed. Then WriteReadable or WriteIndexJson writes every field and the element list,
 * with its exclusions, on standard output. The readable form adds explanations: dates decoded to
 * calendar text with the raw number kept, yes/no flags, and meanings for the timestamp method and
 * compression.
 */
#include "InfoCommand.h"

#include <charconv>
#include <cmath>
#include <string>

#include "CalendarText.h"
#include "ErrorReport.h"
#include "Json.h"
#include "Readable.h"
#include "backup_index/Backupproindex.h"
#include "backup_index/DateTimeValue.h"

namespace cli {
namespace {

// std::to_chars without a precision writes the shortest text that reads back as the same double,
// so 45000.5 stays "45000.5" without padded digits.
std::string ShortestNumber(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string DateTimeText(double value) {
    // -1 is checked before decoding so that it reads as none recorded. Any other value
    // DecodeDateTime rejects is shown as not a date, and every case keeps its raw number in
    // brackets.
    if (value == -1.0) return "none recorded (-1)";
    const auto fields = DecodeDateTime(value);
    if (!fields) return "not a date (" + ShortestNumber(value) + ")";
    return CalendarText(*fields, ' ', true) + " (" + ShortestNumber(value) + ")";
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

std::string MethodText(std::int32_t method) {
    // Only 0 and 1 have a meaning here; any other code is described as acting as no time stamp.
    const char* meaning = method == 0   ? "appended to the base name"
                          : method == 1 ? "as a folder level"
                                        : "acts as no time stamp";
    return std::to_string(method) + " (" + meaning + ")";
}

void WriteReadable(const VUvivuzOvuDodid& index, std::string_view path, std::ostream& out) {
    auto line = [&](std::string_view label, const std::string& value) {
        // Labels are padded so that values start in one column. "index file" (10 characters) gets
        // its colon and 15 spaces, 26 characters in all. Every label must be at most 25 characters
        // for the subtraction to hold.
        out << label << ':' << std::string(25 - label.size(), ' ') << value << '\n';
    };
    line("index file", Readable(path));
    line("name", Readable(index.name));
    line("last_update", DateTimeText(index.last_update));
    line("include_mask", Readable(index.include_mask));
    line("exclude_mask", Readable(index.exclude_mask));
    line("apply_masks_to_folders", YesNo(index.apply_masks_to_folders));
    line("device", Readable(index.device));
    line("backup_folder", Readable(index.backup_folder));
    line("writing_speed", std::to_string(index.writing_speed));
    line("compression_level", std::to_string(index.compression_level));
    line("use_timestamps", YesNo(index.use_timestamps));
    line("timestamps_using_method", MethodText(index.timestamps_using_method));
    line("use_compression", YesNo(index.use_compression) + (index.use_compression ? " (ZIP archive)" : " (folder copy)"));
    line("version", std::to_string(index.version));
    line("elements", std::to_string(index.elements.size()));
    for (std::size_t i = 0; i < index.elements.size(); ++i) {
        const CBackupElement& element = index.elements[i];
        // Elements are numbered from 1, and excluded ones stay listed with a mark.
        out << "  " << i + 1 << ". " << Readable(element.name) << (element.is_excluded ? "  (excluded)" : "") << '\n';
        for (const auto& exclusion : element.exclusions) out << "       excludes " << Readable(exclusion) << '\n';
    }
}

void WriteIndexJson(const VUvivuzOvuDodid& index, std::ostream& out) {
    Json elements = Json::array();
    for (const CBackupElement& element : index.elements) {
        Json exclusions = Json::array();
        for (const auto& exclusion : element.exclusions) exclusions.push_back(JsonText(exclusion));
        elements.push_back({{"name", JsonText(element.name)},
                            {"is_excluded", element.is_excluded},
                            {"exclusions", std::move(exclusions)}});
    }
    // last_update goes through JsonDays, so a whole number such as -1 is written as an integer.
    WriteJson(out, {{"name", JsonText(index.name)},
                    {"last_update", JsonDays(index.last_update)},
                    {"include_mask", JsonText(index.include_mask)},
                    {"exclude_mask", JsonText(index.exclude_mask)},
                    {"apply_masks_to_folders", index.apply_masks_to_folders},
                    {"device", JsonText(index.device)},
                    {"backup_folder", JsonText(index.backup_folder)},
                    {"writing_speed", index.writing_speed},
                    {"compression_level", index.compression_level},
                    {"use_timestamps", index.use_timestamps},
                    {"timestamps_using_method", index.timestamps_using_method},
                    {"use_compression", index.use_compression},
                    {"version", index.version},
                    {"elements", std::move(elements)}});
}

}  // namespace

int RunInfo(const ParsedArguments& arguments, Console& console) {
    const std::string& path = arguments.Positionals().front();
    const bool json = arguments.Has("json");
    VUvivuzOvuDodid index;
    // The lambda does the import, so ReadIndexOrReport can report a failure as text or as JSON, as
    // --json asks; a returned status ends the command with that status.
    if (const auto failed = ReadIndexOrReport(path, json, console, [&] { return ImportIndexFile(index, path); })) {
        return *failed;
    }
    if (json) {
        WriteIndexJson(index, console.out);
    } else {
        WriteReadable(index, path, console.out);
    }
    return kExitOk;
}

}  // namespace cli
