/*
 * Checks, decodes and writes single ZIP items. RefusalOf turns away items whose name, version,
 * encryption, method or lost data cannot be handled. Write opens the target folder, cached from
 * item to item, and decodes the item into a temporary output file. Land then places that file, or
 * keeps what is there, according to the CRC-32. ReadData builds the pipeline: ItemSource feeds
 * compressed bytes from the ArchiveReader to the decoder, and FileSink counts the decoded bytes,
 * keeps their CRC-32 and batches them into the file or a WriteBehind thread. ProgressMeter turns
 * one side's byte count into percentages and throws ItemAborted when asked to stop. Verify runs
 * the same pipeline with no file.
 */
#include "restoration/zip/ItemExtractor.h"

#include <algorithm>
#include <cstring>

#include "platform/SystemError.h"
#include "restoration/codecs/Crc32.h"
#include "restoration/codecs/Decode.h"
#include "restoration/zip/DosDateTime.h"
#include "restoration/zip/ZipDirectory.h"
#include "restoration/zip/WriteBehind.h"
#include "restoration/zip/ZipErrors.h"

namespace zip {
namespace {

constexpr std::size_t kWriteBatch = 256 * 1024;   // small decoder output is gathered up to this
// From this size on an item's data is written on a thread of its own while
// the rest is read and decoded: one large item alone then keeps two processors busy.
constexpr std::uint64_t kWriteBehindFrom = 32u << 20;
// Only the low byte of versionNeeded is compared with this; the high byte names the host system.
constexpr std::uint8_t kHighestVersionRead = 45;  // 4.5: ZIP64; later versions add what we do not read

// Turns a byte count into percentages and reports each change.
class ProgressMeter {
public:
    // callback_ is held by reference, so the callback passed in must outlive the meter.
    ProgressMeter(std::uint64_t total, const ItemExtractor::ProgressCallback& callback,
                  const std::atomic<bool>* abandon)
        : total_(total), callback_(callback), abandon_(abandon) {}

    void Update(std::uint64_t done) {
        // The abandon flag is tested on every update, that is, once for each block read or
        // written.
        if (abandon_ && abandon_->load(std::memory_order_relaxed)) throw ItemAborted{};
        int percent = 100;
        // An empty total counts as finished: percent stays 100.
        if (total_ > 0) {
            // For totals from 2^50 bytes up, total is divided by 100 first so that done * 100
            // stays far from 64-bit overflow. Smaller totals take the exact form: total 1000 with
            // done 250 gives 25.
            const std::uint64_t scaled = total_ >= (std::uint64_t{1} << 50) ? done / (total_ / 100) : done * 100 / total_;
            percent = static_cast<int>(std::min<std::uint64_t>(scaled, 100));
        }
        Report(percent);
    }
    void Complete() {
        if (last_ < 100) Report(100);
    }

private:
    void Report(int percent) {
        // Repeated percentages are not passed on, so the callback runs only when the value
        // changes.
        if (percent == last_) return;
        last_ = percent;
        // A callback that returns true stops the item by throwing ItemAborted.
        if (callback_ && callback_(percent)) throw ItemAborted{};
    }
    std::uint64_t total_;
    const ItemExtractor::ProgressCallback& callback_;
    const std::atomic<bool>* abandon_;
    int last_ = -1;
};

// The item's compressed bytes, straight from the archive.
class ItemSource : public codecs::ByteSource {
public:
    ItemSource(ArchiveReader& reader, std::uint64_t start, std::uint64_t size, ProgressMeter* meter)
        : reader_(reader), start_(start), position_(start), end_(start + size), meter_(meter) {}

    std::size_t Read(std::uint8_t* buffer, std::size_t size) override {
        // The caller may ask for more than remains; the read is limited to the item's compressed
        // size, and 0 means the item's data has all been given.
        if (position_ == end_ || size == 0) return 0;
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, end_ - position_));
        const std::size_t got = reader_.ReadSome(position_, buffer, wanted);
        // A short read here means the file ended inside the item's compressed data.
        if (got != wanted) FailDamaged("an item's data ends early");
        position_ += got;
        // The meter gets the compressed bytes consumed so far, counted from the item's start.
        if (meter_) meter_->Update(position_ - start_);
        return got;
    }

private:
    ArchiveReader& reader_;
    std::uint64_t start_, position_, end_;
    ProgressMeter* meter_;
};

