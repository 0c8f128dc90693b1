#include "DryRun.h"

#include "FailedItem.h"
#include "JsonWriter.h"
#include "Readable.h"
#include "Summary.h"

namespace cli {
namespace {

// The plan sorted the way it is printed.
struct PlanLists {
    std::vector<std::string> write, replace;
    std::vector<FailedItem> failed;
    const PlannedItem* endsRun = nullptr;

    explicit PlanLists(const RestorePlan& plan) {
        for (const PlannedItem& item : plan.items) {
            if (item.endsRun) {
                endsRun = &item;
            } else if (item.Fails()) {
                failed.push_back({plan.NameOf(item), plan.FailureOf(item)});
            } else if (item.kind == PlannedKind::File) {
                (item.replaces ? replace : write).push_back(plan.TargetOf(item));
            }
        }
    }
};

constexpr const char* kEndsRunReason = "the destination is not a folder; the restoration ends here";

void WriteJson(const RestorePlan& plan, const PlanLists& lists, const platform::LeftoverTally& leftovers,
               std::ostream& out) {
    JsonWriter writer(out);
    writer.BeginObject();
    for (const auto& [key, paths] : {std::pair{"write", &lists.write}, std::pair{"replace", &lists.replace},
                                     std::pair{"delete", &plan.deletions}}) {
        writer.Key(key).BeginArray();
        for (const auto& path : *paths) writer.String(path);
        writer.EndArray();
    }
    WriteFailedItems(writer, "failed", lists.failed);
    if (!plan.madeFolders.empty()) {
        writer.Key("make").BeginArray();
        for (const auto& folder : plan.madeFolders) writer.String(folder);
        writer.EndArray();
    }
    if (leftovers.files != 0) {
        writer.Key("leftovers").BeginObject();
        writer.Key("files").Integer(static_cast<std::int64_t>(leftovers.files));
        writer.Key("bytes").Integer(static_cast<std::int64_t>(leftovers.bytes));
        writer.EndObject();
    }
    if (lists.endsRun) {
        writer.Key("error").BeginObject().Key("name").String(plan.NameOf(*lists.endsRun));
        writer.Key("reason").String(kEndsRunReason).EndObject();
    }
    writer.EndObject().Finish();
}

void WriteList(const char* verb, const std::vector<std::string>& paths, std::ostream& out) {
    for (const auto& path : paths) out << verb << ' ' << Readable(path) << '\n';
}

}  // namespace

int PrintDryRun(const RestorePlan& plan, bool json, Console& console) {
    const PlanLists lists(plan);
    const platform::LeftoverTally leftovers = LeftoversIn(plan);
    if (json) {
        WriteJson(plan, lists, leftovers, console.out);
    } else {
        WriteList("delete", plan.deletions, console.out);
        WriteList("make", plan.madeFolders, console.out);
        WriteList("write", lists.write, console.out);
        WriteList("replace", lists.replace, console.out);
        for (const auto& item : lists.failed) {
            console.out << "fail " << Readable(item.name) << ": " << item.reason << '\n';
        }
        if (lists.endsRun) console.out << "error " << Readable(plan.NameOf(*lists.endsRun)) << ": " << kEndsRunReason << '\n';
        if (leftovers.files != 0) {
            console.out << "leftovers: " << Counted(leftovers.files, "temporary file", "temporary files") << ", "
                        << Counted(leftovers.bytes, "byte", "bytes")
                        << " left by an interrupted run; the restoration will remove them\n";
        }
    }
    if (lists.endsRun) return kExitError;
    return lists.failed.empty() ? kExitOk : kExitItemsFailed;
}

}  // namespace cli
