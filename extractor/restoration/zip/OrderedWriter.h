// Items of an open archive written to targets their caller chose, in the order
// it hands them over: on the caller's thread, or on a pool of threads while
// the caller goes on. Each item is written to a temporary file that takes its
// target's name in that order; progress and failures come back through a
// listener on the caller's thread, in the order of the items. The component's
// ExtractTaggedItems and a planned restoration both write through it.
#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <optional>

#include "restoration/zip/ArchiveReader.h"
#include "restoration/zip/ItemExtractor.h"
#include "restoration/zip/ZipEntry.h"

namespace zip {

class ExtractionPool;

// What the writer tells its caller, on the caller's thread; item is the number
// the caller handed the item over with.
class WritingListener {
public:
    virtual ~WritingListener() = default;
    // The item's progress (0 to 100); true aborts the extraction at this item.
    virtual bool Progress(std::size_t item, int percent) = 0;
    // The item failed and nothing of it stays; ReportOf(failure) says how.
    virtual void Failed(std::size_t item, std::exception_ptr failure) = 0;
    // An item handed over before the one whose progress aborted failed while
    // the abort let it finish.
    virtual void FailedBeforeAbort(std::size_t item, std::exception_ptr failure) { Failed(item, failure); }
};

class OrderedWriter {
public:
    // threads > 1 asks for a pool of that many; with fewer started, items are
    // written on the calling thread.
    OrderedWriter(ArchiveReader& reader, NameRules rules, unsigned threads, bool createDirs, WritingListener& listener);
    // Items not landed are abandoned and their files go.
    ~OrderedWriter();
    OrderedWriter(const OrderedWriter&) = delete;
    OrderedWriter& operator=(const OrderedWriter&) = delete;

    // Before the caller announces the next item: lands what the pool holds
    // beyond its window and passes on the oldest item's progress.
    void MakeRoom();
    // Writes the item to its target. On the calling thread its progress and
    // failure come before this returns; on the pool a file's first progress
    // (0) does, the rest in order later. An abort answer abandons the item in
    // hand, lets those handed over before it finish and land, and leaves as
    // EAbortProgress or EUserAbort by the item's method (a zip::Aborted); an
    // exception of the listener leaves unchanged.
    void Submit(std::size_t item, const EntryRecord& record, ItemTarget target);
    // An item that fails without being written, named after those before it.
    void SubmitFailed(std::size_t item, std::exception_ptr failure);
    // Waits for every item handed over and lands it.
    void Finish();

private:
    void WriteHere(std::size_t item, const EntryRecord& record, const ItemTarget& target);
    void TakeBackOldest();
    std::exception_ptr LandOldest();
    void RelayProgress();
    void AnswerStart();
    [[noreturn]] void AbortOnThreads(std::uint16_t method);

    bool createDirs_;
    WritingListener& listener_;
    std::unique_ptr<ExtractionPool> pool_;
    std::optional<ItemExtractor> extractor_;  // without a pool
    std::deque<std::size_t> inFlight_;        // the pool's items, oldest first
};

// The one place where an abort gets its public class, by the item's method.
[[noreturn]] void ThrowAbort(std::uint16_t method);

}  // namespace zip
