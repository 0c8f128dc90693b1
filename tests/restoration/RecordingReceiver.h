// A sink that records the worker's reports, for tests that run the worker on
// their own thread, each under the window message that announces it. An
// optional hook runs on each item begun, as a user pressing Cancel at that
// moment would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "main_window/RestoreMessages.h"

struct RecordedReport {
    unsigned message = 0;  // WindowMessageOf the report; 0 for the plan's totals
    std::uint32_t result = 0;
    std::string name;
    std::string reason{};
};

class RecordingReceiver : public IRestoreSink {
public:
    void Report(RestoreReport report) override {
        RecordedReport recorded;
        recorded.message = WindowMessageOf(report);
        if (const auto* begun = std::get_if<ItemBegun>(&report)) recorded.name = begun->name;
        if (const auto* failed = std::get_if<ItemFailed>(&report)) {
            recorded.name = failed->name;
            recorded.reason = failed->reason;
        }
        if (const auto* finished = std::get_if<WorkFinished>(&report)) {
            recorded.result = finished->result;
            recorded.reason = finished->reason;
        }
        if (const auto* planned = std::get_if<WorkPlanned>(&report)) total = planned->total;
        reports.push_back(report);
        if (recorded.message == 0) return;
        messages.push_back(recorded);
        if (recorded.message == WM_RESTORE_PROGRESS && onProgress) onProgress(recorded.name);
    }

    std::vector<std::string> Names(unsigned message) const {
        std::vector<std::string> names;
        for (const auto& m : messages) {
            if (m.message == message) names.push_back(m.name);
        }
        return names;
    }
    std::vector<std::string> Progress() const { return Names(WM_RESTORE_PROGRESS); }
    std::vector<std::string> Failures() const { return Names(WM_RESTORE_ITEM_FAILED); }
    int FinishedCount() const { return static_cast<int>(Names(WM_RESTORE_FINISHED).size()); }

    std::vector<RecordedReport> messages;
    std::vector<RestoreReport> reports;
    WorkAmount total;
    std::function<void(const std::string&)> onProgress;
};
