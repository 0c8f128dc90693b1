// How many processors this process may run on: its affinity, not the machine's
// count, so that a run confined to one processor (taskset) works as on one.
#pragma once

namespace platform {

// At least 1.
unsigned UsableProcessors();

}  // namespace platform
