// Writes one item of an open archive below a base directory: checks the name
// and what the item needs before anything touches the disk, reaches the
// target folder without following links, streams the data through its
// decoder into the file with bounded memory, checks the CRC-32 and sets the
// time and attributes. Keeps the target folder of the last item for the next.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ConfinedFolder.h"
#include "restoration/codecs/Decode.h"
#include "restoration/zip/ArchiveReader.h"
#include "restoration/zip/ItemName.h"
#include "restoration/zip/ZipEntry.h"
#include "restoration/zip/ZipExceptions.h"

namespace zip {

// Why an item cannot be extracted, known from its name and directory data
// alone: the code it fails with and the message of its exception.
struct Refusal {
    TZipErrorCode code;
    std::string message;
};

// The one rule for that, which extracting and verifying apply before reading
// any data: a refused name; for a file also a version or feature not read,
// encryption, a method not read, data the local-header scan lost.
std::optional<Refusal> RefusalOf(const std::string& name, const EntryRecord& record, NameRules rules);

// Deflate and Deflate64 items report progress as their compressed data is
// read, the others as their bytes are written.
bool ProgressFollowsCompressedData(std::uint16_t method);

// Where an item is written: below a base folder ("" is the current folder),
// through its folder levels, under its file name (none for a folder entry).
// Worked out once by whoever decides where items go; the writing only follows it.
struct ItemTarget {
    std::string base;
    std::vector<std::string> folders;
    std::string file;
    bool knownAbsent = false;  // the caller found nothing at the file's target
    bool IsFolder() const { return file.empty(); }
};

// The target of a named item below base by the name rules (its folders kept
// when restorePath); nothing for a name that is refused.
std::optional<ItemTarget> TargetOf(std::string_view name, NameRules rules, const std::string& base, bool restorePath);

struct WriteOptions {
    bool createDirs = true;  // missing folder levels are made
    // Tested at every block of data: once set, the item is abandoned as an
    // abort is (ItemAborted). Lets another thread stop a long item at once.
    const std::atomic<bool>* abandon = nullptr;
};

// Extracting one item by its name (Extract).
struct ExtractSettings {
    std::string baseDirectory;  // "" is the current folder
    bool restorePath = true;
    bool createDirs = true;
};

// An item's data written whole to its temporary file, with its time and
// attributes set and closed for writing, waiting to take its
// target's name (ItemExtractor::Land). Dropped unlanded, the file goes.
struct PendingFile {
    std::shared_ptr<platform::ConfinedFolder> folder;  // the file's folder, open until it lands
    std::optional<platform::OutputFile> file;
    std::uint32_t crc = 0;
};

class ItemExtractor {
public:
    // Called with the percentage (0 to 100); returns true to abort the item.
    using ProgressCallback = std::function<bool(int percent)>;

    ItemExtractor(ArchiveReader& reader, NameRules rules);
    ~ItemExtractor();

    // The item replaces a file at its target only once its data is complete,
    // of the declared size and with the right CRC-32; until then that file stays
    // as it was. Throws: for a failed item, what Fail raises (nothing partly
    // written stays; after a CRC mismatch, EZipBadCRC, the data stays under the
    // target name only when no file was there); ItemAborted when progress asks
    // to abort; whatever the progress callback throws.
    void Extract(const std::string& name, const EntryRecord& record, const ExtractSettings& settings,
                 const ProgressCallback& progress);

    // Extract in two steps, for a caller that writes items on several threads
    // and lets them take their names in its own order: Write does everything
    // but the last step and gives the file (nothing for a folder entry); Land
    // puts it in place and throws as Extract would. Write may run on any thread,
    // one ItemExtractor per thread. Write takes the item as refusable by
    // nothing but its data: the caller has asked RefusalOf before.
    std::optional<PendingFile> Write(const EntryRecord& record, const ItemTarget& target, const WriteOptions& options,
                                     const ProgressCallback& progress);
    static void Land(PendingFile& pending, const EntryRecord& record);

    // Reads the item's data as Extract does and writes nothing; throws what
    // Extract throws for the item itself (a folder entry is always good).
    void Verify(const std::string& name, const EntryRecord& record);

private:
    const std::shared_ptr<platform::ConfinedFolder>& TargetFolder(const ItemTarget& target, bool createDirs);
    // Decodes the data into file (none: only counted) and returns its CRC-32;
    // throws when it gives another number of bytes than declared.
    std::uint32_t ReadData(const EntryRecord& record, std::uint64_t dataStart, platform::OutputFile* file,
                           const ProgressCallback& progress, const std::atomic<bool>* abandon);

    ArchiveReader& reader_;
    NameRules rules_;
    codecs::Decoder decoder_;  // keeps its buffers from item to item

    // The folder of the last item, reused while the next item goes there too.
    std::string cachedBase_;
    std::vector<std::string> cachedLevels_;
    std::shared_ptr<platform::ConfinedFolder> cachedFolder_;  // shared with files not yet landed
};

}  // namespace zip
