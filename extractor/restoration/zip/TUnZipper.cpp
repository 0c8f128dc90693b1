/*
 * Opens an archive by reading its central directory, or, when that fails with an item error, by
 * scanning local headers. The names go into one shared name store and each item gets its directory
 * record. ExtractTaggedItems walks the tagged items in index order and asks OnConfirmProcessItem
 * about each. It hands refused items to an OrderedWriter as failures and the rest as writes, and
 * EventRelay turns the writer's callbacks back into the component's events. The extracting flag
 * makes OpenArchive, CloseArchive and a nested extraction throw while events may still hold item
 * references.
 */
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
#include "restoration/zip/ItemExtractor.h"
#include "restoration/zip/ItemNameStore.h"
#include "restoration/zip/LocalHeaderScan.h"
#include "restoration/zip/OrderedWriter.h"
#include "restoration/zip/ZipDirectory.h"
#include "restoration/zip/ZipErrors.h"

namespace {

// An empty value skips the check; any other must name an existing folder.
void CheckFolderExists(const std::string& folder) {
    if (!folder.empty() && !platform::IsFolder(folder)) throw ENoSuchDirectory("Folder " + folder + " does not exist");
}

// The entry's UTF-8 flag decides which conversion to the native encoding applies.
std::string NativeName(const zip::DirectoryEntry& entry) {
    return entry.utf8 ? platform::Utf8ToNative(entry.name) : platform::OemToNative(entry.name);
}

// An archive updated in place appends newer copies of an item: only the last
// of a name found by the local-header scan is kept.
void DropSuperseded(std::vector<TZipItem>& items) {
    const std::vector<bool> superseded =
        zip::SupersededByName(items.size(), [&items](std::size_t i) { return std::string_view(items[i].FileName()); });
    // Compacts in place and keeps order. For example, A, B, A with only the first A superseded: B
    // moves to slot 0, the last A moves to slot 1, and the vector is resized to 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (superseded[i]) continue;
        // The test skips self-move-assignment while nothing has been dropped yet.
        if (kept != i) items[kept] = std::move(items[i]);
        ++kept;
    }
    items.resize(kept);
}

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
    // Set only while ReportFailure raises OnProcessItemFailure; its guard clears it afterwards.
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
    // The folder is checked only with an archive open; otherwise OpenArchive checks the stored
    // value later.
    std::string value = zip::BaseDirectoryValue(folder);
    if (impl_->reader) CheckFolderExists(value);
    impl_->baseDirectory = std::move(value);
}

void TUnZipper::OpenArchive(const std::string& path) {
    impl_->RefuseWhileExtracting("OpenArchive");
    // Any failure below leaves the component closed, because everything is built in locals and
    // committed only at the end.
    CloseArchive();
    CheckFolderExists(impl_->baseDirectory);

    std::optional<platform::InputFile> file = platform::InputFile::Open(path);
    if (!file) throw EArchiveException("Cannot open archive " + path);
    zip::ArchiveReader reader(std::move(*file));
    zip::ItemNameStore names;
    std::vector<TZipItem> items;
    // Each name is converted once and kept in the store, and the item's TargetName keeps only what
    // Add returns.
    const auto add = [&](zip::DirectoryEntry&& entry) {
        TZipItem& item = items.emplace_back();
        item.TargetName.stored_ = names.Add(NativeName(entry));
        item.entry_ = entry.record;
    };
    std::uint64_t announced = 0;
    // The directory reader announces its count first, so the vector is reserved once. A count
    // beyond max_size is turned into bad_alloc so that it is reported as ENotEnoughMemory.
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
            // Partial results of the directory read are discarded so that the scan starts from
            // nothing.
            items.clear();
            names.Clear();
            zip::ScanLocalHeaders(reader, add);
            DropSuperseded(items);
            // With no items found, the directory's error leaves rather than the scan's outcome.
            if (items.empty()) std::rethrow_exception(directoryError);
            recovered = true;
        }
    } catch (const std::bad_alloc&) {
        // The larger number is reported. For example, if a scan failed after 70000 items with
        // nothing announced, the count is 70000.
        const std::uint64_t count = std::max<std::uint64_t>(announced, items.size());
        std::vector<TZipItem>().swap(items);  // the message needs a little of what they took
        names.Clear();
        throw ENotEnoughMemory(count);
    }
    // The commit point: only a fully read archive replaces the empty state.
    impl_->reader.emplace(std::move(reader));
    impl_->names = std::move(names);
    impl_->items = std::move(items);
    impl_->fileName = path;
    impl_->recovered = recovered;
}

bool TUnZipper::Recovered() const { return impl_->recovered; }

void TUnZipper::CloseArchive() {
    impl_->RefuseWhileExtracting("CloseArchive");
    // The verifier was made from the reader, so it is dropped before the reader.
    impl_->verifier.reset();
    impl_->reader.reset();
    impl_->items.clear();
    // Releases the items' memory, not only their count.
    impl_->items.shrink_to_fit();
    impl_->names.Clear();
    impl_->fileName.clear();
    impl_->recovered = false;
}

int TUnZipper::GetCount() const { return static_cast<int>(impl_->items.size()); }

// The const_cast is sound because this overload runs on a non-const component.
TZipItem& TUnZipper::GetItem(int index) { return const_cast<TZipItem&>(ItemAt(index)); }

const TZipItem& TUnZipper::ItemAt(int index) const {
    if (index < 0 || index >= GetCount()) throw std::out_of_range("TUnZipper::GetItem: no item " + std::to_string(index));
    return impl_->items[static_cast<std::size_t>(index)];
}

