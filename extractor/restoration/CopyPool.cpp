/*
 * Runs file copies of planned items on helper threads and hands results back oldest first. Submit
 * queues a Copy under the mutex and wakes one thread; Run takes the first unstarted copy through
 * NextCopy, makes it, marks it done and wakes waiters on done_. The caller pairs WaitForOldest
 * with TakeBackOldest, both of which need copies_ to be non-empty. With no threads, Submit copies
 * on the spot. AbandonAll raises every copy's abandon flag and marks the unstarted ones done
 * without running them.
 */
#include "restoration/CopyPool.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "platform/SystemError.h"
#include "restoration/FailureReasons.h"

namespace {

// The flag may be written by another thread, so it is read atomically; a null flag counts as
// unset.
bool FlagSet(std::int32_t* flag) { return flag && std::atomic_ref<std::int32_t>(*flag).load() != 0; }

}  // namespace

CopyPool::CopyPool(unsigned threads, std::int32_t* cancelFlag) : cancelFlag_(cancelFlag) {
    for (unsigned i = 0; i < threads; ++i) {
        auto thread = platform::WorkerThread::Start([this] { return Run(); }, platform::ThreadPriority::Caller);
        // A thread that cannot be started ends the loop; the pool then works with fewer threads,
        // or none.
        if (!thread) break;
        threads_.push_back(std::move(thread));
    }
}

CopyPool::~CopyPool() {
    AbandonAll();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    // stopping_ was set first, so NextCopy returns null and each Run ends before its
    // WorkerThread's destructor finishes waiting.
    threads_.clear();  // waits for each
}

void CopyPool::Submit(const PlannedItem& item) {
    auto copy = std::make_unique<Copy>();
    copy->item = &item;
    if (threads_.empty()) {
        Make(*copy, cancelFlag_);
        copy->started = copy->done = true;
        copies_.push_back(std::move(copy));
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        copies_.push_back(std::move(copy));
    }
    work_.notify_one();
}

bool CopyPool::WaitForOldest(unsigned milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    const Copy& copy = *copies_.front();
    return done_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&copy] { return copy.done; });
}

void CopyPool::TakeBackOldest() {
    std::unique_ptr<Copy> copy;
    const std::lock_guard<std::mutex> lock(mutex_);
    copy = std::move(copies_.front());
    copies_.pop_front();
}

void CopyPool::AbandonAll() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const std::unique_ptr<Copy>& copy : copies_) {
            std::atomic_ref<std::int32_t>(copy->abandon).store(1);
            if (!copy->started) copy->started = copy->done = copy->abandoned = true;
        }
    }
    done_.notify_all();
}

CopyPool::Copy* CopyPool::NextCopy() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopping_) return nullptr;
        for (const std::unique_ptr<Copy>& copy : copies_) {
            if (copy->started) continue;
            copy->started = true;
            return copy.get();
        }
        work_.wait(lock);
    }
}

std::uint32_t CopyPool::Run() {
    while (Copy* copy = NextCopy()) {
        // The copy polls its own abandon flag rather than the pool's cancel flag, so AbandonAll
        // can stop it.
        Make(*copy, &copy->abandon);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            copy->done = true;
        }
        done_.notify_all();
    }
    return 0;
}

void CopyPool::Make(Copy& copy, std::int32_t* cancelFlag) const {
    const PlannedItem& item = *copy.item;
    platform::ClearLastSystemError();
    copy.staged = platform::StagedCopy::Make(item.source, item.target, cancelFlag);
    if (copy.staged) return;
    // A copy ended by a cancel is not a failure but the end of the restoration.
    if (FlagSet(cancelFlag)) {
        copy.abandoned = true;
        return;
    }
    copy.fullDisk = platform::LastSystemErrorIsFullDisk();
    copy.failure = FileCopyFailureReason(item.target);
}
