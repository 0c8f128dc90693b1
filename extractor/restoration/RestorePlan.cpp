#include "restoration/RestorePlan.h"

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "restoration/FolderClearing.h"
#include "restoration/PlannedTree.h"

namespace {

void PlanClearingOfFolderElements(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan) {
    for (std::size_t i = 0; i < request.ElementCount(); ++i) {
        const std::string& name = (*request.elementNames)[i];
        if (!IsFolderElement(name)) continue;  // file elements are never cleared
        const std::string folder = (*request.destinationFolders)[i] + name;
        if (platform::KindOf(platform::WithoutTrailingSeparator(folder)) == platform::EntryKind::None) continue;
        PlanClearing(folder, tree, plan.deletions);
    }
}

}  // namespace

RestorePlan MakeRestorePlan(const RestoreRequest& request, bool simulateClearing,
                            const std::vector<std::string>& foldersMadeFirst) {
    RestorePlan plan;
    PlannedTree tree;
    for (const std::string& folder : foldersMadeFirst) tree.MadeFolder(folder);
    if (request.clearFolders && simulateClearing) PlanClearingOfFolderElements(request, tree, plan);
    if (IsFolderCopy(request.archivePath)) {
        PlanFolderCopy(request, tree, plan);
    } else {
        PlanZipArchive(request, tree, plan);
    }
    plan.total = TotalOf(plan.items);
    return plan;
}

WorkAmount TotalOf(const std::vector<PlannedItem>& items) {
    WorkAmount total;
    for (const PlannedItem& item : items) {
        if (item.kind != PlannedKind::File) continue;
        ++total.files;
        total.bytes += item.size;
    }
    return total;
}
