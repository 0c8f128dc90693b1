// What the engine tells a front end while it restores or verifies a backup,
// in its own terms: the plan's totals, each item begun with its size, each
// failure with its reason, and the end with its result. A sink receives them
// on the worker's thread and must return without waiting for anyone.
#pragma once

#include <cstdint>
#include <array>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/CalendarTime.h"
#include "restoration/reports/RestoreResult.h"
#include "restoration/reports/TargetComparison.h"

// Counts of files and bytes.
struct WorkAmount {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
};

// Files already at their targets that a restoration leaves as they are.
struct LeftAlone {
    std::uint64_t same = 0;     // identical to the backup's copy
    std::uint64_t kept = 0;     // newer on disk, kept by the policy
    std::uint64_t skipped = 0;  // existing, skipped by the policy
};

// Files on disk newer than their copies in the backup: how many, and the
// newest of them with its time.
struct NewerFilesFound {
    std::uint64_t count = 0;
    std::string newestName;  // as the log names items
    CalendarTime newestTime;
};

// Sent once, before the first item: how much the run will go through.
struct WorkPlanned {
    WorkAmount total;
    LeftAlone leftAlone;
};

// Before an item is restored or checked: its name as the log shows it (a
// folder copy's source path, or a ZIP item's name below its destination) and
// its size (0 for a folder entry).
struct ItemBegun {
    std::string name;
    std::uint64_t size = 0;
    bool isFolder = false;
};

// After an item begun failed: the name as in its ItemBegun, and why, in plain
// words. Usually the item last begun; a run that writes several items at once
// names a failure in the order of the items, after later ones have begun. A
// file's size is its ItemBegun's, whose bytes were not restored.
struct ItemFailed {
    std::string name;
    std::string reason;
    std::uint64_t size = 0;
    bool isFile = false;
};

// A file begun before the one in hand that a cancel stopped: it was not
// restored, and it did not fail. Only a run that copies several files at once
// sends it, before its WorkFinished; the file in hand of a stopped run is
// known without it.
struct ItemStopped {
    std::string name;
    std::uint64_t size = 0;
};
// Before the first item: how many temporary files that dead runs of the
// program had left in the folders written to were removed.
struct LeftoversRemoved {
    std::uint64_t files = 0;
};

// Exactly once, as the worker's last report. reason says why an rrError run
// ended, when that is known.
struct WorkFinished {
    TRestoreResult result = rrCompleted;
    std::string reason;
};

// A comparison with the destination, before its WorkFinished: how many files
// are in each state (by TargetComparison) and each file that is not identical.
struct DestinationCompared {
    std::array<std::uint64_t, 5> counts{};
    std::vector<std::pair<std::string, TargetComparison>> differing;
};

using RestoreReport = std::variant<WorkPlanned, LeftoversRemoved, ItemBegun, ItemFailed, ItemStopped,
                                   DestinationCompared, WorkFinished>;

class IRestoreSink {
public:
    virtual ~IRestoreSink() = default;
    // Called on the worker's thread, in the order of the work.
    virtual void Report(RestoreReport report) = 0;
};
