// Temporary files that a run of the program left behind when it died (killed,
// crashed, the power lost) before it could put them in place or remove them.
//
// A writer holds every temporary file while it writes it, in a way the system
// lets go of when the process ends: on POSIX an exclusive lock on the open file
// (flock), on Windows the open file itself, which shares no deletion. So a file
// that bears the program's temporary name (TemporaryName.h, check digits
// included) and that nobody holds is a dead run's leftover; a file that a
// living run is writing, in this or another process, is never touched.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct LeftoverTally {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// The leftovers directly in the folder (a path ending with the separator, ""
// for the current folder), counted with their sizes; nothing is removed.
LeftoverTally CountLeftovers(const std::string& folder);

// Removes the leftovers directly in the folder; what was removed.
LeftoverTally RemoveLeftovers(const std::string& folder);

}  // namespace platform
