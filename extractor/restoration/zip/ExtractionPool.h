// Items written on threads of their own while the caller keeps the order: the
// caller submits items in archive order, the threads write each to its
// temporary file (every thread with its own archive reader, decoder and
// buffers), and the caller takes them back oldest first to land them. The
// threads see copies of what they need: they touch no item of the component
// and raise no event.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Thread.h"
#include "restoration/zip/ArchiveReader.h"
#include "restoration/zip/ItemExtractor.h"
#include "restoration/zip/ItemName.h"
#include "restoration/zip/ZipEntry.h"
#include "restoration/zip/ZipErrors.h"

namespace zip {

class ExtractionPool {
public:
    struct Job {
        std::string name;
        EntryRecord record;
        ExtractSettings settings;
        std::atomic<int> percent{-1};  // the item's latest progress, -1 before the first
        std::atomic<bool> abandon{false};  // tested at every block
        int relayed = -1;              // the caller's: the last percentage it passed on
        // Written by the thread before it marks the job done:
        std::optional<PendingFile> pending;  // nothing for a folder entry or a failed item
        std::exception_ptr failure;          // why the item failed
        bool abandoned = false;              // stopped by Abandon
        bool started = false;                // under the pool's lock
        bool done = false;                   // under the pool's lock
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
    std::size_t InFlight() const { return jobs_.size(); }

    void Submit(std::string name, const EntryRecord& record, ExtractSettings settings);
    // The oldest item not taken back (there must be one).
    Job& Oldest() { return *jobs_.front(); }
    Job& Newest() { return *jobs_.back(); }
    // Waits at most the time for the oldest item to be done; true when it is.
    bool WaitForOldest(unsigned milliseconds);
    // Forgets the oldest item, which must be done (its file, unless landed, goes).
    void TakeBackOldest();
    // Every thread drops its item at its next block; nothing more is started.
    void Abandon();
    // The newest item is dropped at its next block, or never started.
    void AbandonNewest();

private:
    // Enough to keep every thread busy while the caller lands a batch, few
    // enough that the reports of begun items stay close to the files written.
    static constexpr std::size_t kItemsPerThread = 16;

    std::uint32_t Run();
    // Under the lock: the oldest job no thread has taken; a job marked done
    // without being started.
    Job* Unstarted() const;
    void DropIfUnstarted(Job& job);
    Job* NextJob();
    void Write(ItemExtractor& extractor, Job& job);
    void RetryAfterOlderJobs(ItemExtractor& extractor, Job& job);
    // Under the lock: every job submitted before this one is done.
    bool OlderJobsDone(const Job& job) const;

    SharedInput input_;
    NameRules rules_;
    std::mutex mutex_;
    std::condition_variable work_;  // a job was submitted, or the pool stops
    std::condition_variable done_;  // a job is done
    std::deque<std::unique_ptr<Job>> jobs_;  // oldest first
    bool stopping_ = false;
    // Last, so that the threads end before what they use goes.
    std::vector<std::unique_ptr<platform::WorkerThread>> threads_;
};

}  // namespace zip
