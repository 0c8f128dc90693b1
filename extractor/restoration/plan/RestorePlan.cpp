/*
 * Builds a RestorePlan in a fixed order. Simulated clearing and the missing destinations are
 * recorded in a PlannedTree first, so the folder-copy or ZIP planning that follows sees them as
 * missing or made. Then pending content checks run, the existing-files policy is applied, and the
 * write folders are gathered. Items keep only indices, and names and targets are rebuilt from the
 * archive, destinations or copies on demand.
 */
#include "restoration/plan/RestorePlan.h"

#include <algorithm>
#include <unordered_set>

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "restoration/plan/ContentChecks.h"
#include "restoration/plan/FolderClearing.h"
#include "restoration/plan/PlannedTree.h"
#include "restoration/zip/ItemExtractor.h"
#include "restoration/zip/ItemName.h"
#include "restoration/zip/TUnZipper.h"

namespace {

// Each destination that is not there is made before anything is written.
void PlanMadeDestinations(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan) {
    if (!request.makeDestinations) return;
    for (const std::string& folder : request.ChosenDestinations()) {
        // Only a destination that is missing is planned as made; a folder, or anything else in the
        // way, is left to DestinationProblem and the items.
        if (tree.StateOf(folder) != platform::TargetState::Missing) continue;
        tree.MadeFolder(folder);
        plan.madeFolders.push_back(folder);
    }
}

std::vector<std::string> WriteFoldersOf(const RestorePlan& plan) {
    std::vector<std::string> folders;
    std::unordered_set<std::string> seen;
    for (const PlannedItem& item : plan.items) {
        // Folder entries, failing items and items whose action LeavesTarget are passed over, so
        // the folders are only those where a file is really written.
        if (item.kind != PlannedKind::File || item.Fails() || LeavesTarget(plan.ActionOf(item))) continue;
        std::string folder = platform::FolderOf(plan.TargetOf(item));
        // seen removes duplicates while folders keeps the order of first appearance.
        if (seen.insert(folder).second) folders.push_back(std::move(folder));
    }
    return folders;
}

}  // namespace

std::string RestorePlan::NameOf(const PlannedItem& item) const {
    if (!archive) return PathsOf(item).source;
    return platform::WithPlatformSeparators(zip::NormalisedItemName(archive->GetItem(item.index).FileName()));
}

std::string RestorePlan::TargetOf(const PlannedItem& item) const {
    if (!archive) return PathsOf(item).target;
    const zip::ItemTarget target = ZipTargetOf(item);
    // Destinations end with the separator, so with folders {"a","b"} and file "f" a destination
    // "D/" gives "D/a/b/f".
    std::string path = (*destinations)[item.element];
    for (const std::string& level : target.folders) path += level + platform::kPathSeparator;
    return path + target.file;
}

zip::ItemTarget RestorePlan::ZipTargetOf(const PlannedItem& item) const {
    // Only items whose path the plan accepted are written or shown.
    std::optional<zip::ItemPath> path = archive->ItemPathOf(static_cast<int>(item.index));
    // An item whose path the archive refuses gets an empty target.
    if (!path) return {};
    return zip::ItemTarget{zip::BaseDirectoryValue((*destinations)[item.element]), std::move(path->folders),
                           std::move(path->file), !item.replaces};
}

void RestorePlan::SetFailure(PlannedItem& item, const std::string& reason) {
    const auto known = std::find(reasons.begin(), reasons.end(), reason);
    // reasons starts with an empty entry at index 0, so the first real reason gets 1 and Fails()
    // holds. With reasons {"", "x"}, "x" gets 1 again, and a new "y" gets 2 and is appended.
    item.failure = static_cast<std::uint32_t>(known - reasons.begin());
    if (known == reasons.end()) reasons.push_back(reason);
}

void RestorePlan::SetComparison(PlannedItem& item, ComparedTarget compared) {
    item.target = compared.state;
    // items.size() is the position the item takes once appended, so this must be called before the
    // item is pushed.
    if (compared.contentPending) pendingContent.push_back(static_cast<std::uint32_t>(items.size()));
    if (!compared.unreadable.empty()) unreadableTargets[item.index] = std::move(compared.unreadable);
}

TargetAction RestorePlan::ActionOf(const PlannedItem& item) const {
    // Folder entries and failing files always count as Write, whatever the policy.
    if (item.kind != PlannedKind::File || item.Fails()) return TargetAction::Write;
    return ActionFor(item.target, existing);
}

void ApplyExistingFiles(RestorePlan& plan, ExistingFiles policy) {
    plan.existing = policy;
    // Both tallies restart from zero, so a front end can apply another policy to the same plan.
    plan.total = {};
    plan.leftAlone = {};
    for (const PlannedItem& item : plan.items) {
        if (item.kind != PlannedKind::File) continue;
        switch (plan.ActionOf(item)) {
            case TargetAction::Same: ++plan.leftAlone.same; break;
            case TargetAction::Keep: ++plan.leftAlone.kept; break;
            case TargetAction::Skip: ++plan.leftAlone.skipped; break;
            // Every other action, including the Write of failing file items, counts toward the
            // work done and its bytes.
            default: ++plan.total.files; plan.total.bytes += item.size;
        }
    }
}

RestorePlan MakeRestorePlan(const RestoreRequest& request, bool simulateClearing) {
    RestorePlan plan;
    PlannedTree tree;
    if (request.clearFolders && simulateClearing) {
        // Clearing is recorded in the tree first, so everything planned afterwards sees the
        // cleared entries as missing.
        for (const std::string& folder : FoldersCleared(request)) PlanClearing(folder, tree, plan.deletions);
    }
    PlanMadeDestinations(request, tree, plan);
    if (IsFolderCopy(request.archivePath)) {
        PlanFolderCopy(request, tree, plan);
    } else {
        PlanZipArchive(request, tree, plan);
    }
    // Content checks settle before the policy is applied, because an action depends on whether a
    // target is really identical.
    CheckPendingContent(plan);
    ApplyExistingFiles(plan, request.existingFiles);
    // The write folders depend on each item's action, so they are gathered only after the policy
    // is set.
    plan.writeFolders = WriteFoldersOf(plan);
    return plan;
}

std::optional<std::string> DestinationProblem(const RestoreRequest& request) {
    for (const std::string& folder : request.ChosenDestinations()) {
        // Without the trailing separator, a file in the way is seen as one.
        const std::string path = platform::WithoutTrailingSeparator(folder);
        // The path exists but is not a folder, so nothing can be written below it.
        if (platform::KindOf(path) != platform::EntryKind::None && !platform::IsFolder(path))
            return folder + ": exists and is not a folder";
    }
    return std::nullopt;
}

platform::LeftoverTally LeftoversIn(const RestorePlan& plan) {
    platform::LeftoverTally total;
    for (const std::string& folder : plan.writeFolders) {
        const platform::LeftoverTally found = platform::CountLeftovers(folder);
        total.files += found.files;
        total.bytes += found.bytes;
    }
    return total;
}

WorkAmount TotalOf(const std::vector<PlannedItem>& items) {
    WorkAmount total;
    for (const PlannedItem& item : items) {
        if (item.kind != PlannedKind::File) continue;
        // Failing and left-alone files are counted here too, unlike plan.total after
        // ApplyExistingFiles.
        ++total.files;
        total.bytes += item.size;
    }
    return total;
}
