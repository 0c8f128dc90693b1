// Restoring a ZIP backup from its plan: the worker goes through the planned
// items in archive order, reports each one and has the archive's writer write
// it to its planned target; an item the plan says fails is named and not
// tried. Failures come back in the order of the items.
#include <algorithm>

#include "platform/Processors.h"
#include "restoration/reports/FailureReasons.h"
#include "restoration/carry_out/RestoreWorker.h"
#include "restoration/zip/OrderedWriter.h"
#include "restoration/zip/TUnZipper.h"
#include "restoration/zip/ZipErrors.h"

namespace {

// Threads that write items: one per processor, at most a handful (beyond that
// the disk, not the decoding, sets the pace); one processor keeps it all on
// the worker.
constexpr unsigned kMostItemThreads = 4;

unsigned ItemThreads() { return std::min(platform::UsableProcessors(), kMostItemThreads); }

// A destination that is not a folder ends the run before its first item is reported.
struct DestinationGone {
    std::string folder;
};

class ZipRun final : public zip::WritingListener {
public:
    ZipRun(const RestorePlan& plan, TRestoreJob& job) : plan_(plan), job_(job) {}

    // A stop aborts the item in hand.
    bool Progress(std::size_t, int) override { return StopRequested(job_); }
    void Failed(std::size_t item, std::exception_ptr failure) override {
        if (StopRequested(job_)) return;
        const zip::ReportedFailure reported = zip::ReportOf(failure);
        ReportFailed(job_, plan_, plan_.items[item],
                     ZipFailureReason(reported.errorClass, reported.code, reported.systemText));
    }

    void Write(zip::OrderedWriter& writer, std::size_t index) {
        const PlannedItem& item = plan_.items[index];
        if (item.endsRun) throw DestinationGone{(*plan_.destinations)[item.element]};
        if (LeavesTarget(plan_.ActionOf(item))) return;  // counted in the plan, never begun
        writer.MakeRoom();
        if (item.Fails()) {
            // Nothing is tried for it; it is named, so that the log never
            // reads as if the whole backup had come back.
            if (StopRequested(job_)) return;
            ReportBegun(job_, plan_, item);
            ReportFailed(job_, plan_, item, plan_.FailureOf(item));
            return;
        }
        ReportBegun(job_, plan_, item);
        writer.Submit(index, plan_.archive->RecordOf(static_cast<int>(item.index)), plan_.ZipTargetOf(item));
    }

private:
    const RestorePlan& plan_;
    TRestoreJob& job_;
};

}  // namespace

WorkFinished ExtractZipBackup(const RestorePlan& plan, TRestoreJob& job) {
    if (!plan.archive) return {rrError, "no archive is open"};
    ZipRun run(plan, job);
    try {
        // The pool lives inside this call: its threads are gone before the worker's last report.
        const std::unique_ptr<zip::OrderedWriter> writer = plan.archive->StartWriting(ItemThreads(), run);
        try {
            for (std::size_t i = 0; i < plan.items.size(); ++i) run.Write(*writer, i);
        } catch (const DestinationGone& gone) {
            // Those written before it are finished and land.
            writer->Finish();
            return {rrError, "Folder " + zip::BaseDirectoryValue(gone.folder) + " does not exist"};
        }
        writer->Finish();
    } catch (const zip::Aborted&) {
        return {rrAborted, {}};
    } catch (const std::exception& error) {
        return {rrError, error.what()};
    }
    return {rrCompleted, {}};
}
