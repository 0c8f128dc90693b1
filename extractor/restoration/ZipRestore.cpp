#include "restoration/ZipRestore.h"

#include <algorithm>

#include "platform/Path.h"
#include "platform/Processors.h"
#include "restoration/FailureReasons.h"
#include "restoration/RestoreWorker.h"
#include "restoration/ZipClaims.h"
#include "restoration/zip/ItemName.h"

namespace {

// Restores the component's previous handlers when the extraction is over.
class HandlerBinding {
public:
    HandlerBinding(TUnZipper& unzipper, ZipRestoreHandlers& handlers)
        : unzipper_(unzipper),
          confirm_(unzipper.OnConfirmProcessItem),
          progress_(unzipper.OnArchiveItemProgress),
          failure_(unzipper.OnProcessItemFailure) {
        handlers.Bind(unzipper);
    }
    ~HandlerBinding() {
        unzipper_.OnConfirmProcessItem = confirm_;
        unzipper_.OnArchiveItemProgress = progress_;
        unzipper_.OnProcessItemFailure = failure_;
    }
    HandlerBinding(const HandlerBinding&) = delete;
    HandlerBinding& operator=(const HandlerBinding&) = delete;

private:
    TUnZipper& unzipper_;
    TUnZipper::ConfirmProcessItemEvent confirm_;
    TUnZipper::ArchiveItemProgressEvent progress_;
    TUnZipper::ProcessItemFailureEvent failure_;
};

// Threads that write items: one per processor, at most a handful (beyond that
// the disk, not the decoding, sets the pace); one processor keeps it all on
// the worker.
constexpr unsigned kMostItemThreads = 4;

unsigned ItemThreads() { return std::min(platform::UsableProcessors(), kMostItemThreads); }

// The component's thread count for one extraction, given back afterwards.
class ThreadSetting {
public:
    ThreadSetting(TUnZipper& unzipper, unsigned threads) : unzipper_(unzipper), previous_(unzipper.Threads) {
        unzipper.Threads = threads;
    }
    ~ThreadSetting() { unzipper_.Threads = previous_; }
    ThreadSetting(const ThreadSetting&) = delete;
    ThreadSetting& operator=(const ThreadSetting&) = delete;

private:
    TUnZipper& unzipper_;
    unsigned previous_;
};

}  // namespace

void AssignZipTargets(TUnZipper& unzipper, const RestoreRequest& request) {
    const ZipClaims claims(*request.elementNames, *request.destinationFolders);
    for (int index = 0; index < unzipper.GetCount(); ++index) {
        TZipItem& item = unzipper.GetItem(index);
        const std::string name = zip::NormalisedItemName(item.FileName());
        const std::optional<std::size_t> element = claims.ElementOf(name);
        item.Tagged = !element || request.Chosen(*element);
        if (element) item.TargetName = (*request.destinationFolders)[*element] + platform::WithPlatformSeparators(name);
    }
}

ZipRestoreHandlers::ZipRestoreHandlers(const RestorePlan& plan, TUnZipper& unzipper, TRestoreJob& job) : job_(job) {
    for (const PlannedItem& item : plan.items) {
        if (item.archiveIndex >= 0) planned_[&unzipper.GetItem(item.archiveIndex)] = &item;
    }
}

const PlannedItem* ZipRestoreHandlers::Planned(const TZipItem& item) const {
    const auto found = planned_.find(&item);
    return found == planned_.end() ? nullptr : found->second;
}

void ZipRestoreHandlers::UnzipperConfirmProcessItem(TUnZipper& sender, TZipItem& item, TProcessType, bool& confirm) {
    const PlannedItem* planned = Planned(item);
    confirm = false;
    if (!planned) return;  // beyond the plan's end: the extraction ends before it
    item.TargetName = planned->name;
    if (planned->Fails()) {
        // Nothing is tried for it; it is named, so that the log never reads as
        // if the whole backup had come back.
        if (!StopRequested(job_)) {
            ReportBegun(job_, *planned);
            ReportFailed(job_, *planned, planned->failure);
        }
        return;
    }
    sender.SetBaseDirectory(*planned->baseFolder);
    ReportBegun(job_, *planned);
    confirm = true;
}

void ZipRestoreHandlers::UnzipperArchiveItemProgress(TUnZipper&, TZipItem&, int, bool& abort) {
    if (StopRequested(job_)) abort = true;
}

void ZipRestoreHandlers::UnzipperProcessItemFailure(TUnZipper& sender, TZipItem& item, TProcessType,
                                                    TErrorClass errorClass, int code) {
    // Only planned items are confirmed, so a failing item always has its plan.
    const PlannedItem* planned = Planned(item);
    if (StopRequested(job_) || !planned) return;
    ReportFailed(job_, *planned, ZipFailureReason(errorClass, code, sender.FailureSystemText()));
}

void ZipRestoreHandlers::Bind(TUnZipper& unzipper) {
    unzipper.OnConfirmProcessItem = [this](TUnZipper& sender, TZipItem& item, TProcessType type, bool& confirm) {
        UnzipperConfirmProcessItem(sender, item, type, confirm);
    };
    unzipper.OnArchiveItemProgress = [this](TUnZipper& sender, TZipItem& item, int progress, bool& abort) {
        UnzipperArchiveItemProgress(sender, item, progress, abort);
    };
    unzipper.OnProcessItemFailure = [this](TUnZipper& sender, TZipItem& item, TProcessType type, TErrorClass error,
                                           int code) { UnzipperProcessItemFailure(sender, item, type, error, code); };
}

WorkFinished ExtractZipBackup(const RestorePlan& plan, TRestoreJob& job) {
    if (!job.Unzipper) return {rrError, "no archive is open"};
    AssignZipTargets(*job.Unzipper, job.Request());
    ZipRestoreHandlers handlers(plan, *job.Unzipper, job);
    HandlerBinding binding(*job.Unzipper, handlers);
    // The pool lives inside this call: its threads are gone before the worker's last report.
    ThreadSetting threads(*job.Unzipper, ItemThreads());
    try {
        job.Unzipper->ExtractTaggedItems();
    } catch (const zip::Aborted&) {
        return {rrAborted, {}};
    } catch (const std::exception& error) {
        return {rrError, error.what()};
    }
    return {rrCompleted, {}};
}
