#include "platform/ConfinedFolder.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// What is at a file's target: nothing, or a plain file that may be replaced
// (its permissions in existingMode); false with error set for anything else.
bool CheckExisting(int folder, const std::string& name, std::optional<mode_t>& existingMode, TargetError& error) {
    existingMode.reset();
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return true;
    if (S_ISLNK(info.st_mode)) {
        error = TargetError::LinkInPath;
    } else if (S_ISDIR(info.st_mode)) {
        error = TargetError::CannotCreateFile;
    } else if (!S_ISREG(info.st_mode)) {
        error = TargetError::NotARegularFile;
    } else if (!(info.st_mode & S_IWUSR)) {
        // As on Windows, a file without write permission is read-only and stays.
        error = TargetError::CannotCreateFile;
    } else {
        existingMode = info.st_mode & 07777;
        return true;
    }
    return false;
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

std::optional<OutputFile> ConfinedFolder::CreateOutputFile(const std::string& name, TargetError& error,
                                                           bool knownAbsent) {
    error = TargetError::None;
    const auto unnamed = [&]() -> std::optional<OutputFile> {
        const int file = ::openat(handle_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file < 0) return std::nullopt;  // none here (file system or kernel): a temporary name
        return OutputFile(file, handle_, std::string(), name, path_ + name);
    };
    // A target the caller found absent is not looked up again: an unnamed
    // file never replaces what appeared since (naming it fails, and Place
    // looks then).
    if (knownAbsent && UnnamedFilesAllowed()) {
        if (auto file = unnamed()) return file;
    }
    std::optional<mode_t> existingMode;
    if (!CheckExisting(handle_, name, existingMode, error)) return std::nullopt;
    if (!existingMode && UnnamedFilesAllowed()) {
        if (auto file = unnamed()) return file;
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
      modeFromArchive_(other.modeFromArchive_),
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

// mktime takes the C library's time-zone lock and looks at the zone file on
// every call, which two writing threads feel on every small file. Items of a
// backup share few distinct times, so each thread remembers its last few
// conversions (the zone does not change during a run).
std::time_t LocalToUtc(const CalendarTime& t) {
    const std::uint64_t key = (std::uint64_t{t.year} << 40) | (std::uint64_t{t.month} << 32) |
                              (std::uint64_t{t.day} << 24) | (std::uint64_t{t.hour} << 16) |
                              (std::uint64_t{t.minute} << 8) | t.second;
    struct Remembered {
        std::uint64_t key = 0;  // 0 is no time: a key always holds a year
        std::time_t when = 0;
    };
    thread_local Remembered remembered[64];
    Remembered& slot = remembered[(key ^ (key >> 24) ^ (key >> 40)) % 64];
    if (slot.key == key) return slot.when;
    std::tm local{};
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    slot = {key, when};
    return when;
}

void SetLastWriteTime(int handle, const CalendarTime& lastWrite) {
    const std::time_t when = LocalToUtc(lastWrite);
    if (when == static_cast<std::time_t>(-1)) return;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
    ::futimens(handle, times);
}

// Names an unnamed file: through its descriptor where the kernel lets this
// process (it asks for the right to search any folder, which a privileged
// run has), otherwise through /proc, which costs a lookup of the path. Once
// refused, the descriptor is not tried again: the answer is the process's.
int LinkUnnamed(int file, int folder, const char* name) {
    static std::atomic<bool> descriptorRefused{false};
    if (!descriptorRefused.load(std::memory_order_relaxed)) {
        if (::linkat(file, "", folder, name, AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT && errno != EPERM) return -1;
        descriptorRefused.store(true, std::memory_order_relaxed);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    return ::linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW);
}

}  // namespace

bool OutputFile::Complete(const std::optional<CalendarTime>& lastWrite, const StoredAttributes& attributes) {
    modeFromArchive_ = attributes.unixMode.has_value();
    if (modeFromArchive_) ::fchmod(handle_, *attributes.unixMode & 0777);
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
    bool named = LinkUnnamed(handle_, folder_, name_.c_str()) == 0;
    int failure = errno;
    bool done = named;
    if (!named && failure == EEXIST) {
        named = placement == Placement::ReplaceExisting && ReplaceFromUnnamed();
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

// What appeared at the target since the file was begun is replaced only as
// a file found at the start would have been: a plain file that may be
// written, whose permissions stay unless the archive gives its own.
bool OutputFile::ReplaceFromUnnamed() {
    std::optional<mode_t> existingMode;
    TargetError refused = TargetError::None;
    if (!CheckExisting(folder_, name_, existingMode, refused)) {
        errno = EEXIST;
        return false;
    }
    if (existingMode && !modeFromArchive_) ::fchmod(handle_, *existingMode);
    const auto temporary = CreateUnderTemporaryName([&](const std::string& candidate) {
        if (LinkUnnamed(handle_, folder_, candidate.c_str()) != 0)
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
