// Planning the restoration of a ZIP archive: every item in archive order, with
// the checks the extraction makes before it writes, asked of the same rules.
// The one place where the restoration decides which element claims an item,
// where it goes and whether it is refused.
#include "platform/Path.h"
#include "restoration/reports/FailureReasons.h"
#include "restoration/plan/PlannedTree.h"
#include "restoration/plan/RestorePlan.h"
#include "restoration/plan/ZipClaims.h"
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

// Why the file cannot be written at target, or nothing; records it as written
// and how a file there compares with the item.
std::string PlaceFile(const std::string& target, const TZipItem& zipItem, PlannedItem& item, PlannedTree& tree,
                      RestorePlan& plan) {
    const TargetState state = tree.StateOf(target);
    item.replaces = state != TargetState::Missing;
    switch (state) {
        case TargetState::ReplaceableFile:
            plan.SetComparison(item, CompareTarget(target, {zipItem.UncompressedSize(), zipItem.ModificationTime(),
                                                            zipItem.Crc32(), {}}, true));
            [[fallthrough]];
        case TargetState::Missing: tree.WroteFile(target); return {};
        case TargetState::Link: return ReasonOf(TErrorClass::ecFileCreateError, zecLinkInPath);
        default: return ReasonOf(TErrorClass::ecFileCreateError, zecCannotCreateFile);
    }
}

// What stands in the way of the item's target, below a base that exists.
std::string TargetProblem(const TUnZipper& archive, const std::string& base, PlannedItem& item, PlannedTree& tree,
                          RestorePlan& plan) {
    const auto path = archive.ItemPathOf(static_cast<int>(item.index));
    if (!path) return ReasonOf(TErrorClass::ecOther, zecUnsafeName);
    std::string folder = base;
    std::string problem = ReachFolders(path->folders, folder, tree);
    if (problem.empty() && !path->IsFolder()) problem = PlaceFile(folder + path->file, archive.Item(static_cast<int>(item.index)), item, tree, plan);
    return problem;
}

// The item's plan; destination is its element's, none when no element claims it.
PlannedItem PlanItem(const TUnZipper& archive, int index, const std::string* destination, PlannedTree& tree,
                     RestorePlan& plan) {
    const TZipItem& zipItem = archive.Item(index);
    PlannedItem item;
    item.kind = zipItem.IsFolder() ? PlannedKind::Folder : PlannedKind::File;
    item.size = zipItem.IsFolder() ? 0 : zipItem.UncompressedSize();
    item.index = static_cast<std::uint32_t>(index);
    std::string problem;
    if (!destination) {
        // The listing refused the name: no element gives it a destination.
        problem = kRefusedNameReason;
    } else if (tree.StateOf(*destination, true) != TargetState::Folder) {
        // A destination that is not a folder and is not made ends the run here.
        item.endsRun = true;
    } else if (const auto refusal = archive.RefusalOf(index)) {
        problem = ReasonOf(refusal->errorClass, refusal->errorCode);
    } else {
        problem = TargetProblem(archive, *destination, item, tree, plan);
    }
    if (!problem.empty()) plan.SetFailure(item, problem);
    return item;
}

}  // namespace

void PlanZipArchive(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan) {
    if (!request.archive) return;
    plan.archive = request.archive;
    plan.destinations = request.destinationFolders;
    const ZipClaims claims(*request.elementNames, *request.destinationFolders);
    const ItemSelection* const selection = SelectionOf(request.selection);
    for (int index = 0; index < request.archive->GetCount(); ++index) {
        const auto name = zip::NormalisedItemName(request.archive->Item(index).FileName());
        const std::optional<std::size_t> element = claims.ElementOf(name);
        if (element && !request.Chosen(*element)) continue;  // left alone
        // A folder entry is taken with its folder whole; the folders on the
        // way to taken items are made as their files are written.
        if (selection && !selection->TakesFile(name)) continue;
        const std::string* destination = element ? &(*request.destinationFolders)[*element] : nullptr;
        plan.items.push_back(PlanItem(*request.archive, index, destination, tree, plan));
        plan.items.back().element = static_cast<std::uint32_t>(element.value_or(0));
        // A destination that is not a folder ends the extraction with an error at that item.
        if (plan.items.back().endsRun) break;
    }
}

RestorePlan MakeZipReadingPlan(TUnZipper& archive, const ItemSelection* selection) {
    RestorePlan plan;
    plan.archive = &archive;
    selection = SelectionOf(selection);
    for (int index = 0; index < archive.GetCount(); ++index) {
        const TZipItem& zipItem = archive.Item(index);
        if (zipItem.IsFolder()) continue;
        if (selection && !selection->TakesFile(zip::NormalisedItemName(zipItem.FileName()))) continue;
        PlannedItem item;
        item.size = zipItem.UncompressedSize();
        item.index = static_cast<std::uint32_t>(index);
        plan.items.push_back(item);
    }
    plan.total = TotalOf(plan.items);
    return plan;
}
