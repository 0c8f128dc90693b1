#include "restoration/RestoreWorker.h"

#include <atomic>
#include <exception>

#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/SystemError.h"
#include "restoration/FailureReasons.h"
#include "restoration/FolderClearing.h"

namespace {

bool CancelFlagSet(const TRestoreJob& job) {
    return job.CancelRequested && std::atomic_ref<std::int32_t>(*job.CancelRequested).load() != 0;
}

void ClearFolderDestinations(const TRestoreJob& job) {
    const RestoreRequest request = job.Request();
    for (std::size_t i = 0; i < request.ElementCount(); ++i) {
        const std::string& name = (*job.ElementNames)[i];
        // File elements are never cleared, nor elements left alone.
        if (!IsFolderElement(name) || !request.Chosen(i)) continue;
        const std::string folder = (*job.DestinationFolders)[i] + name;
        if (platform::KindOf(platform::WithoutTrailingSeparator(folder)) != platform::EntryKind::None) {
            ClearFolder(folder, *job.StopEvent);
        }
    }
}

// A folder of the copy: made when the plan says so; a failure names its source
// and its content is not visited. True when its content may be copied.
bool ReachFolder(const PlannedItem& item, TRestoreJob& job) {
    std::string failure = item.failure;
    const std::string folder = platform::WithoutTrailingSeparator(item.target);
    if (failure.empty() && item.makesFolder) platform::MakeFolder(folder);
    if (failure.empty() && !platform::IsFolder(folder)) failure = FolderTargetFailureReason(folder);
    if (failure.empty()) return true;
    ReportBegun(job, item);
    ReportFailed(job, item, std::move(failure));
    return false;
}

// Reports and copies one file. A copy ended by the cancel flag is not a failure
// but the end of the restoration, also for the last file.
bool CopyFile(const PlannedItem& item, TRestoreJob& job) {
    ReportBegun(job, item);
    if (item.Fails()) {
        ReportFailed(job, item, item.failure);
        return true;
    }
    platform::ClearLastSystemError();
    if (platform::CopyFileWithCancel(item.source, item.target, job.CancelRequested)) return true;
    if (CancelFlagSet(job)) return false;
    ReportFailed(job, item, FileCopyFailureReason(item.target));
    return true;
}

// What dead runs left where this run writes goes first; a living run's files
// are held and stay.
void RemoveLeftovers(const RestorePlan& plan, TRestoreJob& job) {
    LeftoversRemoved removed;
    for (const std::string& folder : plan.writeFolders) {
        if (StopRequested(job)) break;
        removed.files += platform::RemoveLeftovers(folder).files;
    }
    if (removed.files != 0) job.MainForm->Report(removed);
}

WorkFinished Restore(TRestoreJob& job) {
    if (job.ClearFolders) ClearFolderDestinations(job);
    if (StopRequested(job)) return {rrCancelledWhileClearing, {}};
    // Planned after clearing, against the destinations as they now are.
    const RestorePlan plan = MakeRestorePlan(job.Request(), false);
    job.MainForm->Report(WorkPlanned{plan.total});
    RemoveLeftovers(plan, job);
    return IsFolderCopy(job.ArchivePath) ? CopyFolderBackup(plan, job) : ExtractZipBackup(plan, job);
}

}  // namespace

bool StopRequested(const TRestoreJob& job) { return job.StopEvent->IsSignalled(); }

void ReportBegun(TRestoreJob& job, const PlannedItem& item) {
    job.MainForm->Report(ItemBegun{item.name, item.size, item.kind == PlannedKind::Folder});
}

void ReportFailed(TRestoreJob& job, const PlannedItem& item, std::string reason) {
    const bool isFile = item.kind == PlannedKind::File;
    job.MainForm->Report(ItemFailed{item.name, std::move(reason), isFile ? item.size : 0, isFile});
}

TRestoreResult RestoreThreadProc(TRestoreJob& job) noexcept {
    WorkFinished end{rrError, {}};
    try {
        end = job.VerifyOnly ? VerifyBackup(job) : Restore(job);
    } catch (const std::exception& error) {
        // Nothing leaves the thread; an unexpected failure ends it as an error.
        end = WorkFinished{rrError, error.what()};
    } catch (...) {
        end = WorkFinished{rrError, {}};
    }
    const TRestoreResult result = end.result;
    try {
        job.MainForm->Report(std::move(end));
    } catch (...) {
    }
    return result;
}

WorkFinished CopyFolderBackup(const RestorePlan& plan, TRestoreJob& job) {
    const auto& items = plan.items;
    for (std::size_t i = 0; i < items.size();) {
        if (StopRequested(job)) return {rrCancelledWhileCopying, {}};
        const PlannedItem& item = items[i];
        if (item.kind == PlannedKind::Folder) {
            i = ReachFolder(item, job) ? i + 1 : item.contentEnd;
            continue;
        }
        if (!CopyFile(item, job)) return {rrCancelledWhileCopying, {}};
        ++i;
    }
    return {rrCompleted, {}};
}
