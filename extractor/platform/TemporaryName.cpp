#include "platform/TemporaryName.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <string_view>

namespace platform {
namespace {

// The leading dot hides the file from POSIX listings; Windows writers set the
// hidden attribute as well.
constexpr char kPrefix[] = ".~restore-";
constexpr char kSuffix[] = ".tmp";
constexpr std::size_t kDigits = 16;
// Check digits after the fresh ones: a name that a user made up by hand passes
// IsTemporaryName only by a one in four billion chance, so the sweep of
// leftovers never takes a user's file for one of ours.
constexpr std::size_t kCheckDigits = 8;
constexpr std::uint64_t kCheckKey = 0x6C78626B72737472ull;
constexpr int kAttempts = 64;
constexpr char kHex[] = "0123456789abcdef";

std::uint64_t Mixed(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Differs between processes (a random seed) and between calls (a counter), so
// that two restorations into one folder rarely even meet on a name.
std::uint64_t NextValue() {
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) ^ device();
    }();
    static std::atomic<std::uint64_t> counter{0};
    return Mixed(seed + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1));
}

void AppendHex(std::string& text, std::uint64_t value, std::size_t digits) {
    for (std::size_t i = 0; i < digits; ++i, value >>= 4) text += kHex[value & 15];
}

// The check digits that belong to the fresh digits.
std::string CheckDigits(std::string_view fresh) {
    std::uint64_t value = kCheckKey;
    for (const char c : fresh) value = Mixed(value ^ static_cast<unsigned char>(c));
    std::string check;
    AppendHex(check, value, kCheckDigits);
    return check;
}

std::string FreshName() {
    std::string fresh;
    AppendHex(fresh, NextValue(), kDigits);
    return kPrefix + fresh + CheckDigits(fresh) + kSuffix;
}

}  // namespace

std::optional<std::string> CreateUnderTemporaryName(
    const std::function<CreateOutcome(const std::string& name)>& create) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = FreshName();
        switch (create(name)) {
            case CreateOutcome::Created: return name;
            case CreateOutcome::Failed: return std::nullopt;
            case CreateOutcome::NameTaken: break;
        }
    }
    return std::nullopt;
}

bool IsTemporaryName(const std::string& name) {
    const std::size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
    if (name.size() != prefix + kDigits + kCheckDigits + suffix || name.compare(0, prefix, kPrefix) != 0 ||
        name.compare(prefix + kDigits + kCheckDigits, suffix, kSuffix) != 0) {
        return false;
    }
    const std::string_view fresh = std::string_view(name).substr(prefix, kDigits);
    return CheckDigits(fresh) == std::string_view(name).substr(prefix + kDigits, kCheckDigits);
}

}  // namespace platform
