// The one comparison of a file on disk with the backup's copy of it, for the
// plan of a restoration and for `compare`. Content is read only when size and
// time already agree: a file whose time or size differs is never identical.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CalendarTime.h"
#include "restoration/plan/ExistingFiles.h"

// The backup's copy: its size and time, and how its content is known.
struct BackupCopy {
    std::uint64_t size = 0;
    std::optional<CalendarTime> modified;  // local time, as the disk's
    // A ZIP item: the CRC-32 of its data. Otherwise the file at sourcePath.
    std::optional<std::uint32_t> crc32;
    std::string sourcePath;
};

struct ComparedTarget {
    TargetComparison state = TargetComparison::Missing;
    // Why the content could not be compared (the file counts as different).
    std::string unreadable;
    std::optional<CalendarTime> diskModified;
    bool contentPending = false;
};

// Seconds from 0001-01-01 00:00:00 of a calendar time; any valid year without overflow.
std::int64_t SecondsOf(const CalendarTime& time);

// The file at target (a plain file) against the backup's copy. With
// contentLater, a file whose size and time agree is left Identical with
// contentPending set, for CompareContent to settle (a plan checks many at once).
ComparedTarget CompareTarget(const std::string& target, const BackupCopy& copy, bool contentLater = false);

// Settles a pending comparison: Identical when the content agrees, otherwise
// Different (with the reason when a file could not be read).
// The buffer is the reader's own, kept from file to file.
void CompareContent(const std::string& target, const BackupCopy& copy, ComparedTarget& compared,
                    std::vector<std::uint8_t>& buffer);

// "newer on disk", ... as `compare` and the dry run name the states.
const char* ComparisonName(TargetComparison state);
