/*
 * Prints a restoration plan without carrying it out. PlanLists walks the plan once: file items go
 * into write, replace, same, keep and skip lists by the action the plan gives them, failing items
 * are collected with their reasons, and the item that ends the run is noted. The lists hold
 * pointers into plan.items, so the plan must outlive them, and targets become paths only while
 * printing. Text output goes deletions, made folders, the five target lists, failures, the ending
 * error and leftovers; JSON has the same parts as keys. The returned status is the one the
 * restoration would end with.
 */
#include "DryRun.h"

#include "FailedItem.h"
#include "Readable.h"
#include "Summary.h"

namespace cli {
namespace {

// The items whose targets are printed; each target is made when it is printed,
// so that a plan of a million files holds no million paths.
using TargetItems = std::vector<const PlannedItem*>;

// The plan sorted the way it is printed.
struct PlanLists {
    TargetItems write, replace, same, keep, skip;
    std::vector<FailedItem> failed;
    // When more than one item is marked endsRun, the last one in plan order is kept.
    const PlannedItem* endsRun = nullptr;

    explicit PlanLists(const RestorePlan& plan) {
        for (const PlannedItem& item : plan.items) {
            // The checks run in this order so an item that ends the run is never also listed as
            // failed, and a failing file never reaches a target list; items of other kinds are
            // left out.
            if (item.endsRun) {
                endsRun = &item;
            } else if (item.Fails()) {
                failed.push_back({plan.NameOf(item), plan.FailureOf(item)});
            } else if (item.kind == PlannedKind::File) {
                ListOf(plan.ActionOf(item), item.replaces).push_back(&item);
            }
        }
    }

    // Same, Keep and Skip have their own lists; any other action goes to replace when a file is
    // already at the target and to write otherwise.
    TargetItems& ListOf(TargetAction action, bool replaces) {
        switch (action) {
            case TargetAction::Same: return same;
            case TargetAction::Keep: return keep;
            case TargetAction::Skip: return skip;
            default: return replaces ? replace : write;
        }
    }
};

constexpr const char* kEndsRunReason = "the destination is not a folder; the restoration ends here";

Json PathsJson(const std::vector<std::string>& paths) {
    Json array = Json::array();
    for (const auto& path : paths) array.push_back(JsonText(path));
    return array;
}

Json TargetsJson(const RestorePlan& plan, const TargetItems& items) {
    Json array = Json::array();
    for (const PlannedItem* item : items) array.push_back(JsonText(plan.TargetOf(*item)));
    return array;
}

void WritePlanJson(const RestorePlan& plan, const PlanLists& lists, const platform::LeftoverTally& leftovers,
                   std::ostream& out) {
    Json document = Json::object();
    document["write"] = TargetsJson(plan, lists.write);
    document["replace"] = TargetsJson(plan, lists.replace);
    document["same"] = TargetsJson(plan, lists.same);
    document["keep"] = TargetsJson(plan, lists.keep);
    document["skip"] = TargetsJson(plan, lists.skip);
    document["delete"] = PathsJson(plan.deletions);
    document["failed"] = FailedItemsJson(lists.failed);
    // "make" and "leftovers" appear only when there is something in them, while the target lists,
    // "delete" and "failed" are always present, possibly empty.
    if (!plan.madeFolders.empty()) document["make"] = PathsJson(plan.madeFolders);
    if (leftovers.files != 0) document["leftovers"] = {{"files", leftovers.files}, {"bytes", leftovers.bytes}};
    if (lists.endsRun) {
        document["error"] = {{"name", JsonText(plan.NameOf(*lists.endsRun))}, {"reason", JsonText(kEndsRunReason)}};
    }
    WriteJson(out, document);
}

void WriteLine(const char* verb, const std::string& path, std::ostream& out) {
    out << verb << ' ' << Readable(path) << '\n';
}

void WriteList(const char* verb, const std::vector<std::string>& paths, std::ostream& out) {
    for (const auto& path : paths) WriteLine(verb, path, out);
}

// A target whose file could not be read for the comparison says why; a file
// newer on disk than the backup's copy that would be replaced says so.
void WriteTargets(const char* verb, const RestorePlan& plan, const TargetItems& items, std::ostream& out) {
    for (const PlannedItem* item : items) {
        // A target that could not be read for the comparison shows that reason, which takes
        // priority over the newer-on-disk note.
        const auto unreadable = plan.unreadableTargets.find(item->index);
        if (unreadable != plan.unreadableTargets.end()) {
            out << verb << ' ' << Readable(plan.TargetOf(*item)) << " (" << unreadable->second << ")\n";
        } else if (item->target == TargetComparison::NewerOnDisk && plan.ActionOf(*item) == TargetAction::Replace) {
            out << verb << ' ' << Readable(plan.TargetOf(*item)) << " (newer on disk)\n";
        } else {
            WriteLine(verb, plan.TargetOf(*item), out);
        }
    }
}

}  // namespace

int PrintDryRun(const RestorePlan& plan, bool json, Console& console) {
    const PlanLists lists(plan);
    const platform::LeftoverTally leftovers = LeftoversIn(plan);
    if (json) {
        WritePlanJson(plan, lists, leftovers, console.out);
    } else {
        // Deletions and made folders come first, as --clear-folders would act on them before any
        // file is written.
        WriteList("delete", plan.deletions, console.out);
        WriteList("make", plan.madeFolders, console.out);
        WriteTargets("write", plan, lists.write, console.out);
        WriteTargets("replace", plan, lists.replace, console.out);
        WriteTargets("same", plan, lists.same, console.out);
        WriteTargets("keep", plan, lists.keep, console.out);
        WriteTargets("skip", plan, lists.skip, console.out);
        for (const auto& item : lists.failed) {
            console.out << "fail " << Readable(item.name) << ": " << item.reason << '\n';
        }
        if (lists.endsRun) console.out << "error " << Readable(plan.NameOf(*lists.endsRun)) << ": " << kEndsRunReason << '\n';
        // Counts use singular or plural words through Counted: 1 file gives "1 temporary file", 2
        // gives "2 temporary files".
        if (leftovers.files != 0) {
            console.out << "leftovers: " << Counted(leftovers.files, "temporary file", "temporary files") << ", "
                        << Counted(leftovers.bytes, "byte", "bytes")
                        << " left by an interrupted run; the restoration will remove them\n";
        }
    }
    // An item that ends the run wins over failures: kExitError even when other items failed;
    // otherwise any failure gives kExitItemsFailed.
    if (lists.endsRun) return kExitError;
    return lists.failed.empty() ? kExitOk : kExitItemsFailed;
}

}  // namespace cli
