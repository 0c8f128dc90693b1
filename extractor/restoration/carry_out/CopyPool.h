// The files of a folder backup copied on threads of their own while the worker
// keeps the order: it reports each file before it hands it over, and takes the
// copies back oldest first, so that they take their names in the order of the
// plan and their failures are named in that order. Each copy has a cancel flag
// of its own; without threads every copy is made at once on the caller's
// thread, polling the run's cancel flag, as a single thread always did.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileCopy.h"
#include "platform/OrderedJobs.h"
#include "platform/Thread.h"
#include "restoration/carry_out/CopySettings.h"
#include "restoration/plan/RestorePlan.h"

class CopyPool {
public:
    struct Copy {
        const PlannedItem* item = nullptr;
        const CopyPaths* paths = nullptr;
        std::int32_t abandon = 0;  // through std::atomic_ref: polled at every chunk
        // Written by the thread that copied, before the copy is marked done:
        std::optional<platform::StagedCopy> staged;  // the data, when the copy went through
        std::string failure;                         // why not, when it failed
        bool fullDisk = false;                       // it failed for want of space
        bool abandoned = false;                      // stopped by a cancel
        bool started = false;                        // under the pool's lock
        bool done = false;                           // under the pool's lock
    };

    // Starts `threads` threads at the caller's priority (none: every copy is
    // made in Submit, polling cancelFlag). beforeCopy, when given, is called
    // before each copy on the thread that makes it.
    CopyPool(unsigned threads, std::int32_t* cancelFlag, CopySettings::BeforeCopy beforeCopy = {});
    // Abandons every copy and waits for the threads; copies not landed go.
    ~CopyPool();
    CopyPool(const CopyPool&) = delete;
    CopyPool& operator=(const CopyPool&) = delete;

    // How many copies to keep handed over and not taken back.
    std::size_t Window() const { return threads_.empty() ? 1 : threads_.size() * kCopiesPerThread; }
    std::size_t InFlight() const { return copies_.Size(); }

    void Submit(const PlannedItem& item, const CopyPaths& paths);
    // Waits at most the time for the oldest copy to be done; true when it is.
    bool WaitForOldest(unsigned milliseconds) { return copies_.WaitForOldest(milliseconds); }
    Copy& Oldest() { return copies_.Oldest(); }
    // Forgets the oldest copy, which must be done (its file, unless landed, goes).
    void TakeBackOldest() { copies_.PopOldest(); }
    // Makes a copy that is done once more on the caller's thread, as if alone.
    void MakeAgain(Copy& copy);
    // Every copy stops at its next chunk, or never starts; with stop, the
    // threads take no more copies.
    void AbandonAll(bool stop = false);

private:
    // Enough that a thread finds the next file when it is done with one while
    // the worker lands a file.
    static constexpr std::size_t kCopiesPerThread = 8;

    std::uint32_t Run();
    void Make(Copy& copy, std::int32_t* cancelFlag) const;

    std::int32_t* cancelFlag_;
    CopySettings::BeforeCopy beforeCopy_;
    platform::OrderedJobs<Copy> copies_;
    // Last, so that the threads end before what they use goes.
    std::vector<std::unique_ptr<platform::WorkerThread>> threads_;
};
