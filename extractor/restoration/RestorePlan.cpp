/*
 * Builds a restoration plan. A PlannedTree is seeded with the folders the front end made, and
 * clearing of chosen folder elements is simulated when asked. The tree and plan then go to the
 * folder-copy or ZIP planner, chosen by the archive path. From the items that planner fills, the
 * file totals and the distinct folders files are written into are derived. LeftoversIn and TotalOf
 * only read a finished plan.
 */
#include "restoration/RestorePlan.h"

#include <unordered_set>

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "restoration/FolderClearing.h"
#include "restoration/PlannedTree.h"

namespace {

// For each chosen folder element whose destination exists now, records what clearing would delete
// in plan.deletions and in the tree, so the planners then see that destination as cleared.
void PlanClearingOfFolderElements(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan) {
    for (std::size_t i = 0; i < request.ElementCount(); ++i) {
        const std::string& name = (*request.elementNames)[i];
        // File elements are never cleared, nor elements left alone.
        if (!IsFolderElement(name) || !request.Chosen(i)) continue;
        const std::string folder = (*request.destinationFolders)[i] + name;
        // A destination that does not exist yet has nothing to clear.
        if (platform::KindOf(platform::WithoutTrailingSeparator(folder)) == platform::EntryKind::None) continue;
        PlanClearing(folder, tree, plan.deletions);
    }
}

// Each distinct folder of a file target, in first-seen order; failing items write nothing, so
// their folders are left out. Targets a/x, a/y, b/z give a, b.
std::vector<std::string> WriteFoldersOf(const std::vector<PlannedItem>& items) {
    std::vector<std::string> folders;
    std::unordered_set<std::string> seen;
    for (const PlannedItem& item : items) {
        if (item.kind != PlannedKind::File || item.Fails()) continue;
        std::string folder = platform::FolderOf(item.target);
        if (seen.insert(folder).second) folders.push_back(std::move(folder));
    }
    return folders;
}

}  // namespace

RestorePlan MakeRestorePlan(const RestoreRequest& request, bool simulateClearing,
                            const std::vector<std::string>& foldersMadeFirst) {
    RestorePlan plan;
    PlannedTree tree;
    // Seeded first, so both clearing and the planners treat these folders as existing.
    for (const std::string& folder : foldersMadeFirst) tree.MadeFolder(folder);
    if (request.clearFolders && simulateClearing) PlanClearingOfFolderElements(request, tree, plan);
    if (IsFolderCopy(request.archivePath)) {
        PlanFolderCopy(request, tree, plan);
    } else {
        PlanZipArchive(request, tree, plan);
    }
    // Derived only after the planner has filled the items.
    plan.total = TotalOf(plan.items);
    plan.writeFolders = WriteFoldersOf(plan.items);
    return plan;
}

// Adds up the files and bytes counted in each write folder.
platform::LeftoverTally LeftoversIn(const RestorePlan& plan) {
    platform::LeftoverTally total;
    for (const std::string& folder : plan.writeFolders) {
        const platform::LeftoverTally found = platform::CountLeftovers(folder);
        total.files += found.files;
        total.bytes += found.bytes;
    }
    return total;
}

// Failing files are counted too: only the kind is checked, not Fails. Two files of 10 and 5 bytes
// and a folder give 2 files, 15 bytes.
WorkAmount TotalOf(const std::vector<PlannedItem>& items) {
    WorkAmount total;
    for (const PlannedItem& item : items) {
        if (item.kind != PlannedKind::File) continue;
        ++total.files;
        total.bytes += item.size;
    }
    return total;
}
