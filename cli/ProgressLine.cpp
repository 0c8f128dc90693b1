/*
 * Draws a one-line progress report on standard error and keeps it within the terminal width.
 * ProgressText builds the text from counts, sizes, percent, pace, time left and the current item.
 * ProgressLine redraws it in place, at most every 100 ms unless forced, and Clear blanks it.
 */
#include "ProgressLine.h"

#include <cstdio>

#include "Readable.h"
#include "Summary.h"
#include "platform/Console.h"
#include "restoration/reports/AmountText.h"

namespace cli {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr unsigned kFallbackWidth = 80;

// Keeps whole UTF-8 characters: the cut never splits one.
std::string LastBytes(const std::string& text, std::size_t count) {
    // count must not exceed text.size(). The start moves past continuation bytes, so fewer than
    // count bytes may come back.
    std::size_t from = text.size() - count;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    return text.substr(from);
}

}  // namespace

std::string ProgressText(const Progress& progress, std::chrono::duration<double> elapsed, unsigned width) {
    std::string line = progress.totalFiles != 0
                           ? std::to_string(progress.files) + '/' + Counted(progress.totalFiles, "file", "files")
                           : Counted(progress.files, "file", "files");
    line += ", " + SizeText(static_cast<double>(progress.bytes));
    if (progress.totalBytes != 0) {
        const auto percent = ShareOf(progress.bytes, progress.totalBytes, 100);
        line += '/' + SizeText(static_cast<double>(progress.totalBytes)) + ' ' + std::to_string(percent) + '%';
    }
    if (const auto pace = PaceOf(progress.bytes, progress.totalBytes, elapsed)) {
        line += ", " + SizeText(pace->bytesPerSecond) + "/s";
        if (pace->secondsLeft) line += ", " + DurationText(*pace->secondsLeft) + " left";
    }
    // The line is cut to one column less than the width: with 80 columns it is at most 79 bytes.
    const std::size_t room = width > 1 ? width - 1 : 0;
    const std::string item = Readable(progress.item);
    if (!item.empty() && line.size() + 2 < room) {
        const std::size_t left = room - line.size() - 2;
        // Keep the end of a long name: it tells the item apart.
        line += "  " + (item.size() <= left ? item : left > 3 ? "..." + LastBytes(item, left - 3) : std::string());
    }
    if (line.size() > room) line.resize(room);
    return line;
}

ProgressLine::ProgressLine(std::ostream& err, bool enabled)
    : err_(err), enabled_(enabled), start_(std::chrono::steady_clock::now()) {}

void ProgressLine::Show(const Progress& progress, bool force) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    // A first draw or a forced one is never skipped; a drawnWidth_ of 0 means nothing is on
    // screen.
    if (!force && drawnWidth_ != 0 && now - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = now;
    const unsigned columns = platform::StandardErrorColumns();
    const std::string line = ProgressText(progress, now - start_, columns != 0 ? columns : kFallbackWidth);
    // Blanks over what is left of a longer line drawn before.
    const std::size_t blanks = drawnWidth_ > line.size() ? drawnWidth_ - line.size() : 0;
    // After the blanks, as many backspaces return the cursor to the end of the new text.
    err_ << '\r' << line << std::string(blanks, ' ') << std::string(blanks, '\b') << std::flush;
    drawnWidth_ = line.size();
}

void ProgressLine::Clear() {
    if (!enabled_ || drawnWidth_ == 0) return;
    err_ << '\r' << std::string(drawnWidth_, ' ') << '\r' << std::flush;
    drawnWidth_ = 0;
}

}  // namespace cli
