#include "SessionRun.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ProgressLine.h"
#include "localisation/MessageLists.h"
#include "platform/Console.h"
#include "restoration/ReportQueue.h"

namespace cli {
namespace {

constexpr unsigned kPollMilliseconds = 100;

// Raised once from the worker's thread when its finished report is queued.
class FinishSignal {
public:
    void Raise() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }
    void WaitFor(unsigned milliseconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return raised_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

Progress LineOf(const WorkProgress& progress) {
    return Progress{progress.Done().files, progress.Total().files, progress.Done().bytes, progress.Total().bytes,
                    progress.Current()};
}

std::string StartFailure(StartOutcome outcome) {
    using namespace localisation;
    return BuiltInMainWindowMessage(outcome == StartOutcome::NoStopEvent ? kMsgNoStopEvent : kMsgCannotCreateThread);
}

}  // namespace

std::string BuiltInMainWindowMessage(int number) {
    return std::string(localisation::BuiltInMessage(localisation::MainWindowMessages(), number));
}

WorkFinished RunSession(RestoreSession& session, const RestoreRequest& request, const SessionRunOptions& options,
                        std::ostream& err) {
    // Only the end wakes this thread at once; the reports in between are taken
    // in batches at each poll, so that the worker never waits for a wake-up.
    FinishSignal finished;
    ReportQueue queue([&finished](const RestoreReport& report) {
        if (std::holds_alternative<WorkFinished>(report)) finished.Raise();
    });
    platform::CatchInterrupts();
    // The user waits for this command; there is no window whose thread needs the
    // processor more, so the worker keeps the normal priority.
    const auto priority = platform::ThreadPriority::Normal;
    const StartOutcome started = options.kind == RunKind::Verify ? session.StartVerify(request, queue, priority)
                                                                 : session.Start(request, queue, priority);
    if (started != StartOutcome::Started) return WorkFinished{rrError, StartFailure(started)};

    ProgressLine line(err, options.showProgress);
    bool cancelled = false;
    while (session.Restoring()) {
        if (!cancelled && options.interrupted && options.interrupted()) {
            session.Cancel();
            cancelled = true;
        }
        finished.WaitFor(kPollMilliseconds);
        while (const auto report = queue.Take()) {
            session.Handle(*report);
            const auto* failed = std::get_if<ItemFailed>(&*report);
            if (!failed || !options.onFailure) continue;
            line.Clear();
            options.onFailure(*failed);
        }
        if (session.Restoring()) line.Show(LineOf(session.Progress()));
    }
    line.Clear();
    return session.Progress().Finished().value_or(WorkFinished{rrError, {}});
}

}  // namespace cli
