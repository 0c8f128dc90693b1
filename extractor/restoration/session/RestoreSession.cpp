/*
 * Drives one run on a worker thread and brings the session back to idle. Launch fills the job the
 * worker reads and resets the stop event, cancel flag, log and progress, then starts the thread.
 * Handle is fed reports in order: it updates the progress and the log, and on WorkFinished it
 * waits for the worker or ends it. The cancel flag is a plain integer accessed through
 * std::atomic_ref and shared with the worker by pointer.
 */
#include "restoration/session/RestoreSession.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "restoration/carry_out/RestoreWorker.h"

namespace {

constexpr std::uint32_t kTerminatedExitCode = static_cast<std::uint32_t>(-1);

// Adapts the platform's worker thread to IRestoreWorker and owns the thread object.
class PlatformWorker : public IRestoreWorker {
public:
    explicit PlatformWorker(std::unique_ptr<platform::WorkerThread> thread) : thread_(std::move(thread)) {}
    bool WaitFor(unsigned milliseconds) override { return thread_->WaitFor(milliseconds); }
    void Terminate(std::uint32_t exitCode) override { thread_->Terminate(exitCode); }

private:
    std::unique_ptr<platform::WorkerThread> thread_;
};

}  // namespace

std::unique_ptr<IRestoreWorker> StartWorkerThread(std::function<std::uint32_t()> procedure,
                                                  platform::ThreadPriority priority) {
    auto thread = platform::WorkerThread::Start(std::move(procedure), priority);
    if (!thread) return nullptr;
    return std::make_unique<PlatformWorker>(std::move(thread));
}

RestoreSession::RestoreSession(RestoreLog::MessageText messageText, WorkerStarter starter, WorkerEndWaits waits)
    : stopEvent_(platform::ManualResetEvent::Create()),
      starter_(std::move(starter)),
      waits_(waits),
      log_(std::move(messageText)) {}

RestoreSession::~RestoreSession() {
    // A worker still running must not outlive the job it reads.
    if (workerThread_) {
        Cancel();
        // Cancel comes first, so that the wait made by releasing the worker ends soon rather than
        // lasting the whole run.
        workerThread_.reset();
    }
}

StartOutcome RestoreSession::Start(const RestoreRequest& request, IRestoreSink& sink,
                                   platform::ThreadPriority priority) {
    return Launch(request, sink, WorkKind::Restore, priority);
}

StartOutcome RestoreSession::StartVerify(const RestoreRequest& request, IRestoreSink& sink,
                                         platform::ThreadPriority priority) {
    return Launch(request, sink, WorkKind::Verify, priority);
}

StartOutcome RestoreSession::StartCompare(const RestoreRequest& request, IRestoreSink& sink,
                                          platform::ThreadPriority priority) {
    return Launch(request, sink, WorkKind::Compare, priority);
}

StartOutcome RestoreSession::Launch(const RestoreRequest& request, IRestoreSink& sink, WorkKind kind,
                                    platform::ThreadPriority priority) {
    // The flag is set before the checks and cleared on each failed start, so Restoring() reads
    // false after any outcome but Started.
    restoring_ = true;
    if (!stopEvent_) {
        restoring_ = false;
        return StartOutcome::NoStopEvent;
    }
    // The job points at this session's flag and event and at the caller's sink, so all three must
    // outlive the worker.
    job_ = TRestoreJob{request, kind, &cancelRequested_, stopEvent_.get(), &sink, {}};

    stopEvent_->Reset();
    std::atomic_ref<std::int32_t>(cancelRequested_).store(0);
    log_.Clear();
    progress_.Reset();

    // The lambda reads the member job_ through this rather than a copy, so job_ must stay
    // unchanged while the worker runs.
    workerThread_ = starter_ ? starter_([this] { return RestoreThreadProc(job_); }, priority) : nullptr;
    if (!workerThread_) {
        restoring_ = false;
        return StartOutcome::CannotCreateThread;
    }
    return StartOutcome::Started;
}

void RestoreSession::Cancel() {
    if (stopEvent_) stopEvent_->Signal();
    std::atomic_ref<std::int32_t>(cancelRequested_).store(1);
}

void RestoreSession::Handle(const RestoreReport& report) {
    progress_.Apply(report);
    if (const auto* begun = std::get_if<ItemBegun>(&report)) log_.Progress(begun->name);
    if (const auto* failed = std::get_if<ItemFailed>(&report)) log_.ItemFailed(failed->name);
    if (const auto* finished = std::get_if<WorkFinished>(&report)) HandleFinished(finished->result);
}

void RestoreSession::HandleFinished(std::uint32_t result) {
    // The wait lasts up to forEnd (10000 ms by default). A worker still running then is terminated
    // and given afterTerminate more.
    if (workerThread_ && !workerThread_->WaitFor(waits_.forEnd)) {
        workerThread_->Terminate(kTerminatedExitCode);
        std::this_thread::sleep_for(std::chrono::milliseconds(waits_.afterTerminate));
    }
    log_.Finished(result);
    if (stopEvent_) stopEvent_->Reset();
    workerThread_.reset();
    restoring_ = false;
    // The flag is cleared only after the worker is gone, so a cancel made during the end does not
    // linger into idle.
    std::atomic_ref<std::int32_t>(cancelRequested_).store(0);
}
