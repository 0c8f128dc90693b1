#include "restoration/plan/SelectionClearing.h"

#include <optional>
#include <unordered_set>

#include "platform/FileSystem.h"
#include "platform/FolderEntries.h"
#include "platform/Path.h"
#include "restoration/plan/RestoreRequest.h"
#include "restoration/plan/ZipClaims.h"
#include "restoration/zip/ItemName.h"
#include "restoration/zip/TUnZipper.h"

namespace {

using platform::kPathSeparator;
using Take = ItemSelection::Take;

// Whether each folder from below the destination down to target (a folder
// path relative to it, ending with the separator) is a folder, not a link.
bool ReachedThroughFolders(const std::string& destination, const std::string& relative) {
    for (auto cut = relative.find(kPathSeparator); cut != std::string::npos;
         cut = relative.find(kPathSeparator, cut + 1)) {
        if (platform::KindOf(destination + relative.substr(0, cut)) != platform::EntryKind::Folder) return false;
    }
    return true;
}

// The folder copy's folders below source (path: as the selection names it)
// that are taken whole, not looking below those; relative to the data.
void FindTakenWhole(const ItemSelection& selection, const std::string& data, const std::string& relative,
                    std::vector<std::string>& found) {
    for (const auto& entry : platform::FindEntries(data + relative + "*.*")) {
        if (!entry.isFolder || entry.isLink) continue;
        const std::string folder = relative + entry.name + kPathSeparator;
        const Take take = selection.TakesFolder(SelectionPathOf(folder));
        if (take == Take::All) found.push_back(folder);
        if (take == Take::Some) FindTakenWhole(selection, data, folder, found);
    }
}

// The same for the ZIP items the element claims: the first folder level of
// each item's path, as the extraction writes it, that is taken whole, once
// each. A refused name has no path and is passed over.
std::vector<std::string> ZipFoldersTakenWhole(const RestoreRequest& request, std::size_t element) {
    const ZipClaims claims(*request.elementNames, *request.destinationFolders);
    std::vector<std::string> found;
    std::unordered_set<std::string> seen;
    for (int index = 0; index < request.archive->GetCount(); ++index) {
        if (claims.ElementOf(zip::NormalisedItemName(request.archive->Item(index).FileName())) != element) continue;
        const std::optional<zip::ItemPath> path = request.archive->ItemPathOf(index);
        if (!path) continue;
        std::string folder;
        for (const std::string& level : path->folders) {
            folder += (folder.empty() ? "" : "/") + level;
            if (request.selection->TakesFolder(folder) != Take::All) continue;
            if (seen.insert(folder).second) found.push_back(platform::WithPlatformSeparators(folder) + kPathSeparator);
            break;
        }
    }
    return found;
}

}  // namespace

std::vector<std::string> FoldersTakenWholeBelow(const RestoreRequest& request, std::size_t element) {
    const std::string& name = (*request.elementNames)[element];
    const std::string& destination = (*request.destinationFolders)[element];
    std::vector<std::string> relative;
    if (IsFolderCopy(request.archivePath)) {
        FindTakenWhole(*request.selection, request.archivePath, name, relative);
    } else if (request.archive) {
        relative = ZipFoldersTakenWhole(request, element);
    }
    std::vector<std::string> folders;
    for (const std::string& folder : relative) {
        const std::string target = destination + folder;
        if (!ReachedThroughFolders(destination, folder)) continue;
        folders.push_back(target);
    }
    return folders;
}
