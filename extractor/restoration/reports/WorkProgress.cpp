#include "restoration/reports/WorkProgress.h"

void WorkProgress::Apply(const RestoreReport& report) { std::visit(*this, report); }

WorkAmount WorkProgress::Succeeded() const {
    // The file in hand counts once it is done: at the end, or when the next
    // one begins. A run stopped while it was in hand did not restore it.
    const bool inHandDone = finished_ && finished_->result == rrCompleted;
    const std::uint64_t files = done_.files - (currentIsFile_ && !inHandDone ? 1 : 0);
    const std::uint64_t bytes = done_.bytes + (currentIsFile_ && inHandDone ? currentSize_ : 0);
    return WorkAmount{files - failedFiles_.files - stoppedFiles_.files,
                      bytes - failedFiles_.bytes - stoppedFiles_.bytes};
}

void WorkProgress::operator()(const WorkPlanned& planned) {
    total_ = planned.total;
    leftAlone_ = planned.leftAlone;
}

void WorkProgress::operator()(const ItemBegun& begun) {
    if (currentIsFile_) done_.bytes += currentSize_;
    current_ = begun.name;
    currentIsFile_ = !begun.isFolder;
    currentSize_ = begun.isFolder ? 0 : begun.size;
    if (currentIsFile_) ++done_.files;
}

void WorkProgress::operator()(const ItemFailed& failed) {
    failures_.push_back(FailedItem{failed.name, failed.reason});
    if (!failed.isFile) return;
    // The failed file's bytes were never restored.
    ++failedFiles_.files;
    failedFiles_.bytes += failed.size;
    // A file begun before the one in hand was counted as done when that began.
    if (failed.name != current_ || !currentIsFile_) return;
    // The file in hand is no longer in hand.
    done_.bytes += currentSize_;
    currentIsFile_ = false;
    currentSize_ = 0;
}

void WorkProgress::operator()(const ItemStopped& stopped) {
    // Begun before the file in hand, its bytes counted as done then.
    ++stoppedFiles_.files;
    stoppedFiles_.bytes += stopped.size;
}

void WorkProgress::operator()(const WorkFinished& finished) { finished_ = finished; }
