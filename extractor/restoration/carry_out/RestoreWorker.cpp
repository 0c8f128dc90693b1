#include "restoration/carry_out/RestoreWorker.h"

#include <atomic>
#include <exception>
#include <optional>

#include "platform/FileSystem.h"
#include "restoration/plan/FolderClearing.h"
#include "restoration/plan/NewerFiles.h"

namespace {

// What dead runs left where this run writes goes first; a living run's files
// are held and stay.
void RemoveLeftovers(const RestorePlan& plan, TRestoreJob& job) {
    LeftoversRemoved removed;
    for (const std::string& folder : plan.writeFolders) {
        if (StopRequested(job)) break;
        removed.files += platform::RemoveLeftovers(folder).files;
    }
    if (removed.files != 0) job.Sink->Report(removed);
}

// The destinations the plan found missing, with the folders above them; why
// one cannot be made, or nothing.
std::optional<std::string> MakeDestinations(const RestorePlan& plan) {
    for (const std::string& folder : plan.madeFolders) {
        if (!platform::MakeFolders(folder)) return folder + ": cannot create the folder";
    }
    return std::nullopt;
}

WorkFinished Restore(TRestoreJob& job) {
    for (const std::string& folder : FoldersCleared(job.Request)) ClearFolder(folder, *job.StopEvent);
    if (StopRequested(job)) return {rrCancelledWhileClearing, {}};
    // Planned after clearing, against the destinations as they now are.
    RestorePlan plan = MakeRestorePlan(job.Request, false);
    // Nothing is written yet: the user may still end the run here.
    if (!SettleNewerFiles(job.Request, plan) || StopRequested(job)) return {rrCancelledWhileClearing, {}};
    job.Sink->Report(WorkPlanned{plan.total, plan.leftAlone});
    if (auto failure = MakeDestinations(plan)) return {rrError, std::move(*failure)};
    RemoveLeftovers(plan, job);
    return IsFolderCopy(job.Request.archivePath) ? CopyFolderBackup(plan, job) : ExtractZipBackup(plan, job);
}

}  // namespace

bool StopRequested(const TRestoreJob& job) { return job.StopEvent->IsSignalled(); }

bool CancelFlagSet(const TRestoreJob& job) {
    return job.CancelRequested && std::atomic_ref<std::int32_t>(*job.CancelRequested).load() != 0;
}

void ReportBegun(TRestoreJob& job, const RestorePlan& plan, const PlannedItem& item) {
    job.Sink->Report(ItemBegun{plan.NameOf(item), item.size, item.kind == PlannedKind::Folder});
}

void ReportFailed(TRestoreJob& job, const RestorePlan& plan, const PlannedItem& item, std::string reason) {
    const bool isFile = item.kind == PlannedKind::File;
    job.Sink->Report(ItemFailed{plan.NameOf(item), std::move(reason), isFile ? item.size : 0, isFile});
}

void ReportStopped(TRestoreJob& job, const RestorePlan& plan, const PlannedItem& item) {
    job.Sink->Report(ItemStopped{plan.NameOf(item), item.size});
}

TRestoreResult RestoreThreadProc(TRestoreJob& job) noexcept {
    WorkFinished end{rrError, {}};
    try {
        end = job.Kind == WorkKind::Verify    ? VerifyBackup(job)
              : job.Kind == WorkKind::Compare ? CompareDestination(job)
                                              : Restore(job);
    } catch (const std::exception& error) {
        // Nothing leaves the thread; an unexpected failure ends it as an error.
        end = WorkFinished{rrError, error.what()};
    } catch (...) {
        end = WorkFinished{rrError, {}};
    }
    const TRestoreResult result = end.result;
    try {
        job.Sink->Report(std::move(end));
    } catch (...) {
    }
    return result;
}
