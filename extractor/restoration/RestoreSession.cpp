/*
 * Drives one restoration's worker from the front end. Start fills the job from the caller's lists
 * and starts the worker thread, and Cancel signals the stop event and sets the cancel flag. Handle
 * routes the worker's queued messages to the log. The finished message ends the run:
 * HandleFinished waits for the thread, writes the outcome and resets the event, the flag and
 * restoring_, so Start can run again. The job, the flag and the leftover sweeper are members that
 * the worker reads through pointers.
 */
#include "restoration/RestoreSession.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "localisation/MessageLists.h"
#include "restoration/RestoreWorker.h"

namespace {

// How long HandleFinished waits for the thread after the finished message before ending it
// forcibly.
constexpr unsigned kWorkerEndWaitMilliseconds = 10000;
// All bits set: the exit code given to a worker that is ended forcibly.
constexpr std::uint32_t kTerminatedExitCode = static_cast<std::uint32_t>(-1);

}  // namespace

RestoreSession::RestoreSession(RestoreLog::MessageText messageText)
    : stopEvent_(platform::ManualResetEvent::Create()), log_(std::move(messageText)) {}

RestoreSession::~RestoreSession() {
    // A worker still running must not outlive the job it reads.
    if (workerThread_) {
        // Signals the stop so the worker can see it before its thread object is released.
        Cancel();
        workerThread_.reset();
    }
}

int RestoreSession::Start(bool clearFolders, const std::vector<std::string>& elementNames,
                          const std::vector<std::string>& destinationFolders, const std::string& archivePath,
                          TUnZipper* unzipper, IRestoreReceiver& receiver, platform::ThreadPriority priority) {
    // Set before anything else and cleared on each early return, so a failed Start leaves the
    // session idle.
    restoring_ = true;
    if (!stopEvent_) {
        restoring_ = false;
        return localisation::kMsgNoStopEvent;
    }
    // A fresh job, so fields not set below keep their defaults rather than the last run's.
    job_ = TRestoreJob{};
    job_.ClearFolders = clearFolders;
    // Only pointers are kept, which is why the lists must stay alive until the finished message.
    job_.ElementNames = &elementNames;
    job_.DestinationFolders = &destinationFolders;
    job_.ArchivePath = archivePath;
    job_.StopEvent = stopEvent_.get();
    job_.CancelRequested = &cancelRequested_;
    job_.Unzipper = unzipper;
    job_.MainForm = &receiver;
    // Renewed so that RemovedLeftovers counts only this run.
    leftovers_ = platform::LeftoverSweeper{};
    job_.Leftovers = &leftovers_;

    // Reset before the thread starts, so a stop left from an earlier Cancel does not end the new
    // run at once.
    stopEvent_->Reset();
    std::atomic_ref<std::int32_t>(cancelRequested_).store(0);
    log_.Clear();

    // The lambda reads the member job_, so the session must outlive the thread.
    workerThread_ = platform::WorkerThread::Start([this] { return RestoreThreadProc(job_); }, priority);
    if (!workerThread_) {
        restoring_ = false;
        return localisation::kMsgCannotCreateThread;
    }
    return 0;
}

void RestoreSession::Cancel() {
    // The worker polls these separately: StopRequested reads the event, CancelFlagSet reads the
    // flag.
    if (stopEvent_) stopEvent_->Signal();
    std::atomic_ref<std::int32_t>(cancelRequested_).store(1);
}

void RestoreSession::HandleProgress(const std::string& itemName) { log_.Progress(itemName); }

void RestoreSession::HandleItemFailed(const std::string& itemName) { log_.ItemFailed(itemName); }

void RestoreSession::HandleFinished(std::uint32_t result) {
    if (workerThread_ && !workerThread_->WaitFor(kWorkerEndWaitMilliseconds)) {
        workerThread_->Terminate(kTerminatedExitCode);
        // Gives the forcibly ended thread a moment before the log is written and the thread object
        // released.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    log_.Finished(result);
    if (stopEvent_) stopEvent_->Reset();
    workerThread_.reset();
    restoring_ = false;
    std::atomic_ref<std::int32_t>(cancelRequested_).store(0);
}

void RestoreSession::Handle(const RestoreMessage& message) {
    switch (message.message) {
        case WM_RESTORE_PROGRESS: HandleProgress(message.name); break;
        case WM_RESTORE_ITEM_FAILED: HandleItemFailed(message.name); break;
        case WM_RESTORE_FINISHED: HandleFinished(message.result); break;
        // Any other message is ignored.
        default: break;
    }
}
