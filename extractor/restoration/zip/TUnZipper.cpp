#include "restoration/zip/TUnZipper.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/InputFile.h"
#include "platform/Path.h"
#include "platform/TextEncoding.h"
#include "restoration/zip/ArchiveReader.h"
#include "restoration/zip/ExtractionPool.h"
#include "restoration/zip/ItemExtractor.h"
#include "restoration/zip/ItemNameStore.h"
#include "restoration/zip/LocalHeaderScan.h"
#include "restoration/zip/ZipDirectory.h"
#include "restoration/zip/ZipErrors.h"

namespace {

// One trailing separator goes, except after a drive's ":" (C:\ stays) and
// when nothing would be left (the POSIX root).
std::string BaseDirectoryValue(std::string folder) {
    if (folder.size() >= 2 && platform::EndsWithSeparator(folder) && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

void CheckFolderExists(const std::string& folder) {
    if (!folder.empty() && !platform::IsFolder(folder)) throw ENoSuchDirectory("Folder " + folder + " does not exist");
}

std::string NativeName(const zip::DirectoryEntry& entry) {
    return entry.utf8 ? platform::Utf8ToNative(entry.name) : platform::OemToNative(entry.name);
}

// An archive updated in place appends newer copies of an item: only the last
// of a name found by the local-header scan is kept.
void DropSuperseded(std::vector<TZipItem>& items) {
    const std::vector<bool> superseded =
        zip::SupersededByName(items.size(), [&items](std::size_t i) { return std::string_view(items[i].FileName()); });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (superseded[i]) continue;
        if (kept != i) items[kept] = std::move(items[i]);
        ++kept;
    }
    items.resize(kept);
}

// An exception that an event handler threw while the item was being written:
// it leaves ExtractTaggedItems unchanged, after the partly written file is gone.
struct HandlerException {
    std::exception_ptr original;
};

// The one place where an abort gets its public class, by the item's method.
[[noreturn]] void ThrowAbort(std::uint16_t method) {
    if (zip::ProgressFollowsCompressedData(method)) throw EAbortProgress("Extraction aborted");
    throw EUserAbort("Extraction aborted");
}

// How often the caller passes on the progress of the item it waits for.
constexpr unsigned kProgressIntervalMs = 20;

}  // namespace

struct TUnZipper::Impl {
    std::string fileName;
    std::string baseDirectory;
    std::optional<zip::ArchiveReader> reader;
    zip::ItemNameStore names;  // of the items
    std::vector<TZipItem> items;
    bool extracting = false;  // items must stay where they are while events run
    bool recovered = false;
    std::optional<zip::ItemExtractor> verifier;  // made by the first VerifyItem, kept for its buffers
    std::string failureSystemText;  // of the failure being reported

