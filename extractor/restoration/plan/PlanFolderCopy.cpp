// Planning the restoration of a folder copy: its one walk, in the order the
// worker copies (each folder's entries as listed, a folder before its content).
#include <utility>

#include "platform/FileSystem.h"
#include "platform/FolderEntries.h"
#include "platform/Path.h"
#include "restoration/listing/ArchiveListing.h"
#include "restoration/reports/FailureReasons.h"
#include "restoration/plan/PlannedTree.h"
#include "restoration/plan/RestorePlan.h"

namespace {

using platform::kPathSeparator;
using platform::TargetState;

// Why a folder's target can neither be used nor made; nothing when it can.
std::string FolderTargetProblem(const std::string& target, PlannedTree& tree, bool& makes) {
    makes = false;
    if (tree.StateOf(target, true) == TargetState::Folder) return {};
    const TargetState own = tree.StateOf(target);
    if (own == TargetState::Missing) {
        const std::string parent = platform::FolderOf(platform::WithoutTrailingSeparator(target));
        if (tree.StateOf(parent, true) != TargetState::Folder) return kCannotCreateFolderReason;
        makes = true;
        tree.MadeFolder(target);
        return {};
    }
    if (own == TargetState::Link) return kLinkInsteadOfFolderReason;
    if (own == TargetState::Folder) return kCannotCreateFolderReason;
    return kFileInsteadOfFolderReason;
}

// Why a file cannot be copied to its target; nothing when it can.
std::string FileTargetProblem(const std::string& target, PlannedTree& tree) {
    switch (tree.StateOf(target, true)) {
        case TargetState::Missing: {
            const std::string parent = platform::FolderOf(target);
            return tree.StateOf(parent, true) == TargetState::Folder ? std::string() : kNoTargetFolderReason;
        }
        case TargetState::ReplaceableFile: return {};
        case TargetState::ReadOnlyFile: return kReadOnlyTargetReason;
        case TargetState::Folder: return kFolderInsteadOfFileReason;
        default: return kNotAFileReason;
    }
}

// The walk, for a restoration (targets checked and recorded in tree) or for
// reading the data alone (no targets). With a selection, only the items it
// takes and the folders on their way are planned; path is an item's path as
// the selection names it.
struct FolderCopyWalk {
    PlannedTree* tree = nullptr;
    RestorePlan& plan;
    const ItemSelection* selection = nullptr;

    PlannedItem Item(PlannedKind kind, const std::string& source, const std::string& target) {
        PlannedItem item;
        item.kind = kind;
        item.index = static_cast<std::uint32_t>(plan.copies.size());
        plan.copies.push_back({source, target});
        return item;
    }

    void File(const std::string& source, const std::string& target, const std::string& path) {
        if (selection && !selection->TakesFile(path)) return;
        PlannedItem item = Item(PlannedKind::File, source, target);
        const auto facts = platform::FactsOf(source);
        if (facts) item.size = facts->size;
        if (tree) {
            const TargetState state = tree->StateOf(target);
            item.replaces = state != TargetState::Missing;
            const std::string problem = FileTargetProblem(target, *tree);
            if (problem.empty() && state == TargetState::ReplaceableFile) {
                const BackupCopy copy{item.size, facts ? facts->modified : std::nullopt, std::nullopt, source};
                plan.SetComparison(item, CompareTarget(target, copy, true));
            }
            if (problem.empty()) tree->WroteFile(target);
            else plan.SetFailure(item, problem);
        }
        plan.items.push_back(item);
    }

    void Folder(const std::string& source, const std::string& target, const std::string& path) {
        const auto take = selection ? selection->TakesFolder(path) : ItemSelection::Take::All;
        if (take == ItemSelection::Take::None) return;
        // Below a folder taken whole, everything is: no more asking.
        const ItemSelection* const above = std::exchange(selection, take == ItemSelection::Take::All ? nullptr : selection);
        const std::size_t index = plan.items.size();
        PlannedItem folder = Item(PlannedKind::Folder, source, target);
        if (tree) {
            const std::string problem = FolderTargetProblem(target, *tree, folder.makesFolder);
            if (!problem.empty()) plan.SetFailure(folder, problem);
        }
        const bool visit = !folder.Fails();
        plan.items.push_back(folder);
        if (visit) Content(source, target, path, index);
        plan.items[index].contentEnd = static_cast<std::uint32_t>(plan.items.size());
        selection = above;
        if (take == ItemSelection::Take::Some) DropIfNothingTaken(index);
    }

    void Content(const std::string& source, const std::string& target, const std::string& path, std::size_t index) {
        bool opened = true;
        const auto entries = platform::FindEntries(source + "*.*", &opened);
        // Nothing below a folder that cannot be read is skipped in silence.
        if (!opened) plan.SetFailure(plan.items[index], kUnreadableFolderReason);
        for (const auto& entry : entries) {
            const std::string below = path + '/' + entry.name;
            if (entry.isFolder) {
                Folder(source + entry.name + kPathSeparator, target + entry.name + kPathSeparator, below);
            } else {
                File(source + entry.name, target + entry.name, below);
            }
        }
    }

    // A folder on the way to taken items, when none was taken below it, is
    // not planned: it would be made for nothing. One that failed stays.
    void DropIfNothingTaken(std::size_t index) {
        const PlannedItem& folder = plan.items[index];
        if (folder.Fails() || plan.items.size() != index + 1) return;
        if (tree && folder.makesFolder) tree->Removed(plan.copies[folder.index].target);
        plan.items.pop_back();
        plan.copies.pop_back();
    }

    void Element(const std::string& source, const std::string& target, const std::string& name) {
        if (IsFolderElement(source)) {
            Folder(source, target, SelectionPathOf(name));
        } else {
            File(source, target, SelectionPathOf(name));
        }
    }
};

}  // namespace

void PlanFolderCopy(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan) {
    FolderCopyWalk walk{&tree, plan, SelectionOf(request.selection)};
    for (std::size_t i = 0; i < request.ElementCount(); ++i) {
        if (!request.Chosen(i)) continue;
        const std::string& name = (*request.elementNames)[i];
        walk.Element(request.archivePath + name, (*request.destinationFolders)[i] + name, name);
    }
}

RestorePlan MakeReadingPlan(const std::string& folderCopy, const ItemSelection* selection) {
    RestorePlan plan;
    FolderCopyWalk walk{nullptr, plan, SelectionOf(selection)};
    for (const std::string& element : ListFolderCopyElements(folderCopy)) walk.Element(folderCopy + element, {}, element);
    plan.total = TotalOf(plan.items);
    return plan;
}
