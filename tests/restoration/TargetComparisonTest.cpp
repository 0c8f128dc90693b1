// The one comparison of a file on disk with the backup's copy: times far
// before 1980 and far in the future on either side, times within the
// archive's two seconds, and sizes that differ.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/FileSystem.h"
#include "restoration/codecs/Crc32.h"
#include "restoration/plan/TargetComparison.h"

namespace {

using testsupport::TempDir;

// Midnight of the given day, with the given second; hour, minute and milliseconds are zero.
CalendarTime At(std::uint16_t year, std::uint16_t month = 1, std::uint16_t day = 1, std::uint16_t second = 0) {
    return CalendarTime{year, month, day, 0, 0, second, 0};
}

TEST(TargetComparison, SecondsCountEveryValidYearWithoutOverflow) {
    EXPECT_EQ(SecondsOf(At(1, 1, 2)) - SecondsOf(At(1)), 86400);
    EXPECT_EQ(SecondsOf(At(2000, 3, 1)) - SecondsOf(At(2000, 2, 28)), 2 * 86400) << "2000 is a leap year";
    EXPECT_EQ(SecondsOf(At(1900, 3, 1)) - SecondsOf(At(1900, 2, 28)), 86400) << "1900 is not";
    // Ten years with the leap days of 1972 and 1976: 3652 days times 86400 gives 315532800
    // seconds.
    EXPECT_EQ(SecondsOf(At(1980)) - SecondsOf(At(1970)), 315532800);
    EXPECT_LT(SecondsOf(At(1601)), SecondsOf(At(1979, 12, 31)));
    // The order holds on either side of 1980 to 2107, the span a zip date field can hold.
    EXPECT_LT(SecondsOf(At(2107, 12, 31)), SecondsOf(CalendarTime{9999, 12, 31, 23, 59, 59, 999}));
}

// The file on disk holds "content"; the backup's copy varies by case.
TEST(TargetComparison, StatesOfTheFileOnDisk) {
    TempDir dir;
    dir.write("file", "content");
    // The time the file was just written, as the file system reports it; the cases below need it
    // to be known.
    const auto disk = platform::FactsOf(dir.file("file"))->modified;
    ASSERT_TRUE(disk);
    const std::string text = "content";
    // The CRC-32 of the seven bytes, started from 0, so the backup's copy can claim the same
    // content.
    const std::uint32_t crc = codecs::Crc32(0, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    CalendarTime oneSecondOff = *disk;
    oneSecondOff.second = static_cast<std::uint16_t>((disk->second + 1) % 60);
    // Moving forward from 59 wraps to 0 and would change the minute, so 58 is used instead; either
    // way the times are one second apart.
    if (oneSecondOff.second == 0) oneSecondOff.second = static_cast<std::uint16_t>(disk->second - 1);
    // Each copy gives size, time, CRC and, for a folder copy, the source file; 7 matches the bytes
    // of "content". crc ^ 1 flips the lowest bit, so only the content differs. A folder copy has
    // no CRC and its source's bytes are compared; a missing time or a missing source gives
    // Different.
    const struct {
        const char* name;
        BackupCopy copy;
        TargetComparison state;
    } cases[] = {
        {"same size, time within 2 s, same CRC", {7, oneSecondOff, crc, {}}, TargetComparison::Identical},
        {"same size and time, another CRC", {7, *disk, crc ^ 1, {}}, TargetComparison::Different},
        {"another size, same time", {8, *disk, crc, {}}, TargetComparison::Different},
        {"backup from year 1", {7, At(1), crc, {}}, TargetComparison::NewerOnDisk},
        {"backup from 1979", {7, At(1979, 12, 31), crc, {}}, TargetComparison::NewerOnDisk},
        {"backup from 9999", {7, At(9999, 12, 31), crc, {}}, TargetComparison::OlderOnDisk},
        {"backup without a time", {7, std::nullopt, crc, {}}, TargetComparison::Different},
        {"folder copy, same bytes", {7, *disk, std::nullopt, dir.file("file")}, TargetComparison::Identical},
        {"folder copy, source gone", {7, *disk, std::nullopt, dir.file("gone")}, TargetComparison::Different},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareTarget(dir.file("file"), c.copy).state, c.state) << c.name;
    }
    // The "source gone" case also says why the comparison could not be made.
    const ComparedTarget gone = CompareTarget(dir.file("file"), cases[8].copy);
    EXPECT_NE(gone.unreadable.find("cannot read the backup's copy"), std::string::npos) << gone.unreadable;
}

}  // namespace
