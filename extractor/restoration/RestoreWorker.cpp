/*
 * Runs on the worker thread. It clears chosen folder destinations when asked, then plans against
 * what is left and reports the plan's totals. Next it removes what dead runs left in the write
 * folders and hands the plan to the folder copy or the ZIP extraction. Helpers read the stop event
 * and cancel flag and turn planned items into reports to the job's receiver. RestoreThreadProc
 * wraps all of it so that exceptions stay inside and the final report and result come from it
 * alone.
 */
#include "restoration/RestoreWorker.h"

#include <atomic>
#include <exception>

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "restoration/FolderClearing.h"

namespace {

// Picks folders the same way as the planner's simulated clearing, so a dry run lists what this
// deletes; ClearFolder gets the stop event.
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

// What dead runs left where this run writes goes first; a living run's files
// are held and stay.
void RemoveLeftovers(const RestorePlan& plan, TRestoreJob& job) {
    // Only the files removed are tallied and reported.
    LeftoversRemoved removed;
    for (const std::string& folder : plan.writeFolders) {
        // Checked between folders, so a stop leaves the remaining folders untouched.
        if (StopRequested(job)) break;
        removed.files += platform::RemoveLeftovers(folder).files;
    }
    // Nothing is reported when no file was removed.
    if (removed.files != 0) job.MainForm->Report(removed);
}

WorkFinished Restore(TRestoreJob& job) {
    if (job.ClearFolders) ClearFolderDestinations(job);
    // A stop during clearing ends the run before any planning.
    if (StopRequested(job)) return {rrCancelledWhileClearing, {}};
    // Planned after clearing, against the destinations as they now are.
    const RestorePlan plan = MakeRestorePlan(job.Request(), false);
    // Totals go out before leftovers are removed and before any item, so progress knows its whole
    // first.
    job.MainForm->Report(WorkPlanned{plan.total});
    RemoveLeftovers(plan, job);
    return IsFolderCopy(job.ArchivePath) ? CopyFolderBackup(plan, job) : ExtractZipBackup(plan, job);
}

}  // namespace

// Reads the stop event only; the cancel flag is read by CancelFlagSet.
bool StopRequested(const TRestoreJob& job) { return job.StopEvent->IsSignalled(); }

bool CancelFlagSet(const TRestoreJob& job) {
    // A job without a flag pointer reads as not cancelled.
    return job.CancelRequested && std::atomic_ref<std::int32_t>(*job.CancelRequested).load() != 0;
}

void ReportBegun(TRestoreJob& job, const PlannedItem& item) {
    job.MainForm->Report(ItemBegun{item.name, item.size, item.kind == PlannedKind::Folder});
}

void ReportFailed(TRestoreJob& job, const PlannedItem& item, std::string reason) {
    const bool isFile = item.kind == PlannedKind::File;
    // Folder items report a size of 0.
    job.MainForm->Report(ItemFailed{item.name, std::move(reason), isFile ? item.size : 0, isFile});
}

void ReportStopped(TRestoreJob& job, const PlannedItem& item) {
    job.MainForm->Report(ItemStopped{item.name, item.size});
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
    // A report that throws is swallowed, so the result is still returned.
    try {
        job.MainForm->Report(std::move(end));
    } catch (...) {
    }
    return result;
}
