// A file system that fills up, for POSIX tests: a function runs in a child
// process that sees a small tmpfs mounted on a folder, in a mount namespace of
// its own (and, unless root, a user namespace in which it is root), so that a
// write there fails for want of space (ENOSPC) as on a full disk.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// Runs body in the child with `bytes` of tmpfs on `folder` (which must exist)
// and hands back the text it returns: the test's findings, to be checked in
// the test's own process. Nothing when no file system could be mounted here;
// a child that ends otherwise than by returning gives "child ended abnormally".
std::optional<std::string> InSmallFileSystem(const std::string& folder, std::size_t bytes,
                                             const std::function<std::string()>& body);

}  // namespace testsupport
