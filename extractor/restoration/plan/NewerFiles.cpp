/*
 * NewerFilesIn counts the planned items that do not fail and whose file on disk is newer, and it
 * keeps the time and name of the newest one it can read. SettleNewerFiles asks about them only
 * when replacing and a callback is set. An empty answer ends the run.
 */
#include "restoration/plan/NewerFiles.h"

#include "platform/FileSystem.h"

std::optional<NewerFilesFound> NewerFilesIn(const RestorePlan& plan) {
    NewerFilesFound found;
    const PlannedItem* newest = nullptr;
    std::int64_t newestSeconds = 0;
    for (const PlannedItem& item : plan.items) {
        if (item.Fails() || item.target != TargetComparison::NewerOnDisk) continue;
        ++found.count;
        const auto facts = platform::FactsOf(plan.TargetOf(item));
        // Such an item still counts, even when its file's time cannot be read.
        if (!facts || !facts->modified) continue;
        const std::int64_t seconds = SecondsOf(*facts->modified);
        // On equal times the item found first is kept.
        if (newest && seconds <= newestSeconds) continue;
        newest = &item;
        newestSeconds = seconds;
        found.newestTime = *facts->modified;
    }
    if (found.count == 0) return std::nullopt;
    // A ZIP item's name reads as a path below the destination; a folder
    // copy's name is its source, so the file on disk is named instead.
    if (newest) found.newestName = plan.archive ? plan.NameOf(*newest) : plan.TargetOf(*newest);
    return found;
}

bool SettleNewerFiles(const RestoreRequest& request, RestorePlan& plan) {
    if (!request.askAboutNewerFiles || plan.existing != ExistingFiles::Replace) return true;
    const auto found = NewerFilesIn(plan);
    if (!found) return true;
    const std::optional<ExistingFiles> answer = request.askAboutNewerFiles(*found);
    if (!answer) return false;
    // The plan is changed only when the answer differs from its current mode.
    if (*answer != plan.existing) ApplyExistingFiles(plan, *answer);
    return true;
}
