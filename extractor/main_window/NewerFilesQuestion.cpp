/*
 * Hands a question from a worker to the window's thread and the answer back, through a
 * mutex-guarded slot for the question and one for the answer.
 */
#include "main_window/NewerFilesQuestion.h"

NewerFilesQuestion::Answer NewerFilesQuestion::Ask(const NewerFilesFound& found) {
    if (std::this_thread::get_id() == windowThread_) return show_(found);
    std::unique_lock<std::mutex> lock(mutex_);
    // After Withdraw no question is posted and the worker gets no answer, so its run ends.
    if (withdrawn_) return std::nullopt;
    waiting_ = found;
    answer_.reset();
    lock.unlock();
    post_();
    lock.lock();
    answered_.wait(lock, [this] { return answer_.has_value(); });
    return *answer_;
}

void NewerFilesQuestion::ShowWaiting() {
    std::optional<NewerFilesFound> found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The swap takes the question out, so a second posted message finds nothing and shows
        // nothing.
        found.swap(waiting_);
    }
    if (found) Settle(show_(*found));
}

void NewerFilesQuestion::Withdraw() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        withdrawn_ = true;
    }
    Settle(std::nullopt);
}

void NewerFilesQuestion::Settle(Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = answer;
    answered_.notify_all();
}