// The writer's news about an item, raised as the component's events.
class TUnZipper::EventRelay final : public zip::WritingListener {
public:
    explicit EventRelay(TUnZipper& owner) : owner_(owner) {}
    // Without a progress handler, abort stays false and progress never stops extraction.
    bool Progress(std::size_t item, int percent) override {
        bool abort = false;
        if (owner_.OnArchiveItemProgress) owner_.OnArchiveItemProgress(owner_, Item(item), percent, abort);
        return abort;
    }
    void Failed(std::size_t item, std::exception_ptr failure) override { owner_.ReportFailure(Item(item), failure); }
    // Without a failure event an abort is what leaves, not the failure.
    void FailedBeforeAbort(std::size_t item, std::exception_ptr failure) override {
        // Without the event, Failed would rethrow the failure through ReportFailure, and that
        // would replace the abort the writer throws afterwards.
        if (owner_.OnProcessItemFailure) Failed(item, failure);
    }

private:
    // Item numbers handed to the writer are the indices into items.
    TZipItem& Item(std::size_t item) { return owner_.impl_->items[item]; }
    TUnZipper& owner_;
};

void TUnZipper::ExtractTaggedItems() {
    // With no archive open this returns quietly, whereas StartWriting throws.
    if (!impl_->reader) return;
    impl_->RefuseWhileExtracting("ExtractTaggedItems");
    impl_->extracting = true;
    // The guard clears the flag on every exit, exceptions included.
    struct ExtractingFlag {
        bool& flag;
        ~ExtractingFlag() { flag = false; }
    } resetFlag{impl_->extracting};
    EventRelay relay(*this);
    const std::unique_ptr<zip::OrderedWriter> writer = StartWriting(Threads, relay);
    // The count cannot change during the loop, since opening and closing are refused while
    // extracting.
    for (int index = 0; index < GetCount(); ++index) {
        if (impl_->items[static_cast<std::size_t>(index)].Tagged) ConfirmAndSubmit(*writer, index);
    }
    // Waits for the items still on the pool and raises their last events.
    writer->Finish();
}

void TUnZipper::ConfirmAndSubmit(zip::OrderedWriter& writer, int index) {
    TZipItem& item = impl_->items[static_cast<std::size_t>(index)];
    // Runs before the confirmation event, so the pool never holds more than its window and the
    // oldest item's progress keeps flowing.
    writer.MakeRoom();
    bool confirm = true;
    try {
        if (OnConfirmProcessItem) OnConfirmProcessItem(*this, item, TProcessType::ptExtract, confirm);
    } catch (...) {
        // What was confirmed before is finished, nothing after.
        const std::exception_ptr handler = std::current_exception();
        // Items confirmed earlier finish and raise their events before the handler's exception
        // leaves.
        writer.Finish();
        std::rethrow_exception(handler);
    }
    // An unconfirmed item is skipped without any event.
    if (!confirm) return;
    const auto slot = static_cast<std::size_t>(index);
    // A refused item still goes through the writer, so its failure is reported in order after the
    // items before it.
    if (const std::optional<zip::Refusal> refusal = zip::RefusalOf(item.FileName(), item.entry_, zip::PlatformNameRules()))
        return writer.SubmitFailed(slot, zip::FailureOf(refusal->code, refusal->message));
    const bool restorePath = (ExtractOptions & eoRestorePath) != 0;
    writer.Submit(slot, item.entry_,
                  *zip::TargetOf(item.FileName(), zip::PlatformNameRules(), impl_->baseDirectory, restorePath));
}

std::unique_ptr<zip::OrderedWriter> TUnZipper::StartWriting(unsigned threads, zip::WritingListener& listener) {
    if (!impl_->reader) throw EArchiveException("No archive is open");
    // eoCreateDirs is read once, when the writer is made.
    return std::make_unique<zip::OrderedWriter>(*impl_->reader, zip::PlatformNameRules(), threads,
                                                (ExtractOptions & eoCreateDirs) != 0, listener);
}

const zip::EntryRecord& TUnZipper::RecordOf(int index) const { return ItemAt(index).entry_; }

const TZipItem& TUnZipper::Item(int index) const { return ItemAt(index); }

void TUnZipper::ReportFailure(TZipItem& item, std::exception_ptr failure) {
    // Without a failure handler, the failure itself leaves and ends the extraction.
    if (!OnProcessItemFailure) std::rethrow_exception(failure);
    const zip::ReportedFailure reported = zip::ReportOf(failure);
    impl_->failureSystemText = reported.systemText;
    // Clears FailureSystemText even if the handler throws.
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
    // The class is derived from the code, as OnProcessItemFailure would receive it.
    return TItemRefusal{zip::ClassOf(refusal->code), refusal->code, std::move(refusal->message)};
}

std::optional<zip::ItemPath> TUnZipper::ItemPathOf(int index) const {
    return zip::ExtractedItemPath(ItemAt(index).FileName(), zip::PlatformNameRules(),
                                  (ExtractOptions & eoRestorePath) != 0);
}

const std::string& TUnZipper::FailureSystemText() const { return impl_->failureSystemText; }

void TUnZipper::VerifyItem(int index) {
    TZipItem& item = GetItem(index);
    // Made on first use and kept, so later verifications reuse its buffers.
    if (!impl_->verifier) impl_->verifier.emplace(*impl_->reader, zip::PlatformNameRules());
    impl_->verifier->Verify(item.FileName(), item.entry_);
}
