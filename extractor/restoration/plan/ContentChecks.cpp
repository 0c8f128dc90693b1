/*
 * Settles the plan's pending content checks in batches of kBatch. For each batch a Check is built
 * per item (its target and what is known of the backup's copy), up to kMostReaders threads compare
 * them, and then the results are written back into the plan on the calling thread. The pending
 * list is emptied and released at the end.
 */
#include "restoration/plan/ContentChecks.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/Processors.h"
#include "platform/Thread.h"
#include "restoration/zip/TUnZipper.h"

namespace {

// Files read at once: one per processor, at most a handful (the disk sets the pace beyond).
constexpr unsigned kMostReaders = 4;
// Jobs made at a time, so that a million pending files never hold a million paths.
constexpr std::size_t kBatch = 4096;

struct Check {
    std::uint32_t position = 0;  // in the plan's items
    std::string target;
    BackupCopy copy;
    ComparedTarget result;
};

// A ZIP copy is known by the CRC-32 stored for its item, and a folder copy by the path of its
// source file.
Check CheckOf(const RestorePlan& plan, std::uint32_t position) {
    const PlannedItem& item = plan.items[position];
    BackupCopy copy{item.size, std::nullopt, std::nullopt, {}};
    if (plan.archive) {
        copy.crc32 = plan.archive->Item(static_cast<int>(item.index)).Crc32();
    } else {
        copy.sourcePath = plan.PathsOf(item).source;
    }
    return Check{position, plan.TargetOf(item), std::move(copy), {}};
}

// The atomic counter hands out each index once, so every check is done by exactly one reader. The
// calling thread is one of the readers, and each reader keeps its own buffer.
void RunChecks(std::vector<Check>& checks) {
    std::atomic<std::size_t> next{0};
    const auto reader = [&checks, &next]() -> std::uint32_t {
        std::vector<std::uint8_t> buffer;
        for (std::size_t i = next++; i < checks.size(); i = next++) {
            CompareContent(checks[i].target, checks[i].copy, checks[i].result, buffer);
        }
        return 0;
    };
    const unsigned readers = std::clamp(platform::UsableProcessors(), 1u, kMostReaders);
    std::vector<std::unique_ptr<platform::WorkerThread>> helpers;
    // At most readers - 1 helpers, and no more than checks.size() - 1. For example, with 4 readers
    // and 2 checks only one helper starts. A helper that fails to start only leaves more work for
    // the others.
    for (unsigned i = 1; i < readers && checks.size() > i; ++i) {
        if (auto helper = platform::WorkerThread::Start(reader, platform::ThreadPriority::Caller)) {
            helpers.push_back(std::move(helper));
        }
    }
    reader();
    helpers.clear();  // each waits for its thread
}

}  // namespace

void CheckPendingContent(RestorePlan& plan) {
    for (std::size_t start = 0; start < plan.pendingContent.size(); start += kBatch) {
        const std::size_t end = std::min(plan.pendingContent.size(), start + kBatch);
        std::vector<Check> checks;
        checks.reserve(end - start);
        for (std::size_t i = start; i < end; ++i) checks.push_back(CheckOf(plan, plan.pendingContent[i]));
        RunChecks(checks);
        // Results are applied only after every reader has finished, so the plan is never changed
        // while threads run.
        for (Check& check : checks) plan.SetComparison(plan.items[check.position], std::move(check.result));
    }
    plan.pendingContent.clear();
    // Shrinking releases the memory that the list of positions held.
    plan.pendingContent.shrink_to_fit();
}
