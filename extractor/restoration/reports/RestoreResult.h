// How a restoration (or a check of a backup) ended: the worker's result and
// its thread's exit code.
#pragma once

#include <cstdint>

enum TRestoreResult : std::uint32_t {
    rrCompleted = 0,               // ran to its end, whether or not some files failed
    rrCancelledWhileClearing = 1,  // stopped after clearing; nothing was restored
    rrCancelledWhileCopying = 2,   // stopped while a folder backup was copied
    rrAborted = 3,                 // the ZIP extraction was aborted by a cancel
    rrError = 4,                   // the ZIP extraction ended with an error
};

// Any of the cancelled ends.
constexpr bool WasCancelled(TRestoreResult result) {
    return result == rrCancelledWhileClearing || result == rrCancelledWhileCopying || result == rrAborted;
}
