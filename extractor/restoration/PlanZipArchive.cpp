// Planning the restoration of a ZIP archive: every item in archive order, with
// the checks the extraction makes before it writes, asked of the same rules.
#include "platform/Path.h"
#include "restoration/FailureReasons.h"
#include "restoration/PlannedTree.h"
#include "restoration/RestorePlan.h"
#include "restoration/ZipClaims.h"
#include "restoration/zip/ItemName.h"
#include "restoration/zip/TUnZipper.h"

namespace {

using platform::TargetState;

std::string ReasonOf(TErrorClass errorClass, int code) { return ZipFailureReason(errorClass, code); }

// Reaches each folder level below the base as the extraction does (never
// through a link, missing levels made); why not, or nothing.
std::string ReachFolders(const std::vector<std::string>& levels, std::string& folder, PlannedTree& tree) {
    for (const std::string& level : levels) {
        folder += level + platform::kPathSeparator;
        switch (tree.StateOf(folder)) {
            case TargetState::Folder: break;
            case TargetState::Missing: tree.MadeFolder(folder); break;
            case TargetState::Link: return ReasonOf(TErrorClass::ecFileCreateError, zecLinkInPath);
            default: return ReasonOf(TErrorClass::ecFileCreateError, zecCannotCreateFolder);
        }
    }
    return {};
}

// Why the file cannot be written at target, or nothing; records it as written.
std::string PlaceFile(const std::string& target, PlannedItem& item, PlannedTree& tree) {
    const TargetState state = tree.StateOf(target);
    item.replaces = state != TargetState::Missing;
    switch (state) {
        case TargetState::Missing:
        case TargetState::ReplaceableFile: tree.WroteFile(target); return {};
        case TargetState::Link: return ReasonOf(TErrorClass::ecFileCreateError, zecLinkInPath);
        default: return ReasonOf(TErrorClass::ecFileCreateError, zecCannotCreateFile);
    }
}

// The item's target and what stands in its way, below a base that exists.
void PlanTarget(const TUnZipper& archive, PlannedItem& item, PlannedTree& tree) {
    const auto path = archive.ItemPathOf(item.archiveIndex);
    if (!path) {
        item.failure = ReasonOf(TErrorClass::ecOther, zecUnsafeName);
        return;
    }
    std::string folder = *item.baseFolder;
    item.failure = ReachFolders(path->folders, folder, tree);
    item.target = folder + path->file;
    if (!item.Fails() && !path->IsFolder()) item.failure = PlaceFile(item.target, item, tree);
}

PlannedItem PlanItem(TUnZipper& archive, int index, const std::string* destination, PlannedTree& tree) {
    const TZipItem& zipItem = archive.GetItem(index);
    PlannedItem item;
    item.kind = zipItem.IsFolder() ? PlannedKind::Folder : PlannedKind::File;
    item.name = platform::WithPlatformSeparators(zip::NormalisedItemName(zipItem.FileName()));
    item.size = zipItem.IsFolder() ? 0 : zipItem.UncompressedSize();
    item.archiveIndex = index;
    if (!destination) {
        // The listing refused the name: no element gives it a destination.
        item.failure = kRefusedNameReason;
    } else if (item.baseFolder = destination; tree.StateOf(*destination, true) != TargetState::Folder) {
        // Setting the component's base folder raises before the item is reported.
        item.endsRun = true;
    } else if (const auto refusal = archive.RefusalOf(index)) {
        item.failure = ReasonOf(refusal->errorClass, refusal->errorCode);
    } else {
        PlanTarget(archive, item, tree);
    }
    return item;
}

}  // namespace

void PlanZipArchive(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan) {
    if (!request.archive) return;
    const ZipClaims claims(*request.elementNames, *request.destinationFolders);
    for (int index = 0; index < request.archive->GetCount(); ++index) {
        const auto name = zip::NormalisedItemName(request.archive->GetItem(index).FileName());
        const std::optional<std::size_t> element = claims.ElementOf(name);
        if (element && !request.Chosen(*element)) continue;  // left alone
        const std::string* destination = element ? &(*request.destinationFolders)[*element] : nullptr;
        plan.items.push_back(PlanItem(*request.archive, index, destination, tree));
        // A missing destination ends the extraction with an error at that item.
        if (plan.items.back().endsRun) break;
    }
}