// Decoded bytes into the target file: counts them, keeps the CRC-32, gathers
// small pieces into larger writes.
// Without a file (verifying) the bytes are only counted and checked.
class FileSink : public codecs::ByteSink {
public:
    FileSink(platform::OutputFile* file, WriteBehind* behind, std::uint64_t declaredSize, ProgressMeter* meter)
        : file_(file), behind_(behind), declaredSize_(declaredSize), meter_(meter) {}

    void Write(const std::uint8_t* data, std::size_t size) override {
        // written_ never exceeds declaredSize_, so the subtraction cannot wrap. With 10 declared
        // and 8 written, a 3-byte piece fails.
        if (size > declaredSize_ - written_) FailDamaged("an item's data gives more bytes than declared");
        crc_ = codecs::Crc32(crc_, data, size);
        if (!file_) {
            // nothing to write
        } else if (size >= kWriteBatch / 4) {
            PutGathered();
            Put(data, size);
        } else {
            // Smaller pieces are gathered, and the gathered bytes go out before the total would
            // pass 256 KiB.
            if (pending_.size() + size > kWriteBatch) PutGathered();
            pending_.insert(pending_.end(), data, data + size);
        }
        written_ += size;
        if (meter_) meter_->Update(written_);
    }

    // At the end: writes what is gathered, and waits for a writer behind to write all.
    void Flush() {
        PutGathered();
        // Finish waits for the write-behind thread to write everything; its failure is reported as
        // a write failure.
        if (behind_ && !behind_->Finish()) FailWrite(behind_->FailureText());
    }
    std::uint64_t Written() const { return written_; }
    std::uint32_t Crc() const { return crc_; }

private:
    void PutGathered() {
        if (pending_.empty()) return;
        Put(pending_.data(), pending_.size());
        pending_.clear();
    }
    void Put(const std::uint8_t* data, std::size_t size) {
        if (behind_) {
            if (!behind_->Put(data, size)) FailWrite(behind_->FailureText());
        } else if (!file_->Write(data, size)) {
            FailWrite(platform::LastSystemErrorText());
        }
    }
    [[noreturn]] void FailWrite(const std::string& systemText) {
        // This is reached only with a file, because nothing is gathered or put without one.
        Fail(zecWriteFailed, "Cannot write " + file_->Path(), systemText);
    }
    platform::OutputFile* file_;
    WriteBehind* behind_;
    std::uint64_t declaredSize_;
    ProgressMeter* meter_;
    std::vector<std::uint8_t> pending_;
    std::uint64_t written_ = 0;
    std::uint32_t crc_ = 0;
};

[[noreturn]] void ThrowTargetError(platform::TargetError error, const std::string& what) {
    using platform::TargetError;
    switch (error) {
    // Each case calls Fail, which throws, so no case falls through to the next.
    case TargetError::NoSuchFolder: Fail(zecNoSuchDirectory, "The folder of " + what + " does not exist");
    case TargetError::LinkInPath: Fail(zecLinkInPath, what + ": a symbolic link or junction is in the way");
    case TargetError::NotAFolder:
    case TargetError::CannotCreateFolder: Fail(zecCannotCreateFolder, "Cannot create the folder of " + what);
    // Only this case adds the system's error text.
    default: Fail(zecCannotCreateFile, "Cannot create " + what, platform::LastSystemErrorText());
    }
}

platform::StoredAttributes AttributesOf(const EntryRecord& record) {
    platform::StoredAttributes attributes;
    // The low byte becomes the DOS attributes. For Unix hosts the permission bits come from the
    // high 16 bits: 0x81A40000 gives mode 0644. A mode of 0 is not applied.
    attributes.dosAttributes = record.externalAttributes & 0xFF;
    const std::uint32_t mode = (record.externalAttributes >> 16) & 0777;
    if (record.HostSystem() == kHostUnix && mode != 0) attributes.unixMode = mode;
    return attributes;
}

}  // namespace

