/*
 * Compares a file on disk with the backup's copy. CompareTarget uses only size and modification
 * time when they settle the answer: a time more than two seconds apart makes the result older or
 * newer. When size and time agree, CompareContent reads the disk file and either checks its CRC-32
 * against a ZIP item's or compares it byte by byte with a folder copy's source. It can also run
 * later in a batch, with a buffer reused from file to file.
 */
#include "restoration/plan/TargetComparison.h"

#include <cstring>

#include "platform/FileSystem.h"
#include "platform/InputFile.h"
#include "platform/SystemError.h"
#include "restoration/codecs/Crc32.h"

namespace {

// ZIP keeps times in two-second steps: closer than this is the same time.
constexpr std::int64_t kSameTimeSeconds = 2;
// Each read step takes one block; the buffer holds one block for a CRC, or two when the disk
// file's bytes sit beside the backup copy's.
constexpr std::size_t kBlock = 256 * 1024;

// Counts days with March as the first month, so that February's leap day ends the year. An era of
// 400 years is 146097 days. For example, 0001-03-01 minus 0001-01-01 gives 365 minus 306, which is
// 59 days.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    // Floor division, so negative years fall into the era below rather than toward zero.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra);
}

// The system's error text is appended only when there is one.
std::string ReadFailure(const char* what) {
    const std::string text = platform::LastSystemErrorText();
    return std::string(what) + (text.empty() ? "" : ": " + text);
}

// Whether the file's content is the backup's copy; why it cannot be read otherwise.
struct ContentMatch {
    bool same = false;
    std::string unreadable;
};

ContentMatch MatchContent(const std::string& target, const BackupCopy& copy, std::vector<std::uint8_t>& buffer) {
    // The error is cleared first so that a ReadFailure below does not report an error left by an
    // earlier call.
    platform::ClearLastSystemError();
    auto disk = platform::InputFile::Open(target);
    if (!disk) return {false, ReadFailure("cannot read the file on disk")};
    std::optional<platform::InputFile> source;
    if (!copy.crc32) {
        source = platform::InputFile::Open(copy.sourcePath);
        if (!source) return {false, ReadFailure("cannot read the backup's copy")};
    }
    buffer.resize(copy.crc32 ? kBlock : 2 * kBlock);
    std::uint8_t* const buffers = buffer.data();
    std::uint32_t crc = 0;
    for (std::uint64_t offset = 0; offset < copy.size;) {
        const std::int64_t got = disk->ReadAt(offset, buffers, kBlock);
        if (got < 0) return {false, ReadFailure("cannot read the file on disk")};
        // The disk file ended before copy.size bytes, so it differs; nothing failed, so there is
        // no reason.
        if (got == 0) return {false, {}};  // shorter than it said
        const auto count = static_cast<std::size_t>(got);
        if (copy.crc32) {
            crc = codecs::Crc32(crc, buffers, count);
        } else if (source->ReadAt(offset, buffers + kBlock, count) != got ||
                   std::memcmp(buffers, buffers + kBlock, count) != 0) {
            return {false, {}};
        }
        offset += count;
    }
    // The byte comparison has already returned on any mismatch, so only the CRC remains to be
    // checked here.
    return {!copy.crc32 || crc == *copy.crc32, {}};
}

}  // namespace

std::int64_t SecondsOf(const CalendarTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

void CompareContent(const std::string& target, const BackupCopy& copy, ComparedTarget& compared,
                    std::vector<std::uint8_t>& buffer) {
    const ContentMatch match = MatchContent(target, copy, buffer);
    // An unreadable file comes out Different, with the reason kept.
    compared.state = match.same ? TargetComparison::Identical : TargetComparison::Different;
    compared.unreadable = match.unreadable;
    // A settled comparison is no longer pending, so a plan does not check it twice.
    compared.contentPending = false;
}

ComparedTarget CompareTarget(const std::string& target, const BackupCopy& copy, bool contentLater) {
    ComparedTarget compared;
    const auto facts = platform::FactsOf(target);
    // The file cannot be examined at all, so it counts as different, with the reason.
    if (!facts) {
        compared.state = TargetComparison::Different;
        compared.unreadable = ReadFailure("cannot ask about the file on disk");
        return compared;
    }
    compared.diskModified = facts->modified;
    const bool timesKnown = facts->modified && copy.modified;
    const std::int64_t later = timesKnown ? SecondsOf(*facts->modified) - SecondsOf(*copy.modified) : 0;
    // Times within two seconds either way count as the same: disk 10:00:03 against copy 10:00:02
    // gives later = 1, the same time; a gap of 2 does not.
    const bool sameTime = timesKnown && later < kSameTimeSeconds && -later < kSameTimeSeconds;
    if (sameTime && facts->size == copy.size) {
        compared.state = TargetComparison::Identical;
        // Identical is provisional here. contentPending stays set only with contentLater, because
        // CompareContent clears it.
        compared.contentPending = true;
        std::vector<std::uint8_t> buffer;
        if (!contentLater) CompareContent(target, copy, compared, buffer);
    } else if (!timesKnown || sameTime) {
        compared.state = TargetComparison::Different;
    } else {
        compared.state = later > 0 ? TargetComparison::NewerOnDisk : TargetComparison::OlderOnDisk;
    }
    return compared;
}

const char* ComparisonName(TargetComparison state) {
    switch (state) {
        case TargetComparison::Missing: return "missing on disk";
        case TargetComparison::Identical: return "identical";
        case TargetComparison::OlderOnDisk: return "older on disk";
        case TargetComparison::NewerOnDisk: return "newer on disk";
        case TargetComparison::Different: return "different";
    }
    // Reached only for a value outside the named states.
    return "different";
}
