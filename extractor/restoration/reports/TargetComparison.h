// How a file on disk compares with the backup's copy of it: the plan's
// comparison, and what a comparison with the destination reports.
#pragma once

#include <cstdint>

enum class TargetComparison : std::uint8_t {
    Missing,      // nothing at the target: the file is new
    Identical,    // same size and content, same time within two seconds
    OlderOnDisk,  // the file on disk was changed before the backup's copy
    NewerOnDisk,  // the file on disk was changed after the backup's copy
    Different,    // another size or content, and no time that says which is newer
};