// For these methods progress follows the compressed bytes read; for the others it follows the
// decoded bytes written.
bool ProgressFollowsCompressedData(std::uint16_t method) {
    return method == codecs::kDeflated || method == codecs::kDeflate64;
}

std::optional<Refusal> RefusalOf(const std::string& name, const EntryRecord& record, NameRules rules) {
    const auto path = CanonicalItemPath(name, rules);
    if (!path) return Refusal{zecUnsafeName, name + ": the name could leave the target folder"};
    // Folder entries pass once their name is accepted; the version, encryption, method and
    // lost-data checks apply only to files.
    if (path->IsFolder()) return std::nullopt;
    if ((record.versionNeeded & 0xFF) > kHighestVersionRead || (record.flags & kFlagPatchData))
        return Refusal{zecVersion, name + ": needs a later ZIP version to extract"};
    if (record.flags & (kFlagEncrypted | kFlagStrongEncryption))
        return Refusal{zecEncrypted, name + ": the item is encrypted"};
    if (!codecs::IsSupportedMethod(record.method))
        return Refusal{zecInvalidMethod,
                       name + ": compression method " + std::to_string(record.method) + " is not supported"};
    if (record.dataLost) return Refusal{zecDamagedData, DamagedText(name + ": the item's data is cut off or damaged")};
    return std::nullopt;
}

ItemExtractor::ItemExtractor(ArchiveReader& reader, NameRules rules) : reader_(reader), rules_(rules) {}

ItemExtractor::~ItemExtractor() = default;

std::optional<ItemTarget> TargetOf(std::string_view name, NameRules rules, const std::string& base,
                                   bool restorePath) {
    std::optional<ItemPath> path = ExtractedItemPath(name, rules, restorePath);
    // A name that ExtractedItemPath rejects gives no target.
    if (!path) return std::nullopt;
    return ItemTarget{base, std::move(path->folders), std::move(path->file)};
}

void ItemExtractor::Extract(const std::string& name, const EntryRecord& record, const ExtractSettings& settings,
                            const ProgressCallback& progress) {
    if (auto refusal = RefusalOf(name, record, rules_)) Fail(refusal->code, refusal->message);
    const ItemTarget target = *TargetOf(name, rules_, settings.baseDirectory, settings.restorePath);
    std::optional<PendingFile> pending = Write(record, target, WriteOptions{settings.createDirs}, progress);
    if (pending) Land(*pending, record);
}

std::optional<PendingFile> ItemExtractor::Write(const EntryRecord& record, const ItemTarget& target,
                                                const WriteOptions& options, const ProgressCallback& progress) {
    // A folder entry only opens or creates its folder; it has no data and leaves nothing to land.
    if (target.IsFolder()) {
        TargetFolder(target, options.createDirs);
        return std::nullopt;
    }
    // The data is located before anything is created, so a header that cannot be read fails
    // without leaving a file behind.
    const std::uint64_t dataStart = LocateItemData(reader_, record);

    std::shared_ptr<platform::ConfinedFolder> folder = TargetFolder(target, options.createDirs);
    platform::TargetError error;
    std::optional<platform::OutputFile> file = folder->CreateOutputFile(target.file, error, target.knownAbsent);
    if (!file) ThrowTargetError(error, folder->Path() + target.file);

    // From here on the data goes to a temporary file, deleted unless Land puts it in place.
    const std::uint32_t crc = ReadData(record, dataStart, &*file, progress, options.abandon);
    // Complete gives the file the item's DOS date and time and its stored attributes.
    if (!file->Complete(DecodeDosDateTime(record.dosDate, record.dosTime), AttributesOf(record)))
        Fail(zecWriteFailed, "Cannot write " + file->Path(), platform::LastSystemErrorText());
    return PendingFile{std::move(folder), std::move(file), crc};
}

