// The window's side of the worker's reports: the three window messages that
// announce them, posted by the window's sink and handled on its thread.
#pragma once

#include <vector>

#include "restoration/session/ReportQueue.h"
#include "restoration/reports/RestoreResult.h"

// The window messages that carry the reports (WM_USER + 1 to 3).
inline constexpr unsigned WM_RESTORE_FINISHED = 1025;
inline constexpr unsigned WM_RESTORE_PROGRESS = 1026;
inline constexpr unsigned WM_RESTORE_ITEM_FAILED = 1027;
// The worker waits for the answer to a question (NewerFilesQuestion).
inline constexpr unsigned WM_NEWER_FILES_QUESTION = 1028;

// The message that announces a report; 0 for a report the window learns
// about with the next message (the plan's totals, the leftovers removed).
unsigned WindowMessageOf(const RestoreReport& report);

// The window's sink: queues each report and posts its message. Messages and
// reports keep their order, so the handler of each message takes the reports
// up to and including the one its message announced, and so finds the name
// that was sent with its own message.
class WindowReportQueue {
public:
    using Post = std::function<void(unsigned message)>;
    explicit WindowReportQueue(Post post);

    IRestoreSink& Sink() { return queue_; }
    // The reports up to the next one that a message announces; empty when none waits.
    std::vector<RestoreReport> TakeThroughNextMessage();

private:
    ReportQueue queue_;
};
