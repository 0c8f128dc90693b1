// The two sides of holding a temporary file, kept in one place per platform
// (LeftoverFiles_posix.cpp, LeftoverFiles_win32.cpp): the writers' hold on the
// file they write, and the sweep's test for a file nobody holds. Only for
// platform/'s own sources.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// When nobody holds the temporary file at path: its size, after removing it
// when told to. Nothing for a file that is held, no plain file, or that could
// not be removed.
std::optional<std::uint64_t> ProbeLeftover(const std::string& path, bool remove);

#ifdef _WIN32
// Creates the temporary file new at path, hidden, open for writing and held:
// shared with nobody, so that no sweep can delete it. INVALID_HANDLE_VALUE
// when it could not be created (the last error says why).
void* CreateHeldTemporaryFile(const std::string& path);
// Renames the held file to target (a path in the same folder) while it is
// still held, replacing a file there when told to. False on failure, with the
// last error set; the file is still held then.
bool RenameHeldTemporaryFile(void* handle, const std::string& target, bool replaceExisting);
// Deletes the held file when its handle is closed.
bool DeleteHeldTemporaryFileOnClose(void* handle);
#else
// Holds the file just created exclusively under a fresh name (a descriptor of
// it) on fd. False when a sweep removed the name before the hold took: the
// caller closes fd and tries another name.
bool HoldNewTemporaryFile(int fd);
#endif

}  // namespace platform
