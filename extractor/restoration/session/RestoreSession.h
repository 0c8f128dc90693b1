// One front end's side of restorations and checks: starting the worker,
// cancelling it and following its reports into the log and the progress, then
// waiting for it and returning to idle. The main window and the command line
// both drive the engine through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Thread.h"
#include "restoration/carry_out/RestoreJob.h"
#include "restoration/reports/RestoreLog.h"
#include "restoration/reports/WorkProgress.h"

// Why a run did not start; the session is idle again then.
enum class StartOutcome { Started, NoStopEvent, CannotCreateThread };

// The worker's thread as the session uses it; going away, it waits for the
// thread to end.
class IRestoreWorker {
public:
    virtual ~IRestoreWorker() = default;
    // True when the thread has ended within the time.
    virtual bool WaitFor(unsigned milliseconds) = 0;
    // Ends a thread that does not end by itself (see platform::WorkerThread).
    virtual void Terminate(std::uint32_t exitCode) = 0;
};

using WorkerStarter = std::function<std::unique_ptr<IRestoreWorker>(std::function<std::uint32_t()> procedure,
                                                                    platform::ThreadPriority priority)>;

// The platform's worker thread; nothing when it cannot be created.
std::unique_ptr<IRestoreWorker> StartWorkerThread(std::function<std::uint32_t()> procedure,
                                                  platform::ThreadPriority priority);

// How long the end of a run waits for the worker: the wait after its finished
// report, and the wait after ending it forcibly.
struct WorkerEndWaits {
    unsigned forEnd = 10000;
    unsigned afterTerminate = 1000;
};

class RestoreSession {
public:
    // Creates the stop event (not signalled); a session without one cannot
    // start. The starter and the waits are there for tests to replace.
    explicit RestoreSession(RestoreLog::MessageText messageText, WorkerStarter starter = StartWorkerThread,
                            WorkerEndWaits waits = {});
    ~RestoreSession();
    RestoreSession(const RestoreSession&) = delete;
    RestoreSession& operator=(const RestoreSession&) = delete;

    // Starts a restoration: fills the job, resets the stop event and the cancel
    // flag, clears the log and the progress, and starts the worker, at
    // below-normal priority unless told otherwise (a command line has no window
    // to keep responsive). The request's lists and archive and the sink must
    // stay unchanged until the finished report has been handled.
    StartOutcome Start(const RestoreRequest& request, IRestoreSink& sink,
                       platform::ThreadPriority priority = platform::ThreadPriority::BelowNormal);
    // The same for a check of the request's data that writes nothing.
    StartOutcome StartVerify(const RestoreRequest& request, IRestoreSink& sink,
                             platform::ThreadPriority priority = platform::ThreadPriority::BelowNormal);

    // The same for a comparison of the request's targets with the backup.
    StartOutcome StartCompare(const RestoreRequest& request, IRestoreSink& sink,
                              platform::ThreadPriority priority = platform::ThreadPriority::BelowNormal);

    // Asks the worker to stop: the stop event first, then the cancel flag.
    void Cancel();

    // Follows one report, on the front end's thread, in the order sent. The
    // finished report waits at most the end wait for the worker (then ends it
    // forcibly and waits one more second), writes the outcome and returns to idle.
    void Handle(const RestoreReport& report);

    bool Restoring() const { return restoring_; }
    bool Verifying() const { return restoring_ && job_.Kind == WorkKind::Verify; }
    // A check or a comparison: a run that writes nothing.
    bool Reading() const { return restoring_ && job_.Kind != WorkKind::Restore; }
    bool HasStopEvent() const { return stopEvent_ != nullptr; }
    RestoreLog& Log() { return log_; }
    const RestoreLog& Log() const { return log_; }
    const WorkProgress& Progress() const { return progress_; }

private:
    StartOutcome Launch(const RestoreRequest& request, IRestoreSink& sink, WorkKind kind,
                        platform::ThreadPriority priority);
    void HandleFinished(std::uint32_t result);

    std::unique_ptr<platform::ManualResetEvent> stopEvent_;
    std::int32_t cancelRequested_ = 0;
    TRestoreJob job_;
    WorkerStarter starter_;
    WorkerEndWaits waits_;
    std::unique_ptr<IRestoreWorker> workerThread_;
    bool restoring_ = false;
    RestoreLog log_;
    WorkProgress progress_;
};