    void RefuseWhileExtracting(const char* operation) const {
        if (extracting) throw EArchiveException(std::string(operation) + " is not allowed while extracting");
    }
};

TUnZipper::TUnZipper() : impl_(std::make_unique<Impl>()) {}

TUnZipper::~TUnZipper() = default;

const std::string& TUnZipper::FileName() const { return impl_->fileName; }

const std::string& TUnZipper::BaseDirectory() const { return impl_->baseDirectory; }

void TUnZipper::SetBaseDirectory(const std::string& folder) {
    std::string value = BaseDirectoryValue(folder);
    if (impl_->reader) CheckFolderExists(value);
    impl_->baseDirectory = std::move(value);
}

void TUnZipper::OpenArchive(const std::string& path) {
    impl_->RefuseWhileExtracting("OpenArchive");
    CloseArchive();
    CheckFolderExists(impl_->baseDirectory);

    std::optional<platform::InputFile> file = platform::InputFile::Open(path);
    if (!file) throw EArchiveException("Cannot open archive " + path);
    zip::ArchiveReader reader(std::move(*file));
    zip::ItemNameStore names;
    std::vector<TZipItem> items;
    const auto add = [&](zip::DirectoryEntry&& entry) {
        TZipItem& item = items.emplace_back();
        item.TargetName.stored_ = names.Add(NativeName(entry));
        item.entry_ = entry.record;
    };
    std::uint64_t announced = 0;
    const auto expect = [&](std::uint64_t count) {
        announced = count;
        if (count > items.max_size()) throw std::bad_alloc();
        items.reserve(static_cast<std::size_t>(count));
    };
    bool recovered = false;
    try {
        try {
            zip::ReadCentralDirectory(reader, expect, add);
        } catch (const zip::ItemError&) {
            // An intact directory is always preferred; without one the local
            // headers are all there is. A file with none is not an archive.
            std::exception_ptr directoryError = std::current_exception();
            items.clear();
            names.Clear();
            zip::ScanLocalHeaders(reader, add);
            DropSuperseded(items);
            if (items.empty()) std::rethrow_exception(directoryError);
            recovered = true;
        }
    } catch (const std::bad_alloc&) {
        const std::uint64_t count = std::max<std::uint64_t>(announced, items.size());
        std::vector<TZipItem>().swap(items);  // the message needs a little of what they took
        names.Clear();
        throw ENotEnoughMemory(count);
    }
    impl_->reader.emplace(std::move(reader));
    impl_->names = std::move(names);
    impl_->items = std::move(items);
    impl_->fileName = path;
    impl_->recovered = recovered;
}

bool TUnZipper::Recovered() const { return impl_->recovered; }

void TUnZipper::CloseArchive() {
    impl_->RefuseWhileExtracting("CloseArchive");
    impl_->verifier.reset();
    impl_->reader.reset();
    impl_->items.clear();
    impl_->items.shrink_to_fit();
    impl_->names.Clear();
    impl_->fileName.clear();
    impl_->recovered = false;
}

int TUnZipper::GetCount() const { return static_cast<int>(impl_->items.size()); }

TZipItem& TUnZipper::GetItem(int index) { return const_cast<TZipItem&>(ItemAt(index)); }

const TZipItem& TUnZipper::ItemAt(int index) const {
    if (index < 0 || index >= GetCount()) throw std::out_of_range("TUnZipper::GetItem: no item " + std::to_string(index));
    return impl_->items[static_cast<std::size_t>(index)];
}

void TUnZipper::ExtractTaggedItems() {
    if (!impl_->reader) return;
    impl_->RefuseWhileExtracting("ExtractTaggedItems");
    impl_->extracting = true;
    struct ExtractingFlag {
        bool& flag;
        ~ExtractingFlag() { flag = false; }
    } resetFlag{impl_->extracting};
    if (Threads > 1) {
        zip::ExtractionPool pool(impl_->reader->Input(), zip::PlatformNameRules(), Threads);
        if (pool.Threads() > 1) return ExtractOnThreads(pool);
    }
    zip::ItemExtractor extractor(*impl_->reader, zip::PlatformNameRules());

    for (TZipItem& item : impl_->items) {
        if (!item.Tagged) continue;
        bool confirm = true;
        if (OnConfirmProcessItem) OnConfirmProcessItem(*this, item, TProcessType::ptExtract, confirm);
        if (!confirm) continue;
        std::exception_ptr failure;
        try {
            failure = ExtractItem(extractor, item);
        } catch (const zip::ItemAborted&) {
            ThrowAbort(item.entry_.method);
        }
        if (failure) ReportFailure(item, failure);
    }
}

std::exception_ptr TUnZipper::ExtractItem(zip::ItemExtractor& extractor, TZipItem& item) {
    const zip::ItemExtractor::ProgressCallback progress = [&](int percent) {
        bool abort = false;
        if (!OnArchiveItemProgress) return abort;
        try {
            OnArchiveItemProgress(*this, item, percent, abort);
        } catch (...) {
            throw HandlerException{std::current_exception()};
        }
        return abort;
    };
    try {
        extractor.Extract(item.FileName(), item.entry_, Settings(), progress);
    } catch (const zip::ItemAborted&) {
        throw;
    } catch (const HandlerException& handler) {
        std::rethrow_exception(handler.original);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

zip::ExtractSettings TUnZipper::Settings() const {
    zip::ExtractSettings settings;
    settings.baseDirectory = impl_->baseDirectory;
    settings.restorePath = (ExtractOptions & eoRestorePath) != 0;
    settings.createDirs = (ExtractOptions & eoCreateDirs) != 0;
    return settings;
}

void TUnZipper::ExtractOnThreads(zip::ExtractionPool& pool) {
    const std::size_t ahead = pool.Window();
    std::deque<TZipItem*> inFlight;  // the pool's items, oldest first
    for (TZipItem& item : impl_->items) {
        if (!item.Tagged) continue;
        while (inFlight.size() >= ahead) TakeBackOldest(pool, inFlight);
        if (!inFlight.empty()) RelayProgress(pool, inFlight);
        bool confirm = true;
        try {
            if (OnConfirmProcessItem) OnConfirmProcessItem(*this, item, TProcessType::ptExtract, confirm);
        } catch (...) {
            // As on one thread: what was confirmed before is finished, nothing after.
            const std::exception_ptr handler = std::current_exception();
            while (!inFlight.empty()) TakeBackOldest(pool, inFlight);
            std::rethrow_exception(handler);
        }
        if (!confirm) continue;
        pool.Submit(item.FileName(), item.entry_, Settings());
        inFlight.push_back(&item);
        if (!item.IsFolder()) AnswerStart(pool, inFlight);
    }
    while (!inFlight.empty()) TakeBackOldest(pool, inFlight);
}

// Waits for the oldest item, passing on its progress, and lands it or reports
// its failure. A handler's exception leaves the rest to the pool, which drops
// every file not landed.
void TUnZipper::TakeBackOldest(zip::ExtractionPool& pool, std::deque<TZipItem*>& inFlight) {
    TZipItem& item = *inFlight.front();
    while (!pool.WaitForOldest(kProgressIntervalMs)) RelayProgress(pool, inFlight);
    RelayProgress(pool, inFlight);
    if (pool.Oldest().abandoned) ThrowAbort(item.entry_.method);
    if (const std::exception_ptr failure = LandOldest(pool, inFlight)) ReportFailure(item, failure);
}

// The oldest item, done: its file takes its name (or what failed it is
// answered), and the pool forgets it.
std::exception_ptr TUnZipper::LandOldest(zip::ExtractionPool& pool, std::deque<TZipItem*>& inFlight) {
    zip::ExtractionPool::Job& job = pool.Oldest();
    std::exception_ptr failure = job.failure;
    if (!failure && job.pending) {
        try {
            zip::ItemExtractor::Land(*job.pending, inFlight.front()->entry_);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    pool.TakeBackOldest();
    inFlight.pop_front();
    return failure;
}

// As on one thread, the item just confirmed may be aborted before the next is
// confirmed: a first progress event of 0 gives the handler that chance.
void TUnZipper::AnswerStart(zip::ExtractionPool& pool, std::deque<TZipItem*>& inFlight) {
    if (!OnArchiveItemProgress) return;
    pool.Newest().relayed = 0;
    bool abort = false;
    OnArchiveItemProgress(*this, *inFlight.back(), 0, abort);
    if (abort) AbortOnThreads(pool, inFlight, inFlight.back()->entry_.method);
}

void TUnZipper::RelayProgress(zip::ExtractionPool& pool, std::deque<TZipItem*>& inFlight) {
    TZipItem& item = *inFlight.front();
    zip::ExtractionPool::Job& job = pool.Oldest();
    const int percent = job.percent.load(std::memory_order_relaxed);
    if (percent < 0 || percent == job.relayed || !OnArchiveItemProgress) return;
    job.relayed = percent;
    bool abort = false;
    OnArchiveItemProgress(*this, item, percent, abort);
    if (abort) AbortOnThreads(pool, inFlight, item.entry_.method);
}

// The exception's class follows the method of the item whose event aborted.
void TUnZipper::AbortOnThreads(zip::ExtractionPool& pool, std::deque<TZipItem*>& inFlight, std::uint16_t method) {
    // The item in hand is the newest confirmed: it stops at its next block
    // and goes. Those confirmed before it, as on one thread, are finished and
    // land without progress events; one that fails is named, as one thread
    // would have named it before the abort, so that it is not taken for restored.
    pool.AbandonNewest();
    while (inFlight.size() > 1) {
        while (!pool.WaitForOldest(kProgressIntervalMs)) {
        }
        TZipItem& item = *inFlight.front();
        const std::exception_ptr failure = LandOldest(pool, inFlight);
        if (failure && OnProcessItemFailure) ReportFailure(item, failure);
    }
    ThrowAbort(method);
}

void TUnZipper::ReportFailure(TZipItem& item, std::exception_ptr failure) {
    if (!OnProcessItemFailure) std::rethrow_exception(failure);
    const zip::ReportedFailure reported = zip::ReportOf(failure);
    impl_->failureSystemText = reported.systemText;
    struct ClearText {
        std::string& text;
        ~ClearText() { text.clear(); }
    } clear{impl_->failureSystemText};
    OnProcessItemFailure(*this, item, TProcessType::ptExtract, reported.errorClass, reported.code);
}

std::optional<TItemRefusal> TUnZipper::RefusalOf(int index) const {
    const TZipItem& item = ItemAt(index);
    std::optional<zip::Refusal> refusal = zip::RefusalOf(item.FileName(), item.entry_, zip::PlatformNameRules());
    if (!refusal) return std::nullopt;
    return TItemRefusal{zip::ClassOf(refusal->code), refusal->code, std::move(refusal->message)};
}

std::optional<zip::ItemPath> TUnZipper::ItemPathOf(int index) const {
    return zip::ExtractedItemPath(ItemAt(index).FileName(), zip::PlatformNameRules(),
                                  (ExtractOptions & eoRestorePath) != 0);
}

const std::string& TUnZipper::FailureSystemText() const { return impl_->failureSystemText; }

void TUnZipper::VerifyItem(int index) {
    TZipItem& item = GetItem(index);
    if (!impl_->verifier) impl_->verifier.emplace(*impl_->reader, zip::PlatformNameRules());
    impl_->verifier->Verify(item.FileName(), item.entry_);
}
