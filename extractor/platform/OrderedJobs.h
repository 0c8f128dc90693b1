// Jobs that threads of their own carry out while one caller keeps their order:
// the caller hands jobs over and takes them back oldest first; each thread
// takes the oldest job that no thread has taken. A Job has the fields
// `bool started` and `bool done`, read and written under the queue's lock.
// Shared by the pools that write ZIP items and copy files of a folder backup;
// it knows nothing of either.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace platform {

template <typename Job>
class OrderedJobs {
public:
    using Jobs = std::deque<std::unique_ptr<Job>>;  // oldest first

    // The caller's side.
    void Push(std::unique_ptr<Job> job) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        work_.notify_one();
    }
    std::size_t Size() const { return jobs_.size(); }
    Job& Oldest() { return *jobs_.front(); }
    Job& Newest() { return *jobs_.back(); }
    // Waits at most the time for the oldest job to be done; true when it is.
    bool WaitForOldest(unsigned milliseconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        const Job& job = *jobs_.front();
        ++waiters_;
        const bool done =
            done_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&job] { return job.done; });
        --waiters_;
        return done;
    }
    // Whether the oldest job is done, without waiting (there must be one).
    bool OldestDone() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return jobs_.front()->done;
    }
    // Forgets the oldest job, which must be done; it goes outside the lock.
    void PopOldest() {
        std::unique_ptr<Job> job;
        const std::lock_guard<std::mutex> lock(mutex_);
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }

    // Either side: changes jobs under the lock, then wakes every waiter. With
    // stop, the threads take no more jobs.
    template <typename Change>
    void Alter(Change change, bool stop = false) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            change(jobs_);
            stopping_ = stopping_ || stop;
        }
        work_.notify_all();
        done_.notify_all();
    }

    // The threads' side: the oldest job not taken, marked started; nothing once stopped.
    Job* Take() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (stopping_) return nullptr;
            for (const std::unique_ptr<Job>& job : jobs_) {
                if (job->started) continue;
                job->started = true;
                return job.get();
            }
            work_.wait(lock);
        }
    }
    // Wakes a waiter only when it may have what it waits for: the caller
    // waits for the oldest job alone, and waking it for a younger one on
    // every small job costs more than the job.
    void MarkDone(Job& job) {
        bool wake = false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            job.done = true;
            wake = waitersForAll_ > 0 || (waiters_ > 0 && jobs_.front().get() == &job);
        }
        if (wake) done_.notify_all();
    }
    // Waits until ready(jobs) holds, under the lock, or the queue stops; false when it stopped.
    template <typename Ready>
    bool WaitUntil(Ready ready) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waitersForAll_;
        done_.wait(lock, [&] { return stopping_ || ready(static_cast<const Jobs&>(jobs_)); });
        --waitersForAll_;
        return !stopping_;
    }

private:
    std::mutex mutex_;
    std::condition_variable work_;  // a job was handed over, or the queue stops
    std::condition_variable done_;  // a job is done, or jobs were changed
    Jobs jobs_;
    bool stopping_ = false;
    int waiters_ = 0;        // in WaitForOldest
    int waitersForAll_ = 0;  // in WaitUntil: any job done may be what they wait for
};

}  // namespace platform
