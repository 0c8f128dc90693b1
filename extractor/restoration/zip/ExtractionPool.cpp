#include "restoration/zip/ExtractionPool.h"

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

void ExtractionPool::Submit(const EntryRecord& record, ItemTarget target, bool createDirs) {
    auto job = std::make_unique<Job>();
    job->record = record;
    job->target = std::move(target);
    job->options = WriteOptions{createDirs, &job->abandon};
    jobs_.Push(std::move(job));
}

void ExtractionPool::SubmitFailed(std::exception_ptr failure) {
    auto job = std::make_unique<Job>();
    job->failure = std::move(failure);
    job->started = job->done = true;
    jobs_.Push(std::move(job));
}

namespace {

void DropIfUnstarted(ExtractionPool::Job& job) {
    if (job.started) return;
    job.started = true;
    job.abandoned = true;
    job.done = true;
}

}  // namespace

void ExtractionPool::Abandon() {
    jobs_.Alter(
        [](platform::OrderedJobs<Job>::Jobs& jobs) {
            for (const std::unique_ptr<Job>& job : jobs) DropIfUnstarted(*job);
            for (const std::unique_ptr<Job>& job : jobs) job->abandon = true;
        },
        true);
}

void ExtractionPool::AbandonNewest() {
    jobs_.Alter([](platform::OrderedJobs<Job>::Jobs& jobs) {
        if (jobs.empty()) return;
        jobs.back()->abandon = true;
        DropIfUnstarted(*jobs.back());
    });
}

std::uint32_t ExtractionPool::Run() {
    // Made on the thread, so that its buffers are the thread's and go with it.
    ArchiveReader reader(std::make_unique<SharedInputView>(input_));
    ItemExtractor extractor(reader, rules_);
    while (Job* job = jobs_.Take()) {
        Write(extractor, *job);
        RetryForSpace(extractor, *job);
        jobs_.MarkDone(*job);
    }
    return 0;
}

void ExtractionPool::Write(ItemExtractor& extractor, Job& job) {
    const ItemExtractor::ProgressCallback progress = [&job](int percent) {
        job.percent.store(percent, std::memory_order_relaxed);
        return false;
    };
    try {
        std::optional<PendingFile> pending = extractor.Write(job.record, job.target, job.options, progress);
        if (pending) job.pending.emplace(std::move(*pending));
    } catch (const ItemAborted&) {
        job.abandoned = true;
    } catch (...) {
        job.failure = std::current_exception();
    }
}

// A write that failed for want of space may have lacked only what other items
// held while they were written beside it (one that fails gives its space back
// at once): once every older item is done and no younger one is being
// written, the item is written again, as it would have been on one thread
// after the older ones. Items waiting so count as not being written, so two
// of them never wait for each other.
void ExtractionPool::RetryForSpace(ItemExtractor& extractor, Job& job) {
    if (!job.failure || ReportOf(job.failure).code != zecWriteFailed) return;
    const auto setWaiting = [&job](bool waiting) {
        return [&job, waiting](platform::OrderedJobs<Job>::Jobs&) { job.waitingForSpace = waiting; };
    };
    jobs_.Alter(setWaiting(true));
    const auto othersSettled = [&job](const platform::OrderedJobs<Job>::Jobs& jobs) {
        if (job.abandon) return true;
        bool older = true;
        for (const std::unique_ptr<Job>& other : jobs) {
            if (other.get() == &job) {
                older = false;
            } else if (older ? !other->done : other->started && !other->done && !other->waitingForSpace) {
                return false;
            }
        }
        return true;
    };
    const bool settled = jobs_.WaitUntil(othersSettled);
    jobs_.Alter(setWaiting(false));
    if (!settled || job.abandon) return;
    job.failure = nullptr;
    Write(extractor, job);
}

}  // namespace zip
