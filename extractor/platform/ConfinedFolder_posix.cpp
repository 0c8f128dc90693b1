#include "platform/ConfinedFolder.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/LeftoverProbe.h"
#include "platform/TemporaryName.h"

namespace platform {
namespace {

// Creates every missing level of a folder path given by the caller (links
// followed: the caller chose this path).
bool MakeFolderLevels(const std::string& path) {
    for (std::size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1)) {
        const std::string level = path.substr(0, cut);
        if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

int OpenFolder(const char* path) { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

int OpenLevel(int parent, const std::string& name) {
    return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Why a name in a folder could not be opened or created as wanted.
TargetError Classify(int parent, const std::string& name, int openError, TargetError otherwise) {
    struct stat info {};
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) return TargetError::LinkInPath;
        if (!S_ISDIR(info.st_mode)) return TargetError::NotAFolder;
        return otherwise;
    }
    return openError == ENOENT ? TargetError::NoSuchFolder : otherwise;
}

// New files are made without a name unless the environment turns that off
// (EXTRACTOR_NO_UNNAMED_FILES set to anything but "" or "0": the temporary
// name is used, as where the file system has no unnamed files); naming one
// goes through /proc/self/fd, so without /proc there are none either.
bool UnnamedFilesAllowed() {
    const char* off = std::getenv("EXTRACTOR_NO_UNNAMED_FILES");
    if (off && *off && std::strcmp(off, "0") != 0) return false;
    static const bool procThere = ::access("/proc/self/fd", X_OK) == 0;
    return procThere;
}

}  // namespace

std::optional<ConfinedFolder> ConfinedFolder::Open(const std::string& base, const std::vector<std::string>& levels,
                                                   bool createMissing, TargetError& error) {
    error = TargetError::None;
    int handle = OpenFolder(base.empty() ? "." : base.c_str());
    if (handle < 0 && errno == ENOENT && createMissing) {
        if (!MakeFolderLevels(base)) {
            error = TargetError::CannotCreateFolder;
            return std::nullopt;
        }
        handle = OpenFolder(base.c_str());
    }
    if (handle < 0) {
        error = errno == ENOTDIR ? TargetError::NotAFolder : TargetError::NoSuchFolder;
        return std::nullopt;
    }
    std::string path = base;
    if (!path.empty() && path.back() != '/') path += '/';

    for (const std::string& level : levels) {
        int next = OpenLevel(handle, level);
        int openError = next < 0 ? errno : 0;
        if (next < 0 && openError == ENOENT && createMissing) {
            if (::mkdirat(handle, level.c_str(), 0777) != 0 && errno != EEXIST) {
                error = TargetError::CannotCreateFolder;
                ::close(handle);
                return std::nullopt;
            }
            next = OpenLevel(handle, level);
            openError = next < 0 ? errno : 0;
        }
        if (next < 0) {
            error = Classify(handle, level, openError, TargetError::CannotCreateFolder);
            ::close(handle);
            return std::nullopt;
        }
        ::close(handle);
        handle = next;
        path += level;
        path += '/';
    }
    return ConfinedFolder(handle, std::move(path));
}

ConfinedFolder::ConfinedFolder(ConfinedFolder&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), path_(std::move(other.path_)) {}

ConfinedFolder& ConfinedFolder::operator=(ConfinedFolder&& other) noexcept {
    if (this != &other) {
        if (handle_ >= 0) ::close(handle_);
        handle_ = std::exchange(other.handle_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

ConfinedFolder::~ConfinedFolder() {
    if (handle_ >= 0) ::close(handle_);
}

std::optional<OutputFile> ConfinedFolder::CreateOutputFile(const std::string& name, TargetError& error) {
    error = TargetError::None;
    struct stat info {};
    std::optional<mode_t> existingMode;
    if (::fstatat(handle_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) {
            error = TargetError::LinkInPath;
            return std::nullopt;
        }
        if (S_ISDIR(info.st_mode)) {
            error = TargetError::CannotCreateFile;
            return std::nullopt;
        }
        if (!S_ISREG(info.st_mode)) {
            error = TargetError::NotARegularFile;
            return std::nullopt;
        }
        // As on Windows, a file without write permission is read-only and stays.
        if (!(info.st_mode & S_IWUSR)) {
            error = TargetError::CannotCreateFile;
            return std::nullopt;
        }
        existingMode = info.st_mode & 07777;
    }
    if (!existingMode && UnnamedFilesAllowed()) {
        const int unnamed = ::openat(handle_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (unnamed >= 0) return OutputFile(unnamed, handle_, std::string(), name, path_ + name);
        // No unnamed files here (the file system or kernel has none): a temporary name.
    }
    int file = -1;
    const auto temporary = CreateUnderTemporaryName([&](const std::string& candidate) {
        // O_EXCL never opens what is there, link or not.
        file = ::openat(handle_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file < 0) return errno == EEXIST ? CreateOutcome::NameTaken : CreateOutcome::Failed;
        if (HoldNewTemporaryFile(file)) return CreateOutcome::Created;
        ::close(file);
        return CreateOutcome::NameTaken;
    });
    if (!temporary) {
        error = TargetError::CannotCreateFile;
        return std::nullopt;
    }
    // The replacement keeps the permissions of the file it replaces unless the archive gives its own.
    if (existingMode) ::fchmod(file, *existingMode);
    return OutputFile(file, handle_, *temporary, name, path_ + name);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : folder_(other.folder_),
      temporaryName_(std::move(other.temporaryName_)),
      name_(std::move(other.name_)),
      hold_(std::exchange(other.hold_, -1)),
      handle_(std::exchange(other.handle_, -1)),
      path_(std::move(other.path_)),
      completed_(std::exchange(other.completed_, false)) {}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(handle_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

namespace {

// Renames only when nothing is at the target. Where the file system cannot
// rename that way, a hard link does the same, also atomically.
bool RenameWithoutReplacing(int folder, const std::string& from, const std::string& to, bool& targetThere) {
    targetThere = false;
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) {
        targetThere = true;
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) {
        targetThere = errno == EEXIST;
        return false;
    }
    ::unlinkat(folder, from.c_str(), 0);
    return true;
}

void SetLastWriteTime(int handle, const CalendarTime& lastWrite) {
    std::tm local{};
    local.tm_year = lastWrite.year - 1900;
    local.tm_mon = lastWrite.month - 1;
    local.tm_mday = lastWrite.day;
    local.tm_hour = lastWrite.hour;
    local.tm_min = lastWrite.minute;
    local.tm_sec = lastWrite.second;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    if (when == static_cast<std::time_t>(-1)) return;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    ::futimens(handle, times);
}

}  // namespace

bool OutputFile::Complete(const std::optional<CalendarTime>& lastWrite, const StoredAttributes& attributes) {
    if (attributes.unixMode) ::fchmod(handle_, *attributes.unixMode & 0777);
    if (lastWrite) SetLastWriteTime(handle_, *lastWrite);
    if (Unnamed()) {
        // Its descriptor is all that keeps it: it is closed once the file has a name.
        completed_ = true;
        return true;
    }
    // A second descriptor keeps the lock on the file until it has its name, so
    // that no sweep of leftovers takes the closed file for a dead run's.
    hold_ = ::dup(handle_);
    completed_ = true;
    if (::close(std::exchange(handle_, -1)) == 0) return true;
    const int failure = errno;
    Discard();
    errno = failure;
    return false;
}

bool OutputFile::Place(Placement placement) {
    if (Unnamed()) return PlaceUnnamed(placement);
    bool renamed = false, done = false;
    if (placement == Placement::ReplaceExisting) {
        renamed = ::renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) == 0;
        done = renamed;
    } else {
        bool targetThere = false;
        renamed = RenameWithoutReplacing(folder_, temporaryName_, name_, targetThere);
        done = renamed || targetThere;
    }
    const int failure = errno;
    if (renamed) {
        CloseQuietly();
    } else {
        Discard();
    }
    errno = failure;
    return done;
}

// linkat fails rather than replace a name that appeared since the file was
// begun: then KeepExisting drops the new data, and ReplaceExisting takes
// the road of a file that replaces another (a temporary name, renamed over).
bool OutputFile::PlaceUnnamed(Placement placement) {
    const std::string self = "/proc/self/fd/" + std::to_string(handle_);
    bool named = ::linkat(AT_FDCWD, self.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    int failure = errno;
    bool done = named;
    if (!named && failure == EEXIST) {
        named = placement == Placement::ReplaceExisting && ReplaceFromUnnamed(self);
        done = named || placement == Placement::KeepExisting;
        failure = errno;
    }
    if (named && ::close(std::exchange(handle_, -1)) != 0) {
        // The data may not all be stored: the name given goes again.
        failure = errno;
        ::unlinkat(folder_, name_.c_str(), 0);
        done = false;
    }
    CloseQuietly();
    errno = failure;
    return done;
}

bool OutputFile::ReplaceFromUnnamed(const std::string& self) {
    const auto temporary = CreateUnderTemporaryName([&](const std::string& candidate) {
        if (::linkat(AT_FDCWD, self.c_str(), folder_, candidate.c_str(), AT_SYMLINK_FOLLOW) != 0)
            return errno == EEXIST ? CreateOutcome::NameTaken : CreateOutcome::Failed;
        if (HoldNewTemporaryFile(handle_)) return CreateOutcome::Created;
        return CreateOutcome::NameTaken;
    });
    if (!temporary) return false;
    if (::renameat(folder_, temporary->c_str(), folder_, name_.c_str()) == 0) return true;
    const int failure = errno;
    ::unlinkat(folder_, temporary->c_str(), 0);
    errno = failure;
    return false;
}

bool OutputFile::Finish(const std::optional<CalendarTime>& lastWrite, const StoredAttributes& attributes,
                        Placement placement) {
    return Complete(lastWrite, attributes) && Place(placement);
}

void OutputFile::Discard() {
    if (handle_ < 0 && !completed_) return;
    CloseQuietly();
    // An unnamed file goes with its descriptor.
    if (!temporaryName_.empty()) ::unlinkat(folder_, temporaryName_.c_str(), 0);
}

void OutputFile::CloseQuietly() {
    if (handle_ >= 0) ::close(handle_);
    if (hold_ >= 0) ::close(hold_);
    handle_ = hold_ = -1;
    completed_ = false;
}

}  // namespace platform
