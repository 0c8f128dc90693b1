/*
 * Counts the processors in the process's affinity mask on Linux, or else the machine's count,
 * never below 1.
 */
#include <sched.h>

#include <thread>

#include "platform/Processors.h"

namespace platform {

unsigned UsableProcessors() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency gives 0 when unknown.
    return count > 0 ? count : 1;
}

}  // namespace platform
