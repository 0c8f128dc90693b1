// A sink that keeps the worker's reports in the order sent, for a front end
// that takes them on its own thread, and calls a notifier for each one after
// it is queued (the notifier runs on the worker's thread and must not wait).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "restoration/reports/RestoreReports.h"

class ReportQueue : public IRestoreSink {
public:
    using Notifier = std::function<void(const RestoreReport&)>;
    explicit ReportQueue(Notifier notify = {});

    void Report(RestoreReport report) override;

    // The oldest report not taken yet, if any.
    std::optional<RestoreReport> Take();
    // The same, waiting at most the given time for one to arrive.
    std::optional<RestoreReport> WaitAndTake(unsigned milliseconds);

private:
    Notifier notify_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<RestoreReport> queue_;
};
