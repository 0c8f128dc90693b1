#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/LeftoverProbe.h"
#include "platform/WidePath_win32.h"

namespace platform {
namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// A leftover of a read-only source's copy must lose that attribute, or it could not go.
bool MakeDeletable(HANDLE file, DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
    FILE_BASIC_INFO basic{};
    const DWORD rest = attributes & ~FILE_ATTRIBUTE_READONLY;  // "normal" stands only alone
    basic.FileAttributes = rest ? rest : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}

}  // namespace

std::optional<std::uint64_t> ProbeLeftover(const std::string& path, bool remove) {
    // Shared with nobody: the open fails while a living run holds the file.
    const Handle file(CreateFileW(WidePath(path).c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (file.get() == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        return std::nullopt;
    }
    if (remove && !(MakeDeletable(file.get(), info.dwFileAttributes) && DeleteHeldTemporaryFileOnClose(file.get()))) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

void* CreateHeldTemporaryFile(const std::string& path) {
    // DELETE access lets the file take its name while it is still held.
    return CreateFileW(WidePath(path).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

bool RenameHeldTemporaryFile(void* handle, const std::string& target, bool replaceExisting) {
    // A full path: some systems take a plain or relative name as relative to
    // the current folder, not to the file's own.
    const std::wstring given = WidePath(target);
    const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return false;
    std::wstring name(needed, L'\0');
    name.resize(GetFullPathNameW(given.c_str(), needed, name.data(), nullptr));
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(WCHAR));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = replaceExisting ? TRUE : FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(WCHAR));
    std::copy(name.begin(), name.end(), rename->FileName);
    return SetFileInformationByHandle(handle, FileRenameInfo, rename, static_cast<DWORD>(buffer.size()));
}

bool DeleteHeldTemporaryFileOnClose(void* handle) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace platform
