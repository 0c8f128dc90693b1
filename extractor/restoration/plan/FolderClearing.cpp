/*
 * Clears destination folders through one walk, used both to delete (ClearFolder) and to predict
 * the deletions (PlanClearing). The walk goes depth first, offers each link and file to the
 * Removal callback, and then offers the folder itself, which counts as emptied only when every
 * child went. FoldersCleared chooses which folders a request clears.
 */
#include "restoration/plan/FolderClearing.h"

#include "platform/FileSystem.h"
#include "platform/FolderEntries.h"
#include "platform/Path.h"
#include "platform/TargetState.h"
#include "restoration/plan/PlannedTree.h"
#include "restoration/plan/RestorePlan.h"
#include "restoration/plan/RestoreRequest.h"
#include "restoration/plan/SelectionClearing.h"

namespace {

using platform::kPathSeparator;

// One removal of the walk: the path and what is there. Returns whether it is gone.
using Removal = std::function<bool(const std::string& path, platform::EntryKind kind)>;

// The one walk of clearing, for deleting and for planning. Returns whether
// the folder is gone.
bool WalkClearing(const std::string& folder, const std::function<bool()>& stopped, const Removal& remove) {
    // A folder that is itself a link is removed as a link and never walked through.
    const std::string self = platform::WithoutTrailingSeparator(folder);
    if (platform::KindOf(self) == platform::EntryKind::Link) return remove(self, platform::EntryKind::Link);
    bool emptied = true;
    for (const auto& entry : platform::FindEntries(folder + "*.*")) {
        // The stop is checked before each entry. A stop leaves the folder not emptied, so it is
        // offered with kind None.
        if (stopped()) {
            emptied = false;
            break;
        }
        const std::string path = folder + entry.name;
        bool gone = false;
        if (entry.isLink) {
            gone = remove(path, platform::EntryKind::Link);
        } else if (entry.isFolder) {
            gone = WalkClearing(path + kPathSeparator, stopped, remove);
        } else {
            gone = remove(path, platform::EntryKind::File);
        }
        emptied = emptied && gone;
    }
    // Tried also after a stop and when nothing was found: an empty folder goes.
    return remove(self, emptied ? platform::EntryKind::Folder : platform::EntryKind::None);
}

// Removal for ClearFolder: a link is tried as a folder first, then as a file.
bool Delete(const std::string& path, platform::EntryKind kind) {
    switch (kind) {
        case platform::EntryKind::Link:
            // A link whose kind the listing could not tell: either way.
            return platform::RemoveEmptyFolder(path) || platform::RemoveFile(path);
        case platform::EntryKind::File: return platform::RemoveFile(path);
        // Folder and None both try to remove the folder as empty. After a stop or a failed child
        // it may still hold entries.
        default: return platform::RemoveEmptyFolder(path);
    }
}

}  // namespace

void ClearFolder(const std::string& folder, const platform::ManualResetEvent& stopEvent) {
    WalkClearing(folder, [&stopEvent] { return stopEvent.IsSignalled(); }, Delete);
}

// Predicts rather than deletes, and never stops. A link always goes. A folder goes only when its
// children were all predicted gone and a folder is there. A file goes unless it is read-only. Kind
// None never goes. Each predicted removal is recorded and marked removed in the tree, so the plan
// sees it gone.
void PlanClearing(const std::string& folder, PlannedTree& tree, std::vector<std::string>& deletions) {
    const auto never = [] { return false; };
    WalkClearing(folder, never, [&](const std::string& path, platform::EntryKind kind) {
        const platform::TargetState state = platform::TargetStateOf(path);
        const bool gone = kind == platform::EntryKind::Link ||
                          (kind == platform::EntryKind::Folder && state == platform::TargetState::Folder) ||
                          (kind == platform::EntryKind::File && state != platform::TargetState::ReadOnlyFile);
        if (gone) {
            deletions.push_back(path);
            tree.Removed(path);
        }
        return gone;
    });
}

std::vector<std::string> FoldersCleared(const RestoreRequest& request) {
    std::vector<std::string> folders;
    // Without clearFolders the list is empty. With no selection every chosen folder element is
    // taken whole.
    if (!request.clearFolders) return folders;
    const ItemSelection* const selection = SelectionOf(request.selection);
    for (std::size_t i = 0; i < request.ElementCount(); ++i) {
        const std::string& name = (*request.elementNames)[i];
        if (!IsFolderElement(name) || !request.Chosen(i)) continue;
        const auto take = selection ? selection->TakesFolder(SelectionPathOf(name)) : ItemSelection::Take::All;
        // A partly taken element clears only the folders below it that are taken whole, not the
        // element's own folder.
        if (take == ItemSelection::Take::Some) {
            for (auto& below : FoldersTakenWholeBelow(request, i)) folders.push_back(std::move(below));
        }
        if (take != ItemSelection::Take::All) continue;
        std::string folder = (*request.destinationFolders)[i] + name;
        // A destination folder that does not exist has nothing to clear and is left out.
        if (platform::KindOf(platform::WithoutTrailingSeparator(folder)) == platform::EntryKind::None) continue;
        folders.push_back(std::move(folder));
    }
    return folders;
}
