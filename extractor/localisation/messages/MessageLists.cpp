/*
 * Keeps the built-in English message lists of the main window and the index-selection dialog,
 * where a text's position is its message number. It also maps open-error codes to their text and
 * caption message numbers, an icon and an owner. Three substitution helpers complete it:
 * ExpandLineBreaks turns "\n" escapes into line breaks, FillNumbered fills %1 to %9, and FillPath
 * fills each %s.
 */
#include "localisation/messages/MessageLists.h"

#include <algorithm>
#include <array>

namespace localisation {
namespace {

// An entry's index is its number, the N in the key "StrN" that MessageListLines writes. A "\\n" in
// the source is a literal backslash and n, which ExpandLineBreaks later turns into a line break.
constexpr std::array<std::string_view, 77> kMainWindow = {
    "Error",
    "File not open for reading",
    "Error reading %s. File is possibly broken.",
    "Read error",
    "%s is either wrong or corruted file.",
    "Wrong file format",
    "%s contains wrong field length record.\\nThis file is either broken or it is not Lumavex backup index "
    "file. It cannot be imported.",
    "Wrong data length",
    "Cannot open file %s for reading.",
    "Error importing file",
    "%s is not a Lumavex backup index file.",
    "Wrong file format",
    "It is a file from a newer version of Lumavex. Cannot read it with this version.",
    "Wrong file version",
    "Archive index file does not exist.",
    "No appropriate archive files or folders found for %s.",
    "No data to restore",
    "There are no files or folders in the archive container denoted in %s.",
    "Cannot create unzipper instance.",
    "Unknown",
    "No archive index files found in the root folder and first level subfolders. Try to open it manually.",
    "No archive indexes",
    "Select folder to restore to...",
    "This folder is not a part of the file system.",
    "Invalid folder",
    "Thread termination control event does not exist.",
    "Cannot create archive restoration thread.",
    "Operation canceled by user.",
    "Operation completed successfully.",
    "Operation completed. There were errors.",
    "Operation aborted due to error.",
    " -- FAILED!",
    "Lumavex backup index files",
    "All files",
    "Files: %1 of %2",
    "Data: %1 of %2",
    "%1/s, %2 left",
    "Failed: %1",
    "Restored %1 files (%2) to %3; failed: %4; time: %5.",
    "%1: %2",
    "Verified: all %1 files are intact.",
    "Verified: %1 of %2 files are damaged.",
    "The archive's directory is missing or damaged: its items were read from their own headers. "
    "Every intact item will be restored; each lost item will be named in the log.",
    "Text files",
    "Cannot write the log to %s.",
    "Verifying the backup...",
    "damaged data (CRC mismatch)",
    "damaged data",
    "reading the archive failed",
    "encrypted",
    "a compression method that cannot be read",
    "refused: the name leaves the destination folder",
    "a folder stands where the file goes",
    "the file there is read-only",
    "the target folder does not exist",
    "cannot copy the file",
    "writing failed: ",
    "cannot create the file: ",
    "Check stopped: %1 of %2 files checked, %3 damaged.",
    "%1 of %2 files, %3",
    "%1 of %2 files match",
    "Searching...",
    "Cannot search for this: %1",
    "Restored %1 of %2 files (%3) to %4; failed: %5; time: %6.",
    "%1 files in the destination are newer than their copies in the backup (for example %2, changed %3). Replace them with the older copies?",
    "A file in the destination is newer than its copy in the backup (%2, changed %3). Replace it with the older copy?",
    "Newer files in the destination",
    "Replace",
    "Keep newer files",
    "Cancel",
    "Comparing with the destination...",
    "Compared with the destination: %1 identical, %2 newer on disk, %3 older on disk, %4 different, %5 missing on disk.",
    "%1: %2",
    "newer on disk",
    "older on disk",
    "different",
    "missing on disk",
};

// These are numbered 0 upward, like the main list, and are read through IndexSelectionMessages.
constexpr std::array<std::string_view, 7> kIndexSelection = {
    "  Archive name: ",
    "There are several archive index files found during the scan of the current folder and its first "
    "subfolders. Please select one of them.",
    "Archive index files found in the current folder and its first subfolders",
    "There are several indexes among the files you have dropped. Please select which one you want to work "
    "with.",
    "Available archive index files",
    "Unknown",
    "  Last update: ",
};

using enum MessageIcon;
constexpr MessageOwner kWindow = MessageOwner::Window;
constexpr MessageOwner kNone = MessageOwner::None;

// Codes -1 to -7 match the binary reader's IndexReadResult values. Each entry holds the code, the
// message number of the text and of the caption, the icon, and whether the message box is owned by
// the window.
constexpr std::array<OpenErrorMessage, 11> kOpenErrors = {{
    {-1, kMsgFileNotOpenForReading, kMsgError, Warning, kWindow},
    {-2, kMsgErrorReading, kMsgReadError, Warning, kWindow},
    {-3, kMsgWrongOrCorruptedFile, kMsgWrongFileFormat, Warning, kNone},
    {-4, kMsgWrongFieldLength, kMsgWrongDataLength, Warning, kNone},
    {-5, kMsgCannotOpenFile, kMsgErrorImportingFile, Warning, kNone},
    {-6, kMsgNotAnIndexFile, kMsgWrongFileFormat2, Information, kNone},
    {-7, kMsgNewerVersion, kMsgWrongFileVersion, Information, kNone},
    {-101, kMsgIndexFileDoesNotExist, kMsgError, Warning, kWindow},
    {-102, kMsgNoArchiveFound, kMsgNoDataToRestore, Warning, kWindow},
    {-103, kMsgArchiveIsEmpty, kMsgNoDataToRestore, Warning, kWindow},
    {-104, kMsgCannotCreateUnzipper, kMsgError, Warning, kWindow},
}};

}  // namespace

std::span<const std::string_view> MainWindowMessages() { return kMainWindow; }
std::span<const std::string_view> IndexSelectionMessages() { return kIndexSelection; }

std::string_view BuiltInMessage(std::span<const std::string_view> list, int number) {
    // Negative numbers and numbers past the end give an empty view, not an error.
    if (number < 0 || static_cast<std::size_t>(number) >= list.size()) return {};
    return list[static_cast<std::size_t>(number)];
}

std::span<const OpenErrorMessage> OpenErrorMessages() { return kOpenErrors; }

const OpenErrorMessage* FindOpenErrorMessage(std::int32_t code) {
    // This is a linear search that returns the first entry with the code. A code that is not in
    // the table gives nullptr.
    const auto* found = std::find_if(kOpenErrors.begin(), kOpenErrors.end(),
                                     [code](const OpenErrorMessage& entry) { return entry.code == code; });
    return found == kOpenErrors.end() ? nullptr : found;
}

std::string ExpandLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the pair of a backslash followed by 'n' is replaced. A lone backslash, including a
        // trailing one, is copied as it is. For example, "a\\nb" becomes "a", a newline and "b".
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string FillNumbered(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // The cast value is only used after next has been checked to lie in '1' to '9'. For other
        // characters it may wrap to a large number, but it is then ignored.
        const auto number = static_cast<std::size_t>(next - '1');
        // A placeholder is replaced only when an argument exists for it. For example, "Files: %1
        // of %2" with {"3", "10"} gives "Files: 3 of 10". With only {"3"}, the "%2" stays as it
        // is, and "%0" and "%%" are always copied unchanged.
        if (text[i] == '%' && next >= '1' && next <= '9' && number < arguments.size()) {
            result += *(arguments.begin() + number);
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string FillPath(std::string_view text, std::string_view path) {
    std::string result;
    result.reserve(text.size() + path.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every "%s" is replaced by the same path. For example, "Cannot open file %s for reading."
        // with "C:\a.idx" gives "Cannot open file C:\a.idx for reading."
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            result += path;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace localisation
