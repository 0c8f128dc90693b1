// The one progress model of a run, fed with its reports in order: what the
// plan holds, what has been begun, what failed and why, and how it ended.
// Front ends show it each in their way (a progress bar, a terminal line, a
// summary).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "restoration/reports/RestoreReports.h"

struct FailedItem {
    std::string name;
    std::string reason;
};

class WorkProgress {
public:
    void Reset() { *this = WorkProgress{}; }
    void Apply(const RestoreReport& report);

    // The plan's files and bytes; zero until the plan is known.
    const WorkAmount& Total() const { return total_; }
    // Files already there that the plan leaves as they are.
    const LeftAlone& LeftAloneFiles() const { return leftAlone_; }
    // Files begun so far (the one in hand included) and the bytes before the one in hand.
    const WorkAmount& Done() const { return done_; }
    // Files begun and not failed, and their bytes.
    WorkAmount Succeeded() const;
    const std::string& Current() const { return current_; }
    const std::vector<FailedItem>& Failures() const { return failures_; }
    const std::optional<WorkFinished>& Finished() const { return finished_; }
    // Temporary files of dead runs removed from the folders written to.
    std::uint64_t RemovedLeftovers() const { return removedLeftovers_; }

    void operator()(const WorkPlanned& planned);
    void operator()(const LeftoversRemoved& removed) { removedLeftovers_ += removed.files; }
    void operator()(const ItemBegun& begun);
    void operator()(const ItemFailed& failed);
    void operator()(const ItemStopped& stopped);
    void operator()(const DestinationCompared&) {}
    void operator()(const WorkFinished& finished);

private:
    WorkAmount total_;
    LeftAlone leftAlone_;
    WorkAmount done_;
    WorkAmount failedFiles_;
    WorkAmount stoppedFiles_;
    std::uint64_t currentSize_ = 0;
    bool currentIsFile_ = false;
    std::string current_;
    std::vector<FailedItem> failures_;
    std::optional<WorkFinished> finished_;
    std::uint64_t removedLeftovers_ = 0;
};
