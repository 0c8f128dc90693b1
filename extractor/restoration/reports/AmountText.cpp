/*
 * Turns a run's raw numbers into text and figures for display: binary-unit sizes, clock-style
 * durations, a byte rate with time left, and a capped share. Each function stands alone and keeps
 * no state.
 */
#include "restoration/reports/AmountText.h"

#include <cstdio>

std::string SizeText(double bytes) {
    const char* units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    // The loop divides by 1024 at most four times, so TiB is the top unit. For example, 3,000,000
    // bytes becomes 2.86 and reads "2.9 MiB", while counts below 1024 print with no decimals.
    while (bytes >= 1024.0 && unit < 4) {
        bytes /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", bytes, units[unit]);
    return text;
}

std::string DurationText(double seconds) {
    // Half a second is added before truncating, so 59.6 seconds reads "1:00".
    const auto total = static_cast<unsigned long long>(seconds + 0.5);
    char text[32];
    if (total >= 3600) {
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(text, sizeof text, "%llu:%02llu", total / 60, total % 60);
    }
    return text;
}

std::optional<Pace> PaceOf(std::uint64_t done, std::uint64_t total, std::chrono::duration<double> elapsed) {
    const double seconds = elapsed.count();
    if (seconds < 1.0 || done == 0) return std::nullopt;
    Pace pace{static_cast<double>(done) / seconds, std::nullopt};
    if (total > done) pace.secondsLeft = static_cast<double>(total - done) / pace.bytesPerSecond;
    return pace;
}

std::uint64_t ShareOf(std::uint64_t done, std::uint64_t total, std::uint64_t scale) {
    if (total == 0) return 0;
    if (done >= total) return scale;
    // In floating point: bytes times the scale can pass 64 bits.
    return static_cast<std::uint64_t>(static_cast<long double>(done) * scale / total);
}
