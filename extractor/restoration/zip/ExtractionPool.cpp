#include "restoration/zip/ExtractionPool.h"

#include <chrono>
#include <utility>

namespace zip {

ExtractionPool::ExtractionPool(ArchiveInput& input, NameRules rules, unsigned threads)
    : input_(input), rules_(rules) {
    for (unsigned i = 0; i < threads; ++i) {
        auto thread = platform::WorkerThread::Start([this] { return Run(); }, platform::ThreadPriority::Caller);
        if (!thread) break;
        threads_.push_back(std::move(thread));
    }
}

ExtractionPool::~ExtractionPool() {
    Abandon();
    threads_.clear();  // waits for each
}

void ExtractionPool::Submit(std::string name, const EntryRecord& record, ExtractSettings settings) {
    auto job = std::make_unique<Job>();
    job->name = std::move(name);
    job->record = record;
    job->settings = std::move(settings);
    job->settings.abandon = &job->abandon;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    work_.notify_one();
}

bool ExtractionPool::WaitForOldest(unsigned milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    const Job& job = *jobs_.front();
    return done_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&job] { return job.done; });
}

void ExtractionPool::TakeBackOldest() {
    std::unique_ptr<Job> job;
    const std::lock_guard<std::mutex> lock(mutex_);
    job = std::move(jobs_.front());
    jobs_.pop_front();
}

void ExtractionPool::Abandon() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        for (const std::unique_ptr<Job>& job : jobs_) DropIfUnstarted(*job);
        for (const std::unique_ptr<Job>& job : jobs_) job->abandon = true;
    }
    work_.notify_all();
    done_.notify_all();
}

void ExtractionPool::AbandonNewest() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.empty()) return;
        jobs_.back()->abandon = true;
        DropIfUnstarted(*jobs_.back());
    }
    done_.notify_all();
}

void ExtractionPool::DropIfUnstarted(Job& job) {
    if (job.started) return;
    job.started = true;
    job.abandoned = true;
    job.done = true;
}

ExtractionPool::Job* ExtractionPool::Unstarted() const {
    for (const std::unique_ptr<Job>& job : jobs_) {
        if (!job->started) return job.get();
    }
    return nullptr;
}

ExtractionPool::Job* ExtractionPool::NextJob() {
    std::unique_lock<std::mutex> lock(mutex_);
    work_.wait(lock, [this] { return stopping_ || Unstarted(); });
    if (stopping_) return nullptr;
    Job* job = Unstarted();
    job->started = true;
    return job;
}

std::uint32_t ExtractionPool::Run() {
    // Made on the thread, so that its buffers are the thread's and go with it.
    ArchiveReader reader(std::make_unique<SharedInputView>(input_));
    ItemExtractor extractor(reader, rules_);
    while (Job* job = NextJob()) {
        Write(extractor, *job);
        RetryAfterOlderJobs(extractor, *job);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            job->done = true;
        }
        done_.notify_all();
    }
    return 0;
}

void ExtractionPool::Write(ItemExtractor& extractor, Job& job) {
    const ItemExtractor::ProgressCallback progress = [&job](int percent) {
        job.percent.store(percent, std::memory_order_relaxed);
        return false;
    };
    try {
        std::optional<PendingFile> pending = extractor.Write(job.name, job.record, job.settings, progress);
        if (pending) job.pending.emplace(std::move(*pending));
    } catch (const ItemAborted&) {
        job.abandoned = true;
    } catch (...) {
        job.failure = std::current_exception();
    }
}

// A write that failed for want of space may have lacked only what older items
// held while they were written beside it (one that fails gives its space back
// at once): once those are done, the item is written again, as it would have
// been on one thread after them.
void ExtractionPool::RetryAfterOlderJobs(ItemExtractor& extractor, Job& job) {
    if (!job.failure || ReportOf(job.failure).code != zecWriteFailed) return;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return stopping_ || job.abandon || OlderJobsDone(job); });
        if (stopping_ || job.abandon) return;
    }
    job.failure = nullptr;
    Write(extractor, job);
}

bool ExtractionPool::OlderJobsDone(const Job& job) const {
    for (const std::unique_ptr<Job>& other : jobs_) {
        if (other.get() == &job) return true;
        if (!other->done) return false;
    }
    return true;
}

}  // namespace zip
