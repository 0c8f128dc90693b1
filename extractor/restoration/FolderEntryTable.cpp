/*
 * Keeps the state of each (folder id, name) entry in a linear-probing hash table whose slot count
 * is a power of two, doubled by Grow before an insertion could push it past three quarters full. A
 * slot packs the name length and the state into one 32-bit word. Keep copies names into blocks
 * that are never freed or moved, so slots point at them directly and a rehash copies only slots.
 */
#include "restoration/FolderEntryTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

constexpr unsigned kStateBits = 3;
constexpr std::uint32_t kStateMask = (1u << kStateBits) - 1;
// The length has 29 bits, so names of up to 536,870,911 chars; Set refuses longer ones.
constexpr std::size_t kLongestName = (std::size_t{1} << (32 - kStateBits)) - 1;
constexpr std::size_t kBlockSize = std::size_t{1} << 18;
constexpr std::size_t kFirstSlots = 64;
constexpr char kNoName[] = "";  // where an empty name points: a free slot's name is null

static_assert(static_cast<std::uint32_t>(platform::TargetState::Other) <= kStateMask);

std::size_t HashOf(std::uint32_t folder, std::string_view name) {
    // The folder id is spread by the 64-bit golden-ratio multiplier, so one name in different
    // folders lands in different slots.
    return std::hash<std::string_view>{}(name) ^ (folder * std::size_t{0x9E3779B97F4A7C15u});
}

}  // namespace

std::string_view FolderEntryTable::Slot::Name() const { return {name, lengthAndState >> kStateBits}; }

// The slot that holds the entry, or the free slot where it would go.
std::size_t FolderEntryTable::IndexOf(std::uint32_t folder, std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t index = HashOf(folder, name) & mask;
    // Stops at the match or at a free slot; the load limit ensures a free slot exists.
    while (slots_[index].name && (slots_[index].folder != folder || slots_[index].Name() != name)) {
        index = (index + 1) & mask;
    }
    return index;
}

std::optional<platform::TargetState> FolderEntryTable::Find(std::uint32_t folder, std::string_view name) const {
    if (slots_.empty()) return std::nullopt;
    const Slot& slot = slots_[IndexOf(folder, name)];
    if (!slot.name) return std::nullopt;
    return static_cast<platform::TargetState>(slot.lengthAndState & kStateMask);
}

void FolderEntryTable::Set(std::uint32_t folder, std::string_view name, platform::TargetState state) {
    if (name.size() > kLongestName) throw std::length_error("name too long for the planned tree");
    // In integers: with 48 of 64 slots used, (48+1)*4 = 196 > 192, so the table doubles to 128
    // before a 49th entry; an empty table gives 4 > 0 and gets its first 64 slots.
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    Slot& slot = slots_[IndexOf(folder, name)];
    if (!slot.name) {
        slot.name = Keep(name);
        slot.folder = folder;
        ++size_;
    }
    slot.lengthAndState = static_cast<std::uint32_t>(name.size() << kStateBits) | static_cast<std::uint32_t>(state);
}

void FolderEntryTable::Grow() {
    std::vector<Slot> old(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.name) slots_[IndexOf(slot.folder, slot.Name())] = slot;
    }
}

// A copy of the name that stays where it is.
const char* FolderEntryTable::Keep(std::string_view name) {
    if (name.empty()) return kNoName;
    if (name.size() > left_) {
        const std::size_t size = std::max(kBlockSize, name.size());
        blocks_.push_back(std::make_unique<char[]>(size));
        free_ = blocks_.back().get();
        left_ = size;
    }
    char* kept = free_;
    std::memcpy(kept, name.data(), name.size());
    free_ += name.size();
    left_ -= name.size();
    return kept;
}
