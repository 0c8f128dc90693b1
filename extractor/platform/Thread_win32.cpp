/*
 * Windows side of WorkerThread: Start stores the procedure in State, hands a pointer to it to a
 * thread created suspended, sets the priority and resumes it; the destructor, WaitFor and
 * Terminate all wait on the one handle that State closes when it is destroyed.
 */
#include <windows.h>

#include <new>

#include "platform/Thread.h"

namespace platform {

struct WorkerThread::State {
    // Kept here so the pointer the thread receives stays valid: the destructor waits for the
    // thread before State goes.
    std::function<std::uint32_t()> procedure;
    HANDLE handle = nullptr;
    ~State() {
        if (handle) CloseHandle(handle);
    }
};

namespace {

DWORD WINAPI RunProcedure(LPVOID parameter) {
    auto* procedure = static_cast<std::function<std::uint32_t()>*>(parameter);
    return (*procedure)();
}

}  // namespace

std::unique_ptr<WorkerThread> WorkerThread::Start(std::function<std::uint32_t()> procedure, ThreadPriority priority) {
    std::unique_ptr<WorkerThread> worker(new (std::nothrow) WorkerThread());
    if (!worker) return nullptr;
    worker->state_.reset(new (std::nothrow) State());
    if (!worker->state_) return nullptr;
    State* state = worker->state_.get();
    state->procedure = std::move(procedure);
    DWORD id = 0;
    state->handle = CreateThread(nullptr, 0, RunProcedure, &state->procedure, CREATE_SUSPENDED, &id);
    // Returning null frees the worker; with no handle, neither the destructor's wait nor
    // CloseHandle runs.
    if (!state->handle) return nullptr;
    int level = THREAD_PRIORITY_NORMAL;
    if (priority == ThreadPriority::BelowNormal) level = THREAD_PRIORITY_BELOW_NORMAL;
    // Caller takes over the level of the thread that calls Start.
    if (priority == ThreadPriority::Caller) level = GetThreadPriority(GetCurrentThread());
    SetThreadPriority(state->handle, level);
    ResumeThread(state->handle);
    return worker;
}

WorkerThread::~WorkerThread() {
    if (state_ && state_->handle) WaitForSingleObject(state_->handle, INFINITE);
}

bool WorkerThread::WaitFor(unsigned milliseconds) {
    return WaitForSingleObject(state_->handle, milliseconds) == WAIT_OBJECT_0;
}

void WorkerThread::Terminate(std::uint32_t exitCode) {
    TerminateThread(state_->handle, exitCode);
    WaitForSingleObject(state_->handle, INFINITE);
}

}  // namespace platform
