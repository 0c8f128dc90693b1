/*
 * Splits an item's stored name into folder levels and a file name, refusing it at the first
 * problem found. Checks on the whole name come first: empty, NUL, mixed separators, a leading
 * separator, a drive letter. Each level is then checked as it is cut out. CanonicalItemPath and
 * ExtractedItemPath both go through Split, and the last two functions only rewrite separators of
 * item names and base folders.
 */
#include "restoration/zip/ItemName.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/Path.h"

namespace zip {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

// Windows opens a device for these names whatever extension follows.
bool IsReservedDeviceName(std::string_view level) {
    // Only the part before the first dot counts, with trailing spaces dropped: "nul .txt" gives
    // the stem "nul" and is refused.
    std::string_view stem = level.substr(0, level.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (EqualsIgnoringCase(stem, device)) return true;
    // Exactly one character must follow COM or LPT, so "COM10" (stem of five) is not refused.
    if (stem.size() == 4 && (EqualsIgnoringCase(stem.substr(0, 3), "COM") || EqualsIgnoringCase(stem.substr(0, 3), "LPT"))) {
        const auto digit = static_cast<unsigned char>(stem[3]);
        // "1" to "9", and the superscript digits of the ANSI code page, which Windows treats alike.
        return (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    }
    return false;
}

bool IsBadWindowsCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*';
}

NameProblem CheckLevel(std::string_view level, NameRules rules) {
    // Refused under both rules; Split never passes an empty or "." level, so the back() calls
    // below always have a character.
    if (level == "..") return NameProblem::ParentReference;
    if (rules != NameRules::Windows) return NameProblem::None;
    if (level.find(':') != std::string_view::npos) return NameProblem::StreamOrColon;
    if (std::any_of(level.begin(), level.end(), IsBadWindowsCharacter)) return NameProblem::BadCharacter;
    if (level.back() == '.' || level.back() == ' ') return NameProblem::TrailingDotOrSpace;
    if (IsReservedDeviceName(level)) return NameProblem::ReservedName;
    return NameProblem::None;
}

// Path is written only when the whole name passes, so a refused name leaves it untouched.
NameProblem Split(std::string_view name, NameRules rules, ItemPath& path) {
    if (name.empty()) return NameProblem::Empty;
    if (name.find('\0') != std::string_view::npos) return NameProblem::BadCharacter;
    if (name.find('/') != std::string_view::npos && name.find('\\') != std::string_view::npos)
        return NameProblem::MixedSeparators;
    if (IsSeparator(name.front())) return NameProblem::Absolute;
    // Checked under both rules, so "c:notes" is refused on POSIX too.
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return NameProblem::DriveLetter;

    std::vector<std::string> levels;
    std::string_view level;
    std::size_t start = 0;
    // The "<=" cuts one more, empty, level after a trailing separator: "Docs/" gives "Docs" then
    // "", leaving level empty and so marking a folder entry.
    while (start <= name.size()) {
        std::size_t stop = start;
        while (stop < name.size() && !IsSeparator(name[stop])) ++stop;
        level = name.substr(start, stop - start);
        if (!level.empty() && level != ".") {
            if (const NameProblem problem = CheckLevel(level, rules); problem != NameProblem::None) return problem;
            levels.emplace_back(level);
        }
        start = stop + 1;
    }
    // "Docs/" and "Docs/." name a folder, "./" the base itself; "." alone names nothing.
    const bool folderEntry = level.empty() || level == ".";
    // Levels are empty only when the last level cut was "" or ".", so folderEntry is then true.
    // "./" passes as the base itself, while "." or "./." is Empty.
    if (levels.empty() && !IsSeparator(name.back())) return NameProblem::Empty;
    // A non-empty last level was pushed, so levels cannot be empty here.
    if (!folderEntry) {
        path.file = std::move(levels.back());
        levels.pop_back();
    }
    path.folders = std::move(levels);
    return NameProblem::None;
}

}  // namespace

NameRules PlatformNameRules() { return platform::kPathSeparator == '\\' ? NameRules::Windows : NameRules::Posix; }

std::optional<ItemPath> CanonicalItemPath(std::string_view name, NameRules rules, NameProblem* problem) {
    ItemPath path;
    const NameProblem found = Split(name, rules, path);
    // Set to None on success as well.
    if (problem) *problem = found;
    if (found != NameProblem::None) return std::nullopt;
    return path;
}

std::optional<ItemPath> ExtractedItemPath(std::string_view name, NameRules rules, bool restorePath) {
    std::optional<ItemPath> path = CanonicalItemPath(name, rules);
    // A file keeps its name; a folder entry becomes the base itself, with no folders and no file.
    if (path && !restorePath) path->folders.clear();
    return path;
}

std::string NormalisedItemName(std::string_view fileName) {
    std::string name(fileName);
    // After this, such a name can no longer be refused as MixedSeparators.
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

std::string BaseDirectoryValue(std::string folder) {
    // "/tmp/" becomes "/tmp", "C:\" and "/" stay, and "a//" loses only one separator and becomes
    // "a/".
    if (folder.size() >= 2 && platform::EndsWithSeparator(folder) && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

}  // namespace zip
