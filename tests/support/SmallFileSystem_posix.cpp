/*
 * Runs a test body against a small, full-able file system: a forked child takes a mount namespace
 * of its own (and a user namespace when not root), mounts a tmpfs of the requested size on the
 * folder, runs the body and writes its text back through a pipe. The parent reads the pipe until
 * end of file, reaps the child and turns its exit status into the result, where the exit status
 * kNoFileSystem means no mount was possible.
 */
#include "SmallFileSystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace testsupport {
namespace {

// The exit status the child uses when it cannot mount; the parent maps it to an empty result.
constexpr int kNoFileSystem = 77;

bool WriteProcFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// In the child: namespaces of its own and the tmpfs on the folder.
bool Mount(const std::string& folder, std::size_t bytes) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // As an unprivileged user, setgroups must be denied before gid_map can be written; each
        // map makes the caller root inside the new user namespace.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // Marking every mount private keeps the tmpfs from propagating back to the parent's namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace

std::optional<std::string> InSmallFileSystem(const std::string& folder, std::size_t bytes,
                                             const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    // Flushing stdio before the fork keeps buffered output from being written twice, once by each
    // process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return "no child process";
    if (child == 0) {
        ::close(channel[0]);
        // _exit skips the parent's atexit handlers and static destructors, which the child must
        // not run.
        if (!Mount(folder, bytes)) ::_exit(kNoFileSystem);
        const std::string findings = body();
        for (std::size_t written = 0; written < findings.size();) {
            const ssize_t n = ::write(channel[1], findings.data() + written, findings.size() - written);
            if (n <= 0) ::_exit(1);
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string findings;
    char buffer[4096];
    // Reads until end of file, which comes once the child exits and its write end closes; reads
    // interrupted by a signal are retried.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) {
            findings.append(buffer, static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(channel[0]);
    int status = 0;
    // waitpid is retried until it returns the child's status.
    while (::waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoFileSystem) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child ended abnormally";
    return findings;
}

}  // namespace testsupport
