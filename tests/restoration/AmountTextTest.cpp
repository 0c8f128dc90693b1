/*
 * Pins down the report helpers: byte sizes in binary units with one decimal, durations as minutes
 * and seconds or hours, minutes and seconds, the pace of a transfer with the time it still needs,
 * and a share of a scale that never exceeds the scale.
 */
#include "restoration/reports/AmountText.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace std::chrono_literals;

TEST(AmountText, SizesAndDurationsAtTheirUnitBoundaries) {
    EXPECT_EQ(SizeText(0), "0 B");
    EXPECT_EQ(SizeText(1023), "1023 B");
    EXPECT_EQ(SizeText(1024), "1.0 KiB");
    EXPECT_EQ(SizeText(1536), "1.5 KiB");
    EXPECT_EQ(SizeText(3.0 * 1024 * 1024 * 1024), "3.0 GiB");
    EXPECT_EQ(SizeText(2048.0 * 1024 * 1024 * 1024 * 1024), "2048.0 TiB");  // no unit beyond
    EXPECT_EQ(DurationText(0), "0:00");
    // 59.6 seconds rounds to a whole 60, which carries into the minutes as 1:00.
    EXPECT_EQ(DurationText(59.6), "1:00");
    EXPECT_EQ(DurationText(3599), "59:59");
    EXPECT_EQ(DurationText(3723), "1:02:03");
}

TEST(AmountText, PaceNeedsASecondAndSomeBytes) {
    // With less than one second elapsed, or nothing done yet, no pace is given at all.
    EXPECT_FALSE(PaceOf(100, 200, 0.5s));
    EXPECT_FALSE(PaceOf(0, 200, 5s));
    // 100 bytes in 2 s is 50 bytes per second, so the 200 bytes still to go take 4 s.
    const auto half = PaceOf(100, 300, 2s);
    ASSERT_TRUE(half);
    EXPECT_DOUBLE_EQ(half->bytesPerSecond, 50);
    ASSERT_TRUE(half->secondsLeft);
    EXPECT_DOUBLE_EQ(*half->secondsLeft, 4);
    // An unknown total, or one reached, leaves no time to tell.
    EXPECT_FALSE(PaceOf(100, 0, 2s)->secondsLeft);
    EXPECT_FALSE(PaceOf(300, 300, 2s)->secondsLeft);
}

TEST(AmountText, ShareStaysWithinItsScale) {
    constexpr std::uint64_t kHuge = std::uint64_t{1} << 62;
    struct Case {
        std::uint64_t done, total, scale, share;
    } cases[] = {
        {0, 0, 100, 0},          // total unknown
        {5, 0, 100, 0},
        {1, 3, 100, 33},         // rounded down
        {3, 3, 100, 100},
        {4, 3, 100, 100},        // beyond the plan: full, never more
        {kHuge / 2, kHuge, 1000, 500},  // no overflow of done * scale
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareOf(c.done, c.total, c.scale), c.share) << c.done << " of " << c.total;
    }
}
