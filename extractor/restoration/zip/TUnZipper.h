// The ZIP extraction component: opens an archive, lists its items in central
// directory order and extracts the tagged ones below a base directory, reporting
// each item through three events on the calling thread.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CalendarTime.h"
#include "restoration/zip/ItemName.h"
#include "restoration/zip/ZipEntry.h"
#include "restoration/zip/ZipExceptions.h"

namespace zip {
class OrderedWriter;
class WritingListener;
}

enum class TProcessType { ptAdd, ptDelete, ptExtract, ptFreshen, ptMove, ptReplace, ptFoundUnhandled };

enum TExtractOption : unsigned { eoCreateDirs = 1u << 0, eoRestorePath = 1u << 1 };
using TExtractOptions = unsigned;

// An item's stored name as the component keeps it: a view of the name kept
// once for the open archive, which becomes a std::string wherever one is wanted.
class TItemText : public std::string_view {
public:
    constexpr TItemText(std::string_view text = {}) : std::string_view(text) {}
    operator std::string() const { return std::string(data(), size()); }
    friend std::string operator+(std::string left, TItemText right) { return left.append(right); }
    friend std::string operator+(TItemText left, const std::string& right) { return std::string(left) + right; }
    friend std::string operator+(const char* left, TItemText right) { return std::string(left).append(right); }
};

// TargetName's text: the item's name with the platform's separators, derived
// from the stored name whenever it is read, until the caller sets another:
// only a name set is stored, so an item costs no string of its own.
class TTargetName {
public:
    TTargetName() = default;
    TTargetName(const TTargetName& other);
    TTargetName& operator=(const TTargetName& other);
    TTargetName(TTargetName&&) noexcept = default;
    TTargetName& operator=(TTargetName&&) noexcept = default;
    ~TTargetName() = default;

    TTargetName& operator=(const std::string& text);
    std::string Text() const;
    operator std::string() const { return Text(); }
    friend bool operator==(const TTargetName& name, std::string_view text) { return name.Text() == text; }
    friend std::string operator+(const std::string& left, const TTargetName& right) { return left + right.Text(); }
    friend std::string operator+(const TTargetName& left, const std::string& right) { return left.Text() + right; }

private:
    friend class TArchiveItem;
    friend class TUnZipper;
    const char* stored_ = nullptr;  // the item's stored name, kept by its component
    std::unique_ptr<char[]> set_;   // a name set, in the same form, in one allocation
};

class TArchiveItem {
public:
    // The stored name with "/" separators, in the form the platform's file
    // functions use (see the implementation for the code-page rules).
    TItemText FileName() const;
    bool Tagged = false;      // selects the item for ExtractTaggedItems
    TTargetName TargetName;  // FileName with "\" separators until the caller sets it; free for the caller
};

class TZipItem : public TArchiveItem {
public:
    std::uint64_t UncompressedSize() const { return entry_.uncompressedSize; }
    std::uint64_t CompressedSize() const { return entry_.compressedSize; }
    std::uint16_t CompressionMethod() const { return entry_.method; }
    std::uint32_t Crc32() const { return entry_.crc32; }
    bool Encrypted() const { return (entry_.flags & zip::kFlagEncrypted) != 0; }
    // The stored MS-DOS date and time (local time); nothing when it names no
    // real time.
    std::optional<CalendarTime> ModificationTime() const;
    // A folder entry: its name ends with a separator.
    bool IsFolder() const;

private:
    friend class TUnZipper;
    zip::EntryRecord entry_;  // directory data of the item, filled by the component
};

// Why an item cannot be extracted; see TUnZipper::RefusalOf.
struct TItemRefusal {
    TErrorClass errorClass;
    int errorCode;
    std::string message;
};

class TUnZipper {
public:
    using ConfirmProcessItemEvent = std::function<void(TUnZipper& sender, TZipItem& item, TProcessType, bool& confirm)>;
    using ArchiveItemProgressEvent = std::function<void(TUnZipper& sender, TZipItem& item, int progress, bool& abort)>;
    using ProcessItemFailureEvent =
        std::function<void(TUnZipper& sender, TZipItem& item, TProcessType, TErrorClass, int errorCode)>;

