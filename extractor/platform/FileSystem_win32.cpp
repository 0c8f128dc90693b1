/*
 * Answers the FileSystem.h questions with the Windows wide-character calls, after WidePath
 * converts each path. Every query goes through the attribute functions, so a missing or
 * unreachable path reads as None, false or nothing.
 */
#include "platform/FileSystem.h"

#include <windows.h>

#include "platform/WidePath_win32.h"

namespace platform {

EntryKind KindOf(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::None;
    // This test comes before the folder bit, so a reparse point on a folder reports as Link and
    // not as Folder.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Folder : EntryKind::File;
}

std::optional<EntryFacts> FactsOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    EntryFacts facts;
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // Joins the two 32-bit halves of the size: a high half of 1 and a low half of 5 give
        // 4294967301 bytes.
        facts.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    }
    SYSTEMTIME utc, local;
    // When either conversion fails, modified stays empty but the size is still returned.
    if (FileTimeToSystemTime(&data.ftLastWriteTime, &utc) && SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
        facts.modified = CalendarTime{local.wYear, local.wMonth, local.wDay, local.wHour,
                                      local.wMinute, local.wSecond, local.wMilliseconds};
    }
    return facts;
}

bool PathExists(const std::string& path) { return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolder(const std::string& path) { return CreateDirectoryW(WidePath(path).c_str(), nullptr) != 0; }

bool RemoveEmptyFolder(const std::string& path) { return RemoveDirectoryW(WidePath(path).c_str()) != 0; }

bool RemoveFile(const std::string& path) { return DeleteFileW(WidePath(path).c_str()) != 0; }

}  // namespace platform
