/*
 * Hands the worker's reports to a front end's thread through a mutex-guarded queue and a condition
 * variable, passing each one to an optional notifier.
 */
#include "restoration/session/ReportQueue.h"

#include <chrono>
#include <utility>

ReportQueue::ReportQueue(Notifier notify) : notify_(std::move(notify)) {}

void ReportQueue::Report(RestoreReport report) {
    std::optional<RestoreReport> copy;
    // The copy is made before the report is moved into the queue, and the notifier runs after the
    // lock is released.
    if (notify_) copy = report;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(report));
    }
    arrived_.notify_one();
    if (copy) notify_(*copy);
}

std::optional<RestoreReport> ReportQueue::Take() { return WaitAndTake(0); }

std::optional<RestoreReport> ReportQueue::WaitAndTake(unsigned milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!arrived_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !queue_.empty(); })) {
        return std::nullopt;
    }
    RestoreReport report = std::move(queue_.front());
    queue_.pop_front();
    return report;
}
