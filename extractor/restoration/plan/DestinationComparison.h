// How the destination stands against the backup, item by item, by the same
// comparison the plan of a restoration makes: identical, newer or older on
// disk, different, missing on disk; and, when asked, the files in the
// restored folders that the backup does not hold. Reads, never writes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "restoration/plan/RestoreRequest.h"
#include "restoration/plan/TargetComparison.h"

struct ComparedFile {
    std::string name;    // as the log names the item
    std::string target;  // the file on disk
    TargetComparison state = TargetComparison::Missing;
    std::string note;    // why it is different when that is known (unreadable, a folder in the way)
};

struct DestinationComparison {
    std::vector<ComparedFile> files;  // in the order of the work
    // By TargetComparison: how many files are in each state.
    std::array<std::uint64_t, 5> counts{};
    // Files and folders in the restored folders that the backup does not hold.
    std::vector<std::string> extra;

    std::uint64_t Count(TargetComparison state) const { return counts[static_cast<std::size_t>(state)]; }
    bool AllIdentical() const { return Count(TargetComparison::Identical) == files.size() && extra.empty(); }
};

DestinationComparison CompareWithDestination(const RestoreRequest& request, bool listExtra);
