#include "restoration/zip/OrderedWriter.h"

#include "restoration/zip/ExtractionPool.h"
#include "restoration/zip/ZipErrors.h"

namespace zip {
namespace {

// How often the caller passes on the progress of the item it waits for.
constexpr unsigned kProgressIntervalMs = 20;

// An exception that the listener threw while the item was being written: it
// leaves the writer unchanged, after the partly written file is gone.
struct ListenerException {
    std::exception_ptr original;
};

}  // namespace

void ThrowAbort(std::uint16_t method) {
    if (ProgressFollowsCompressedData(method)) throw EAbortProgress("Extraction aborted");
    throw EUserAbort("Extraction aborted");
}

OrderedWriter::OrderedWriter(ArchiveReader& reader, NameRules rules, unsigned threads, bool createDirs,
                             WritingListener& listener)
    : createDirs_(createDirs), listener_(listener) {
    if (threads > 1) {
        pool_ = std::make_unique<ExtractionPool>(reader.Input(), rules, threads);
        if (pool_->Threads() <= 1) pool_.reset();
    }
    if (!pool_) extractor_.emplace(reader, rules);
}

OrderedWriter::~OrderedWriter() = default;

void OrderedWriter::MakeRoom() {
    if (!pool_) return;
    if (inFlight_.size() >= pool_->Window()) {
        // Once the caller has to wait, it lands all that is done and refills
        // the window in one go: small items then cost the threads one wake-up
        // a window, not one an item.
        TakeBackOldest();
        while (!inFlight_.empty() && pool_->OldestDone()) TakeBackOldest();
    }
    if (!inFlight_.empty()) RelayProgress();
}

void OrderedWriter::Submit(std::size_t item, const EntryRecord& record, ItemTarget target) {
    if (!pool_) return WriteHere(item, record, target);
    const bool isFile = !target.IsFolder();
    pool_->Submit(record, std::move(target), createDirs_);
    inFlight_.push_back(item);
    if (isFile) AnswerStart();
}

void OrderedWriter::SubmitFailed(std::size_t item, std::exception_ptr failure) {
    if (!pool_) return listener_.Failed(item, failure);
    pool_->SubmitFailed(failure);
    inFlight_.push_back(item);
}

void OrderedWriter::Finish() {
    while (!inFlight_.empty()) TakeBackOldest();
}

void OrderedWriter::WriteHere(std::size_t item, const EntryRecord& record, const ItemTarget& target) {
    const ItemExtractor::ProgressCallback progress = [&](int percent) {
        try {
            return listener_.Progress(item, percent);
        } catch (...) {
            throw ListenerException{std::current_exception()};
        }
    };
    std::exception_ptr failure;
    try {
        std::optional<PendingFile> pending = extractor_->Write(record, target, WriteOptions{createDirs_}, progress);
        if (pending) ItemExtractor::Land(*pending, record);
    } catch (const ItemAborted&) {
        ThrowAbort(record.method);
    } catch (const ListenerException& listener) {
        std::rethrow_exception(listener.original);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) listener_.Failed(item, failure);
}

// Waits for the oldest item, passing on its progress, and lands it or reports
// its failure. A listener's exception leaves the rest to the pool, which drops
// every file not landed.
void OrderedWriter::TakeBackOldest() {
    const std::size_t item = inFlight_.front();
    while (!pool_->WaitForOldest(kProgressIntervalMs)) RelayProgress();
    RelayProgress();
    if (pool_->Oldest().abandoned) ThrowAbort(pool_->Oldest().record.method);
    if (const std::exception_ptr failure = LandOldest()) listener_.Failed(item, failure);
}

// The oldest item, done: its file takes its name (or what failed it is
// answered), and the pool forgets it.
std::exception_ptr OrderedWriter::LandOldest() {
    ExtractionPool::Job& job = pool_->Oldest();
    std::exception_ptr failure = job.failure;
    if (!failure && job.pending) {
        try {
            ItemExtractor::Land(*job.pending, job.record);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    pool_->TakeBackOldest();
    inFlight_.pop_front();
    return failure;
}

// As on one thread, the item just handed over may be aborted before the next
// is announced: a first progress of 0 gives the listener that chance.
void OrderedWriter::AnswerStart() {
    pool_->Newest().relayed = 0;
    if (listener_.Progress(inFlight_.back(), 0)) AbortOnThreads(pool_->Newest().record.method);
}

void OrderedWriter::RelayProgress() {
    ExtractionPool::Job& job = pool_->Oldest();
    const int percent = job.percent.load(std::memory_order_relaxed);
    if (percent < 0 || percent == job.relayed) return;
    job.relayed = percent;
    if (listener_.Progress(inFlight_.front(), percent)) AbortOnThreads(job.record.method);
}

// The exception's class follows the method of the item whose progress aborted.
void OrderedWriter::AbortOnThreads(std::uint16_t method) {
    // The item in hand is the newest handed over: it stops at its next block
    // and goes. Those before it, as on one thread, are finished and land
    // without progress; one that fails is named, as one thread would have
    // named it before the abort, so that it is not taken for restored.
    pool_->AbandonNewest();
    while (inFlight_.size() > 1) {
        while (!pool_->WaitForOldest(kProgressIntervalMs)) {
        }
        const std::size_t item = inFlight_.front();
        if (const std::exception_ptr failure = LandOldest()) listener_.FailedBeforeAbort(item, failure);
    }
    ThrowAbort(method);
}

}  // namespace zip