void ItemExtractor::Land(PendingFile& pending, const EntryRecord& record) {
    platform::OutputFile& file = *pending.file;
    // Data whose CRC-32 is wrong never replaces a file that is there; with nothing
    // there it is kept, as the best that could be read, and still reported.
    const bool intact = pending.crc == record.crc32;
    const platform::Placement placement = intact ? platform::Placement::ReplaceExisting
                                                 : platform::Placement::KeepExisting;
    if (!file.Place(placement))
        Fail(zecWriteFailed, "Cannot write " + file.Path(), platform::LastSystemErrorText());
    // The mismatch is reported after the file is placed, so the file is kept when there was
    // nothing to replace.
    if (!intact) Fail(zecBadCRC, file.Path() + ": CRC-32 mismatch");
}

std::uint32_t ItemExtractor::ReadData(const EntryRecord& record, std::uint64_t dataStart, platform::OutputFile* file,
                                      const ProgressCallback& progress, const std::atomic<bool>* abandon) {
    const bool compressedProgress = ProgressFollowsCompressedData(record.method);
    // The meter's total matches the side it counts: compressed bytes for the deflate methods,
    // decoded bytes otherwise.
    ProgressMeter meter(compressedProgress ? record.compressedSize : record.uncompressedSize, progress, abandon);
    std::optional<WriteBehind> behind;
    // Items of 32 MiB or more with a file get a write-behind thread; if it cannot start, the
    // writes stay on this thread.
    if (file && record.uncompressedSize >= kWriteBehindFrom && !behind.emplace(*file).Started()) behind.reset();
    // The sink feeds the meter only when progress follows decoded bytes; otherwise the source
    // does.
    FileSink sink(file, behind ? &*behind : nullptr, record.uncompressedSize, compressedProgress ? nullptr : &meter);

    ItemSource source(reader_, dataStart, record.compressedSize, compressedProgress ? &meter : nullptr);
    WithDecoderFailures([&] {
        decoder_.Decode(record.method, record.flags, source, sink, record.compressedSize, record.uncompressedSize);
    });
    // An empty stored item writes nothing, yet its progress still ends at 100.
    if (record.method == codecs::kStored) meter.Complete();
    sink.Flush();
    // The case of more bytes than declared already fails in FileSink::Write, so only a short
    // result is left to catch here.
    if (sink.Written() != record.uncompressedSize) FailDamaged("an item's data gives fewer bytes than declared");
    return sink.Crc();
}

// Verify applies the same refusals as Extract. Folder entries then pass. Files are decoded with no
// file, callback or abandon flag, and the CRC-32 is compared at the end.
void ItemExtractor::Verify(const std::string& name, const EntryRecord& record) {
    if (auto refusal = RefusalOf(name, record, rules_)) Fail(refusal->code, refusal->message);
    if (CanonicalItemPath(name, rules_)->IsFolder()) return;
    const std::uint64_t dataStart = LocateItemData(reader_, record);
    if (ReadData(record, dataStart, nullptr, {}, nullptr) != record.crc32) Fail(zecBadCRC, name + ": CRC-32 mismatch");
}

const std::shared_ptr<platform::ConfinedFolder>& ItemExtractor::TargetFolder(const ItemTarget& target,
                                                                            bool createDirs) {
    // Items in the same folder reuse the folder opened last, which is matched by its base and
    // every folder level.
    if (cachedFolder_ && cachedBase_ == target.base && cachedLevels_ == target.folders) return cachedFolder_;
    // The cache is cleared before the open, so a failed open leaves no stale folder for the next
    // item.
    cachedFolder_.reset();
    platform::TargetError error;
    std::optional<platform::ConfinedFolder> opened =
        platform::ConfinedFolder::Open(target.base, target.folders, createDirs, error);
    if (!opened) {
        std::string what = target.base;
        for (const std::string& level : target.folders) what += "/" + level;
        ThrowTargetError(error, what);
    }
    cachedFolder_ = std::make_shared<platform::ConfinedFolder>(std::move(*opened));
    cachedBase_ = target.base;
    cachedLevels_ = target.folders;
    // The reference returned is to the cached member, so it stays valid only until the next call
    // changes the cache.
    return cachedFolder_;
}

}  // namespace zip
