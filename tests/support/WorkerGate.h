// Holds a worker where a test wants it, so that what happens meanwhile is
// decided by the test and not by the machine's speed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "restoration/session/RestoreSession.h"

namespace testsupport {

class Gate {
public:
    // Called by the worker: waits until the gate is opened.
    void Hold() {
        std::unique_lock<std::mutex> lock(mutex_);
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void WaitUntilHeld() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Holds the next worker again (none may be waiting at it now).
    void Close() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
        held_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool open_ = false;
};

// Starts the platform's worker thread, which waits at the gate before it does
// anything of its work.
inline WorkerStarter HeldAtStart(Gate& gate) {
    return [&gate](std::function<std::uint32_t()> procedure, platform::ThreadPriority priority) {
        return StartWorkerThread(
            [&gate, procedure = std::move(procedure)] {
                gate.Hold();
                return procedure();
            },
            priority);
    };
}

}  // namespace testsupport
