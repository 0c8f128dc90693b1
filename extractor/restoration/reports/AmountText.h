// How a run's amounts read for people, the same in the window and on the
// command line: sizes in binary units, durations as m:ss or h:mm:ss, and the
// pace of the bytes done so far (rate and time left).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// "512 B", "1.5 KiB", "2.0 GiB".
std::string SizeText(double bytes);

// "0:07", "12:30", "1:02:03" (rounded to whole seconds).
std::string DurationText(double seconds);

struct Pace {
    double bytesPerSecond = 0;
    // None when the total is unknown or reached.
    std::optional<double> secondsLeft;
};

// The pace after elapsed time with done of total bytes (total 0: unknown).
// None before a second has passed or while nothing is done: too early to say.
std::optional<Pace> PaceOf(std::uint64_t done, std::uint64_t total, std::chrono::duration<double> elapsed);

// done of total in parts of scale (a percentage with 100), at most scale; 0
// while the total is unknown.
std::uint64_t ShareOf(std::uint64_t done, std::uint64_t total, std::uint64_t scale);
