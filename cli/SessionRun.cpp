#include "SessionRun.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ProgressLine.h"
#include "localisation/messages/MessageLists.h"
#include "platform/Console.h"
#include "restoration/session/ReportQueue.h"

namespace cli {
namespace {

constexpr unsigned kPollMilliseconds = 100;

// Raised from the worker's thread when its plan (so that the progress line
// shows at once) and its end are queued; each wait takes it down again.
class WakeSignal {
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
        raised_ = false;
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
    // Only the plan and the end wake this thread at once; the reports in
    // between are taken in batches at each poll, so that the worker never
    // waits for a wake-up.
    WakeSignal wake;
    ReportQueue queue([&wake](const RestoreReport& report) {
        if (std::holds_alternative<WorkPlanned>(report) || std::holds_alternative<WorkFinished>(report)) wake.Raise();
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
        // Asked at every poll; the first yes cancels.
        if (options.interrupted && options.interrupted() && !cancelled) {
            session.Cancel();
            cancelled = true;
        }
        wake.WaitFor(kPollMilliseconds);
        while (const auto report = queue.Take()) {
            session.Handle(*report);
            // The line shows as soon as the totals are known, however short the run.
            if (std::holds_alternative<WorkPlanned>(*report)) line.Show(LineOf(session.Progress()), true);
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
