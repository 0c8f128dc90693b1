// The one question a restoration may ask before it writes anything, carried
// from the worker to the window's thread: the worker posts it and waits, the
// window shows it when the posted message comes and passes the answer back.
// The window's thread never waits for the worker.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "restoration/plan/ExistingFiles.h"
#include "restoration/reports/RestoreReports.h"

class NewerFilesQuestion {
public:
    using Answer = std::optional<ExistingFiles>;  // nothing: end the run
    using Post = std::function<void()>;
    using Show = std::function<Answer(const NewerFilesFound&)>;

    // Made on the window's thread; post announces a question, show asks it there.
    NewerFilesQuestion(Post post, Show show) : post_(std::move(post)), show_(std::move(show)) {}

    // On the worker: the user's answer. Asked on the window's thread itself
    // (a worker that runs inside its start), it is shown at once.
    Answer Ask(const NewerFilesFound& found);
    // On the window's thread, for the posted message: shows the waiting question.
    void ShowWaiting();
    // Ends a waiting question without an answer (the window goes away).
    void Withdraw();

private:
    void Settle(Answer answer);

    Post post_;
    Show show_;
    const std::thread::id windowThread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<NewerFilesFound> waiting_;
    std::optional<Answer> answer_;
    bool withdrawn_ = false;
};
