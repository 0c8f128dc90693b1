// The plan of one restoration, worked out before anything is written: each
// file it will write or replace with its size, each entry clearing deletes, and
// each item that will fail with its reason, as far as that can be known
// without decoding data. The worker carries it out item by item; a dry run
// prints it; its totals drive the progress. Only what needs the data itself (a
// damaged item, a read error, a full disk) can end otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/LeftoverFiles.h"
#include "restoration/reports/RestoreReports.h"
#include "restoration/plan/RestoreRequest.h"
#include "restoration/plan/TargetComparison.h"

class PlannedTree;
class TUnZipper;
namespace zip {
struct ItemTarget;
}

enum class PlannedKind : std::uint8_t {
    File,    // a file written or replaced
    Folder,  // a folder copy's folder reached or made; a ZIP archive's folder entry
};

// One item of the plan, small enough for a million of them: names and paths
// are not kept but made from the archive, the request and the plan when an
// item is reported or written (RestorePlan::NameOf, TargetOf).
struct PlannedItem {
    std::uint64_t size = 0;
    // A ZIP item: its index in the archive. A folder copy's item: the index of
    // its paths in the plan's copies.
    std::uint32_t index = 0;
    // A ZIP item: the element whose destination it goes below.
    std::uint32_t element = 0;
    // A folder copy's folder: the index of the first item after its content.
    std::uint32_t contentEnd = 0;
    // Not 0: the item fails for the plan's reason of this number, and nothing
    // is tried for it.
    std::uint32_t failure = 0;
    PlannedKind kind = PlannedKind::File;
    bool replaces = false;     // a file is at the target now
    bool makesFolder = false;  // the folder is made
    // A ZIP item whose destination cannot be a folder: the extraction ends
    // with an error here, before the item is reported.
    bool endsRun = false;
    // A file at the target against the backup's copy (fits beside the flags).
    TargetComparison target = TargetComparison::Missing;

    bool Fails() const { return failure != 0; }
};
static_assert(sizeof(PlannedItem) <= 32, "a million items are 32 MB");

// A folder copy's item: where it is read and where it is written.
struct CopyPaths {
    std::string source;
    std::string target;
};

struct RestorePlan {
    std::vector<std::string> deletions;    // what clearing removes, in order
    std::vector<std::string> madeFolders;  // missing destinations, made before anything is written
    std::vector<PlannedItem> items;        // in the order of the work
    WorkAmount total;                      // the files begun (folder entries not counted) and their bytes
    // The folders that files are written into, each once: where temporary
    // files that dead runs left are looked for.
    std::vector<std::string> writeFolders;

    // What the items refer to: the ZIP archive and the destinations of the
    // request (which outlive the plan), a folder copy's paths, the reasons.
    TUnZipper* archive = nullptr;
    const std::vector<std::string>* destinations = nullptr;
    std::vector<CopyPaths> copies;
    std::vector<std::string> reasons{std::string()};
    // The policy for existing files, what it leaves alone, and why a file on
    // disk could not be compared (by the item's index).
    ExistingFiles existing = ExistingFiles::Replace;
    LeftAlone leftAlone;
    std::unordered_map<std::uint32_t, std::string> unreadableTargets;
    // Items (positions) whose content is compared after the walk (ContentChecks.h).
    std::vector<std::uint32_t> pendingContent;

    // As the reports and the log name the item: a folder copy's source path,
    // or a ZIP item's name below its destination.
    std::string NameOf(const PlannedItem& item) const;
    // The file written or the folder reached.
    std::string TargetOf(const PlannedItem& item) const;
    // A ZIP item's target as the extraction writes it.
    zip::ItemTarget ZipTargetOf(const PlannedItem& item) const;
    const CopyPaths& PathsOf(const PlannedItem& item) const { return copies[item.index]; }
    const std::string& FailureOf(const PlannedItem& item) const { return reasons[item.failure]; }
    // Marks the item as failing for the reason (each reason is kept once).
    void SetFailure(PlannedItem& item, const std::string& reason);
    // Records how the file at the item's target compares with the backup's
    // copy; a pending content check is kept for the item about to be appended.
    void SetComparison(PlannedItem& item, ComparedTarget compared);
    // What the run does at a file item's target under the plan's policy.
    TargetAction ActionOf(const PlannedItem& item) const;
};

// Applies the policy for existing files: the totals count only the files
// written, leftAlone the others. A front end may apply another after the plan.
void ApplyExistingFiles(RestorePlan& plan, ExistingFiles policy);

// Plans the request against the destinations as they are now; with
// simulateClearing the folder destinations are taken as cleared first (a dry
// run), otherwise they must have been cleared already. Missing destinations
// are planned as made when the request makes them.
RestorePlan MakeRestorePlan(const RestoreRequest& request, bool simulateClearing);

// A chosen destination that is there and is not a folder, named: nothing can
// be restored into it. Nothing when every destination is a folder or missing.
std::optional<std::string> DestinationProblem(const RestoreRequest& request);

// The files of a folder copy, each folder before its content, in the order a
// restoration reads them; for a check of the data. With a selection, only
// those it takes.
RestorePlan MakeReadingPlan(const std::string& folderCopy, const ItemSelection* selection = nullptr);
// The file items of a ZIP archive in archive order, for a check of the data;
// with a selection, those it takes.
RestorePlan MakeZipReadingPlan(TUnZipper& archive, const ItemSelection* selection = nullptr);

// The selection a plan follows: none when it takes everything.
inline const ItemSelection* SelectionOf(const ItemSelection* selection) {
    return selection && !selection->Empty() ? selection : nullptr;
}

// What dead runs left in the plan's folders, which the restoration removes.
platform::LeftoverTally LeftoversIn(const RestorePlan& plan);

// The files among the items (folder entries are not counted) and their bytes.
WorkAmount TotalOf(const std::vector<PlannedItem>& items);

// The parts of the planning (PlanFolderCopy.cpp, PlanZipArchive.cpp).
void PlanFolderCopy(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan);
void PlanZipArchive(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan);
