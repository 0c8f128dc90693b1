// Restoring a folder backup: the plan's folders made in order and its files
// copied two at a time where there are two processors, each file reported
// before its copy begins, and every copy landed in the plan's order.
#include <algorithm>
#include <optional>

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/Processors.h"
#include "platform/SystemError.h"
#include "restoration/carry_out/CopyPool.h"
#include "restoration/reports/FailureReasons.h"
#include "restoration/carry_out/RestoreWorker.h"

namespace {

// Copies at once: two where there are two processors (one file's copy and
// the next one's file creation then overlap); one keeps it all on the worker.
constexpr unsigned kMostCopyThreads = 2;
// How often a worker that waits for a copy looks for a cancel.
constexpr unsigned kCancelPollMs = 20;

unsigned CopyThreads(const CopySettings& settings) {
    if (settings.threads) return *settings.threads;
    const unsigned processors = platform::UsableProcessors();
    return processors > 1 ? std::min(processors, kMostCopyThreads) : 0;
}

class CopyRun {
public:
    CopyRun(TRestoreJob& job, const RestorePlan& plan)
        : job_(job), plan_(plan), pool_(CopyThreads(job.Copies), job.CancelRequested, job.Copies.beforeCopy) {}

    // False on a cancel.
    bool Copy(const PlannedItem& item);
    // True when the folder's content may be copied; nothing on a cancel.
    std::optional<bool> ReachFolder(const PlannedItem& item);
    // Lands every copy in flight; false on a cancel.
    bool LandAll();
    // After a stop: a cancel ends the copies in flight, the event alone lets them finish.
    void Stop();

private:
    void Begin(const PlannedItem& item);
    bool LandOldest();
    void WaitForOldest();
    void LandDone(CopyPool::Copy& copy);
    void StopCopies();

    TRestoreJob& job_;
    const RestorePlan& plan_;
    CopyPool pool_;
    const PlannedItem* inHand_ = nullptr;  // the item last reported begun
};

void CopyRun::Begin(const PlannedItem& item) {
    ReportBegun(job_, plan_, item);
    inHand_ = &item;
}

// Reports one file and hands it over. A file the plan says fails is named
// after the copies before it.
bool CopyRun::Copy(const PlannedItem& item) {
    if (LeavesTarget(plan_.ActionOf(item))) return true;  // counted in the plan, never begun
    Begin(item);
    if (item.Fails()) {
        if (!LandAll()) return false;
        ReportFailed(job_, plan_, item, plan_.FailureOf(item));
        return true;
    }
    while (pool_.InFlight() >= pool_.Window()) {
        if (!LandOldest()) return false;
    }
    if (CancelFlagSet(job_)) {
        StopCopies();
        return false;
    }
    pool_.Submit(item, plan_.PathsOf(item));
    return true;
}

// A folder of the copy: made when the plan says so; a failure names its
// source after the copies before it, and its content is not visited.
std::optional<bool> CopyRun::ReachFolder(const PlannedItem& item) {
    std::string failure = plan_.FailureOf(item);
    const std::string folder = platform::WithoutTrailingSeparator(plan_.PathsOf(item).target);
    if (failure.empty() && item.makesFolder) platform::MakeFolder(folder);
    if (failure.empty() && !platform::IsFolder(folder)) failure = FolderTargetFailureReason(folder);
    if (failure.empty()) return true;
    if (!LandAll()) return std::nullopt;
    Begin(item);
    ReportFailed(job_, plan_, item, std::move(failure));
    return false;
}

bool CopyRun::LandAll() {
    while (pool_.InFlight() > 0) {
        if (!LandOldest()) return false;
    }
    return true;
}

void CopyRun::Stop() {
    if (CancelFlagSet(job_)) {
        StopCopies();
    } else {
        LandAll();
    }
}

// Waits for the oldest copy, passing a cancel on to every copy in flight, and
// lands it or names its failure. A copy that a cancel stopped ends the copies
// (StopCopies): false.
bool CopyRun::LandOldest() {
    while (!pool_.WaitForOldest(kCancelPollMs)) {
        if (CancelFlagSet(job_)) pool_.AbandonAll();
    }
    CopyPool::Copy& copy = pool_.Oldest();
    // What failed for want of space beside other copies is made once more,
    // now that the copies before it have landed, as one thread would have made it.
    if (copy.fullDisk) pool_.MakeAgain(copy);
    if (copy.abandoned) {
        StopCopies();
        return false;
    }
    LandDone(copy);
    return true;
}

void CopyRun::WaitForOldest() {
    while (!pool_.WaitForOldest(kCancelPollMs)) {
    }
}

// The oldest copy, done and not stopped, takes its name (or its failure is
// named), and the pool forgets it.
void CopyRun::LandDone(CopyPool::Copy& copy) {
    const PlannedItem& item = *copy.item;
    if (!copy.staged) {
        ReportFailed(job_, plan_, item, copy.failure);
    } else if (platform::ClearLastSystemError(); !copy.staged->Land()) {
        ReportFailed(job_, plan_, item, FileCopyFailureReason(copy.paths->target));
    }
    pool_.TakeBackOldest();
}

// A cancel stops every copy in flight. Those done before it land, in order, up
// to the first it stopped; none after that does, so that nothing after the
// cancel point is restored, and each file begun before the one in hand is
// reported as stopped.
void CopyRun::StopCopies() {
    pool_.AbandonAll();
    while (pool_.InFlight() > 0) {
        WaitForOldest();
        if (pool_.Oldest().abandoned) break;
        LandDone(pool_.Oldest());
    }
    while (pool_.InFlight() > 0) {
        WaitForOldest();
        if (pool_.Oldest().item != inHand_) ReportStopped(job_, plan_, *pool_.Oldest().item);
        pool_.TakeBackOldest();
    }
}

}  // namespace

WorkFinished CopyFolderBackup(const RestorePlan& plan, TRestoreJob& job) {
    const WorkFinished cancelled{rrCancelledWhileCopying, {}};
    // The threads live inside this call: they are gone before the worker's last report.
    CopyRun run(job, plan);
    const auto& items = plan.items;
    for (std::size_t i = 0; i < items.size();) {
        if (StopRequested(job)) {
            run.Stop();
            return cancelled;
        }
        const PlannedItem& item = items[i];
        if (item.kind == PlannedKind::Folder) {
            const std::optional<bool> reached = run.ReachFolder(item);
            if (!reached) return cancelled;
            i = *reached ? i + 1 : item.contentEnd;
            continue;
        }
        if (!run.Copy(item)) return cancelled;
        ++i;
    }
    return run.LandAll() ? WorkFinished{rrCompleted, {}} : cancelled;
}
