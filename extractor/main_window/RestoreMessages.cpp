/*
 * Maps each kind of worker report to the window message that announces it, and drains the queue in
 * step with those messages.
 */
#include "main_window/RestoreMessages.h"

#include <utility>

namespace {

// One overload per report kind; 0 means the report is queued without a message of its own.
struct MessageOf {
    unsigned operator()(const WorkPlanned&) const { return 0; }
    unsigned operator()(const LeftoversRemoved&) const { return 0; }
    unsigned operator()(const ItemBegun&) const { return WM_RESTORE_PROGRESS; }
    unsigned operator()(const ItemFailed&) const { return WM_RESTORE_ITEM_FAILED; }
    unsigned operator()(const ItemStopped&) const { return 0; }
    unsigned operator()(const DestinationCompared&) const { return 0; }
    unsigned operator()(const WorkFinished&) const { return WM_RESTORE_FINISHED; }
};

}  // namespace

unsigned WindowMessageOf(const RestoreReport& report) { return std::visit(MessageOf{}, report); }

WindowReportQueue::WindowReportQueue(Post post)
    : queue_([post = std::move(post)](const RestoreReport& report) {
          if (const unsigned message = WindowMessageOf(report); message != 0 && post) post(message);
      }) {}

std::vector<RestoreReport> WindowReportQueue::TakeThroughNextMessage() {
    std::vector<RestoreReport> taken;
    while (auto report = queue_.Take()) {
        const bool announced = WindowMessageOf(*report) != 0;
        taken.push_back(std::move(*report));
        // Example: with WorkPlanned, ItemBegun, ItemFailed waiting, the first call takes
        // WorkPlanned and ItemBegun, and the next takes ItemFailed alone.
        if (announced) break;
    }
    return taken;
}
