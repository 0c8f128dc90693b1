/*
 * Copies files for the worker on threads of its own. Submit queues a copy, and each thread takes
 * queued copies and makes them, polling that copy's own abandon flag; the worker takes results
 * back oldest first. Without threads, Submit makes the copy at once, polling the run's cancel
 * flag, and marks it started and done. A copy ends as a staged copy, a failure reason with a
 * full-disk mark, or abandoned.
 */
#include "restoration/carry_out/CopyPool.h"

#include <atomic>
#include <utility>

#include "platform/SystemError.h"
#include "restoration/reports/FailureReasons.h"

namespace {

// A null flag reads as not set.
bool FlagSet(std::int32_t* flag) { return flag && std::atomic_ref<std::int32_t>(*flag).load() != 0; }

}  // namespace

CopyPool::CopyPool(unsigned threads, std::int32_t* cancelFlag, CopySettings::BeforeCopy beforeCopy)
    : cancelFlag_(cancelFlag), beforeCopy_(std::move(beforeCopy)) {
    for (unsigned i = 0; i < threads; ++i) {
        auto thread = platform::WorkerThread::Start([this] { return Run(); }, platform::ThreadPriority::Caller);
        // A thread that cannot start stops the loop; with none started, Submit copies on the
        // caller's thread.
        if (!thread) break;
        threads_.push_back(std::move(thread));
    }
}

CopyPool::~CopyPool() {
    AbandonAll(true);
    threads_.clear();  // waits for each
}

void CopyPool::Submit(const PlannedItem& item, const CopyPaths& paths) {
    auto copy = std::make_unique<Copy>();
    copy->item = &item;
    copy->paths = &paths;
    if (threads_.empty()) {
        Make(*copy, cancelFlag_);
        copy->started = copy->done = true;
    }
    copies_.Push(std::move(copy));
}

void CopyPool::AbandonAll(bool stop) {
    copies_.Alter(
        [](platform::OrderedJobs<Copy>::Jobs& copies) {
            for (const std::unique_ptr<Copy>& copy : copies) {
                // Running copies stop at their next chunk; copies not yet started are marked done
                // and abandoned so they are never made and waiting on them does not block.
                std::atomic_ref<std::int32_t>(copy->abandon).store(1);
                if (!copy->started) copy->started = copy->done = copy->abandoned = true;
            }
        },
        stop);
}

void CopyPool::MakeAgain(Copy& copy) {
    // Clears the earlier outcome, then polls the run's flag, not the copy's abandon flag, so an
    // abandoned copy can be made again.
    copy.staged.reset();
    copy.failure.clear();
    copy.fullDisk = copy.abandoned = false;
    Make(copy, cancelFlag_);
}

std::uint32_t CopyPool::Run() {
    // Each thread loops until Take gives no copy, then ends with 0.
    while (Copy* copy = copies_.Take()) {
        Make(*copy, &copy->abandon);
        copies_.MarkDone(*copy);
    }
    return 0;
}

void CopyPool::Make(Copy& copy, std::int32_t* cancelFlag) const {
    const CopyPaths& paths = *copy.paths;
    if (beforeCopy_) {
        // Lets the hook get a flag that stays 0 when no flag was given.
        std::int32_t never = 0;
        beforeCopy_(paths.source, cancelFlag ? *cancelFlag : never);
    }
    // Cleared so the full-disk check reads only the error this copy set.
    platform::ClearLastSystemError();
    copy.staged = platform::StagedCopy::Make(paths.source, paths.target, cancelFlag);
    if (copy.staged) return;
    // A copy ended by a cancel is not a failure but the end of the restoration.
    if (FlagSet(cancelFlag)) {
        copy.abandoned = true;
        return;
    }
    copy.fullDisk = platform::LastSystemErrorIsFullDisk();
    copy.failure = FileCopyFailureReason(paths.target);
}
