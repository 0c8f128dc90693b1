// Items written on threads of their own while the caller keeps the order: the
// caller submits items in archive order, the threads write each to its
// temporary file (every thread with its own archive reader, decoder and
// buffers), and the caller takes them back oldest first to land them. The
// threads see copies of what they need: they touch no item of the component
// and raise no event.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Thread.h"
#include "platform/OrderedJobs.h"
#include "restoration/zip/ArchiveReader.h"
#include "restoration/zip/ItemExtractor.h"
#include "restoration/zip/ItemName.h"
#include "restoration/zip/ZipEntry.h"
#include "restoration/zip/ZipErrors.h"

namespace zip {

class ExtractionPool {
public:
    struct Job {
        EntryRecord record;
        ItemTarget target;
        WriteOptions options;
        std::atomic<int> percent{-1};  // the item's latest progress, -1 before the first
        std::atomic<bool> abandon{false};  // tested at every block
        int relayed = -1;              // the caller's: the last percentage it passed on
        // Written by the thread before it marks the job done:
        std::optional<PendingFile> pending;  // nothing for a folder entry or a failed item
        std::exception_ptr failure;          // why the item failed
        bool abandoned = false;              // stopped by Abandon
        bool started = false;                // under the pool's lock
        bool done = false;                   // under the pool's lock
        bool waitingForSpace = false;        // under the pool's lock: failed for space, to be written again
    };

    // Starts up to `threads` threads at the caller's priority that read through
    // input; Threads() says how many started.
    ExtractionPool(ArchiveInput& input, NameRules rules, unsigned threads);
    // Abandons what is in hand and waits for the threads: files not landed go.
    ~ExtractionPool();
    ExtractionPool(const ExtractionPool&) = delete;
    ExtractionPool& operator=(const ExtractionPool&) = delete;

    unsigned Threads() const { return static_cast<unsigned>(threads_.size()); }
    // How many items to keep submitted and not taken back: enough that no
    // thread waits for work while the caller lands the oldest.
    std::size_t Window() const { return Threads() * kItemsPerThread; }
    // Items submitted and not yet taken back.
    std::size_t InFlight() const { return jobs_.Size(); }

    void Submit(const EntryRecord& record, ItemTarget target, bool createDirs);
    // An item that failed before it was handed over: done at once, with its failure.
    void SubmitFailed(std::exception_ptr failure);
    // The oldest item not taken back (there must be one).
    Job& Oldest() { return jobs_.Oldest(); }
    Job& Newest() { return jobs_.Newest(); }
    // Waits at most the time for the oldest item to be done; true when it is.
    bool WaitForOldest(unsigned milliseconds) { return jobs_.WaitForOldest(milliseconds); }
    bool OldestDone() { return jobs_.OldestDone(); }
    // Forgets the oldest item, which must be done (its file, unless landed, goes).
    void TakeBackOldest() { jobs_.PopOldest(); }
    // Every thread drops its item at its next block; nothing more is started.
    void Abandon();
    // The newest item is dropped at its next block, or never started.
    void AbandonNewest();

private:
    // Enough to keep every thread busy while the caller lands an item, few
    // enough that the reports of begun items stay close to the files written.
    static constexpr std::size_t kItemsPerThread = 16;

    std::uint32_t Run();
    void Write(ItemExtractor& extractor, Job& job);
    void RetryForSpace(ItemExtractor& extractor, Job& job);

    SharedInput input_;
    NameRules rules_;
    platform::OrderedJobs<Job> jobs_;
    // Last, so that the threads end before what they use goes.
    std::vector<std::unique_ptr<platform::WorkerThread>> threads_;
};

}  // namespace zip
