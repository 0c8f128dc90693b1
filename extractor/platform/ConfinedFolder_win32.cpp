#include "platform/ConfinedFolder.h"

#include <windows.h>

#include <utility>

#include "platform/LeftoverProbe.h"
#include "platform/TemporaryName.h"
#include "platform/WidePath_win32.h"

namespace platform {
namespace {

constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Where the levels of a path that can be created begin: after "X:\" or
// "\\server\share\", and after a leading "\".
std::size_t FirstCreatableLevel(const std::string& path) {
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        std::size_t server = path.find('\\', 2);
        if (server == std::string::npos) return path.size();
        std::size_t share = path.find('\\', server + 1);
        return share == std::string::npos ? path.size() : share + 1;
    }
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
    return path.size() >= 1 && path[0] == '\\' ? 1 : 0;
}

// Creates every missing level of a folder path given by the caller.
bool MakeFolderLevels(const std::string& path) {
    for (std::size_t cut = path.find('\\', FirstCreatableLevel(path)); cut != std::string::npos;
         cut = path.find('\\', cut + 1)) {
        const std::string level = path.substr(0, cut);
        if (!CreateDirectoryW(WidePath(level).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return CreateDirectoryW(WidePath(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

std::optional<ConfinedFolder> ConfinedFolder::Open(const std::string& base, const std::vector<std::string>& levels,
                                                   bool createMissing, TargetError& error) {
    error = TargetError::None;
    if (!base.empty()) {
        DWORD attributes = GetFileAttributesW(WidePath(base).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES && IsMissing(GetLastError()) && createMissing) {
            if (!MakeFolderLevels(base)) {
                error = TargetError::CannotCreateFolder;
                return std::nullopt;
            }
            attributes = GetFileAttributesW(WidePath(base).c_str());
        }
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            error = TargetError::NoSuchFolder;
            return std::nullopt;
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            error = TargetError::NotAFolder;
            return std::nullopt;
        }
    }
    std::string path = base;
    if (!path.empty() && path.back() != '\\') path += '\\';

    // Each level is checked before it is used; a reparse point (symbolic
    // link, junction, mount point) below the base is never entered.
    for (const std::string& level : levels) {
        path += level;
        DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (!IsMissing(GetLastError()) || !createMissing) {
                error = TargetError::NoSuchFolder;
                return std::nullopt;
            }
            if (!CreateDirectoryW(WidePath(path).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
                error = TargetError::CannotCreateFolder;
                return std::nullopt;
            }
            attributes = GetFileAttributesW(WidePath(path).c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES) {
                error = TargetError::CannotCreateFolder;
                return std::nullopt;
            }
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            error = TargetError::LinkInPath;
            return std::nullopt;
        }
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            error = TargetError::NotAFolder;
            return std::nullopt;
        }
        path += '\\';
    }
    return ConfinedFolder(std::move(path));
}

ConfinedFolder::ConfinedFolder(ConfinedFolder&& other) noexcept : path_(std::move(other.path_)) {}

ConfinedFolder& ConfinedFolder::operator=(ConfinedFolder&& other) noexcept {
    path_ = std::move(other.path_);
    return *this;
}

ConfinedFolder::~ConfinedFolder() = default;

namespace {

bool IsNameTaken(DWORD failure) { return failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS; }

// Whether what is at path (if anything) may be replaced by a restored file;
// error says why not.
bool MayReplace(const std::string& path, TargetError& error) {
    const DWORD existing = GetFileAttributesW(WidePath(path).c_str());
    if (existing == INVALID_FILE_ATTRIBUTES) return true;
    if (existing & FILE_ATTRIBUTE_REPARSE_POINT) {
        error = TargetError::LinkInPath;
        return false;
    }
    // The system refuses to replace a read-only file, except under emulators that
    // run with a privileged user's rights; make the rule hold everywhere.
    if (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
        error = TargetError::CannotCreateFile;
        return false;
    }
    return true;
}

}  // namespace

// A target the caller found absent is not looked up now: the rename that
// names the file refuses a name that appeared meanwhile, and Place looks then.
std::optional<OutputFile> ConfinedFolder::CreateOutputFile(const std::string& name, TargetError& error,
                                                           bool knownAbsent) {
    error = TargetError::None;
    std::string path = path_ + name;
    if (!knownAbsent && !MayReplace(path, error)) return std::nullopt;
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string temporaryPath;
    const auto temporary = CreateUnderTemporaryName([&](const std::string& candidate) {
        temporaryPath = path_ + candidate;
        handle = CreateHeldTemporaryFile(temporaryPath);
        if (handle != INVALID_HANDLE_VALUE) return CreateOutcome::Created;
        const DWORD failure = GetLastError();
        return failure == ERROR_FILE_EXISTS || failure == ERROR_ALREADY_EXISTS ? CreateOutcome::NameTaken
                                                                                : CreateOutcome::Failed;
    });
    if (!temporary) {
        error = TargetError::CannotCreateFile;
        return std::nullopt;
    }
    OutputFile file(handle, std::move(temporaryPath), std::move(path));
    file.targetChecked_ = !knownAbsent;
    return file;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : temporaryPath_(std::move(other.temporaryPath_)),
      dosAttributes_(other.dosAttributes_),
      targetChecked_(other.targetChecked_),
      handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)),
      path_(std::move(other.path_)),
      completed_(std::exchange(other.completed_, false)) {}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(size < (1u << 30) ? size : (1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

bool OutputFile::Complete(const std::optional<CalendarTime>& lastWrite, const StoredAttributes& attributes) {
    if (lastWrite) {
        SYSTEMTIME local{};
        local.wYear = static_cast<WORD>(lastWrite->year);
        local.wMonth = static_cast<WORD>(lastWrite->month);
        local.wDay = static_cast<WORD>(lastWrite->day);
        local.wHour = static_cast<WORD>(lastWrite->hour);
        local.wMinute = static_cast<WORD>(lastWrite->minute);
        local.wSecond = static_cast<WORD>(lastWrite->second);
        FILETIME localTime{}, utc{};
        if (SystemTimeToFileTime(&local, &localTime) && LocalFileTimeToFileTime(&localTime, &utc))
            SetFileTime(handle_, nullptr, nullptr, &utc);
    }
    // The handle stays open: it is the hold, and the rename goes through it.
    dosAttributes_ = attributes.dosAttributes;
    completed_ = true;
    return true;
}

bool OutputFile::Place(Placement placement) {
    // Renamed while still held, so that no sweep of leftovers takes it for a dead run's.
    HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    completed_ = false;
    const bool replace = placement == Placement::ReplaceExisting;
    bool renamed = RenameHeldTemporaryFile(handle, path_, replace && targetChecked_);
    if (!renamed && replace && !targetChecked_ && IsNameTaken(GetLastError())) {
        // Something appeared at a target found absent: replaced only as a file found then would have been.
        TargetError refused = TargetError::None;
        renamed = MayReplace(path_, refused) && RenameHeldTemporaryFile(handle, path_, true);
        if (!renamed && refused != TargetError::None) SetLastError(ERROR_ACCESS_DENIED);
    }
    if (!renamed) {
        const DWORD failure = GetLastError();
        DeleteHeldTemporaryFileOnClose(handle);
        ::CloseHandle(handle);
        SetLastError(failure);
        // Kept what was there, as asked; anything else (a locked target) is a failure.
        return placement == Placement::KeepExisting && IsNameTaken(failure);
    }
    ::CloseHandle(handle);
    // Attributes last (the hidden one of the temporary file goes): a read-only
    // temporary file could not have been deleted above.
    const DWORD wanted = dosAttributes_ & kKeptAttributes;
    SetFileAttributesW(WidePath(path_).c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL);
    return true;
}

bool OutputFile::Finish(const std::optional<CalendarTime>& lastWrite, const StoredAttributes& attributes,
                        Placement placement) {
    return Complete(lastWrite, attributes) && Place(placement);
}

void OutputFile::Discard() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    const bool deleted = DeleteHeldTemporaryFileOnClose(handle_);
    CloseQuietly();
    if (!deleted) DeleteFileW(WidePath(temporaryPath_).c_str());
}

void OutputFile::CloseQuietly() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    completed_ = false;
}

}  // namespace platform
