// Whether this test program runs as 32-bit code under user-mode emulation,
// where work of gigabytes takes many minutes (scripts/wine-run.sh says so in
// the environment).
#pragma once

#include <cstdlib>

namespace testsupport {

inline bool RunsEmulated() {
    const char* emulator = std::getenv("EXTRACTOR_EMULATED");
    return emulator != nullptr && *emulator != '\0';
}

}  // namespace testsupport
