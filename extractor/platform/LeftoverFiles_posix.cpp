#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileHandle.h"
#include "platform/LeftoverProbe.h"

namespace platform {
namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::optional<std::uint64_t> ProbeLeftover(const std::string& path, bool remove) {
    // O_NONBLOCK: a pipe under such a name must not stop the sweep.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!file.IsOpen() || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return std::nullopt;
    // A living writer holds its lock until the file has its target's name.
    // Where locks are not supported nothing can be told, and nothing is removed.
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return std::nullopt;
    if (remove) {
        // Only the file tested: the name could have been given to another since.
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !SameFile(opened, named)) return std::nullopt;
        if (::unlink(path.c_str()) != 0) return std::nullopt;
    }
    return static_cast<std::uint64_t>(opened.st_size);
}

bool HoldNewTemporaryFile(int fd) {
    // Waits for a sweep that tests the file at this moment; it holds it briefly.
    while (::flock(fd, LOCK_EX) != 0) {
        // Without locks (some network file systems) the file is written unheld;
        // the sweep then leaves every such file alone.
        if (errno != EINTR) return true;
    }
    // A sweep that took the lock first has removed the name, the file's only
    // link (it was created under a fresh name): the file is no one's.
    struct stat held {};
    return ::fstat(fd, &held) == 0 && held.st_nlink > 0;
}

}  // namespace platform