    TUnZipper();
    ~TUnZipper();
    TUnZipper(const TUnZipper&) = delete;
    TUnZipper& operator=(const TUnZipper&) = delete;

    // Path of the open archive; empty when none is open.
    const std::string& FileName() const;

    TExtractOptions ExtractOptions = eoCreateDirs;

    // How many threads of its own ExtractTaggedItems writes items on. 1 (or
    // none could start): all on the calling thread, each item's events before
    // the next item's. More: the events stay on the calling thread and every
    // item still takes its name in directory order, but confirmations run a few
    // items ahead of the writing. Each file item gets a progress event of 0
    // right after its confirmation; its later progress and failure events come
    // in directory order. An abort abandons the item
    // in hand (the last confirmed) at its next block and lets those confirmed
    // before it finish and land, without more events; an exception of
    // OnConfirmProcessItem lets them finish with their events; an exception of
    // the other handlers abandons every item not landed.
    unsigned Threads = 1;

    const std::string& BaseDirectory() const;
    // With an archive open: drops one trailing separator (not after a drive's
    // ":"), and raises ENoSuchDirectory for a non-empty value that names no
    // folder. Without one the value is kept and checked by the next OpenArchive.
    void SetBaseDirectory(const std::string& folder);

    std::string TempDirectory;

    // Closes any open archive, then opens the file and reads its directory.
    // When the central directory is missing or damaged, the items are read
    // from the local headers instead (see Recovered).
    void OpenArchive(const std::string& path);
    // True when the open archive's items come from its local headers because
    // its central directory could not be used.
    bool Recovered() const;
    void CloseArchive();
    int GetCount() const;
    TZipItem& GetItem(int index);
    const TZipItem& Item(int index) const;

    // Extracts every tagged item in directory order on the calling thread.
    // An abort leaves as EAbortProgress for Deflate and Deflate64 items and as
    // EUserAbort for the others; both are a zip::Aborted.
    void ExtractTaggedItems();

    // Why the item cannot be extracted, known from its directory data and name
    // alone, before any data is read: a name that would leave the base
    // directory, a version or feature that is not read, encryption, an
    // unsupported method, data that the local-header scan could not delimit.
    // Nothing for an item that may be extracted. Extracting an item refused
    // here reports exactly this class and code to OnProcessItemFailure, and
    // VerifyItem throws with this message. Calls no event.
    std::optional<TItemRefusal> RefusalOf(int index) const;

    // Where ExtractTaggedItems writes the item below BaseDirectory under the
    // current ExtractOptions: its folder levels and file name (none for a
    // folder entry) by the component's name rules. Nothing for a refused name.
    std::optional<zip::ItemPath> ItemPathOf(int index) const;

    // A writer of the open archive's items to targets the caller chooses, on
    // up to threads threads, with the current eoCreateDirs (see
    // zip::OrderedWriter); for a caller that has decided each item's target
    // and refusal itself. The archive must stay open while it lives.
    std::unique_ptr<zip::OrderedWriter> StartWriting(unsigned threads, zip::WritingListener& listener);
    // The directory data the writer writes the item by.
    const zip::EntryRecord& RecordOf(int index) const;

    // Reads the item's data as ExtractTaggedItems would, checking its sizes
    // and CRC-32, and writes nothing; throws the error that would fail it
    // (EArchiveException and its kinds). Calls no event.
    void VerifyItem(int index);

    // While OnProcessItemFailure runs: the operating system's words for the
    // failed file operation ("No space left on device"); empty when the
    // failure has none (damaged data, a refused name).
    const std::string& FailureSystemText() const;

    ConfirmProcessItemEvent OnConfirmProcessItem;
    ArchiveItemProgressEvent OnArchiveItemProgress;
    ProcessItemFailureEvent OnProcessItemFailure;

private:
    class EventRelay;
    const TZipItem& ItemAt(int index) const;
    // Confirms the item and hands it over; false when it is not confirmed.
    void ConfirmAndSubmit(zip::OrderedWriter& writer, int index);
    void ReportFailure(TZipItem& item, std::exception_ptr failure);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
