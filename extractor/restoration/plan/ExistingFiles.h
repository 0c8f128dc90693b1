// What a restoration does with a file that is already at an item's target:
// how the file on disk stands against the backup's copy, and the user's
// policy for the files that are not identical. Identical files are left
// alone under every policy.
#pragma once

#include <cstdint>

#include "restoration/reports/TargetComparison.h"

enum class ExistingFiles : std::uint8_t {
    Replace,    // every file that is not identical is replaced
    KeepNewer,  // a file newer on disk than the backup's copy stays
    Skip,       // no existing file is touched
};

// What the restoration does at one target.
enum class TargetAction : std::uint8_t {
    Write,    // a new file
    Replace,  // the file there is replaced
    Same,     // identical: left alone
    Keep,     // newer on disk, kept by the policy
    Skip,     // existing, left alone by the policy
};

constexpr TargetAction ActionFor(TargetComparison state, ExistingFiles policy) {
    switch (state) {
        case TargetComparison::Missing: return TargetAction::Write;
        case TargetComparison::Identical: return TargetAction::Same;
        case TargetComparison::NewerOnDisk:
            if (policy == ExistingFiles::KeepNewer) return TargetAction::Keep;
            break;
        default: break;
    }
    return policy == ExistingFiles::Skip ? TargetAction::Skip : TargetAction::Replace;
}

constexpr bool LeavesTarget(TargetAction action) {
    return action == TargetAction::Same || action == TargetAction::Keep || action == TargetAction::Skip;
}
