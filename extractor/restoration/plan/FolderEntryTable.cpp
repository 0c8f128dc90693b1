/*
 * An open-addressing hash table with linear probing maps a folder number and name to a target
 * state. Entries are appended to blocks of 65536 that never move, so At splits an entry number
 * into block and offset bits, and names are copied into char blocks by Keep so the stored pointers
 * stay valid. Set grows and rehashes the slot array before inserting whenever one more entry would
 * fill more than three quarters of it.
 */
#include "restoration/plan/FolderEntryTable.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// The state takes the low 3 bits of lengthAndState and the name's length the upper 29, so
// kLongestName is 2^29 - 1.
constexpr unsigned kStateBits = 3;
constexpr std::uint32_t kStateMask = (1u << kStateBits) - 1;
constexpr std::size_t kLongestName = (std::size_t{1} << (32 - kStateBits)) - 1;
constexpr unsigned kEntryBlockBits = 16;
constexpr std::size_t kEntryBlock = std::size_t{1} << kEntryBlockBits;
constexpr std::size_t kNameBlock = std::size_t{1} << 18;
constexpr std::size_t kFirstSlots = 64;
constexpr char kNoName[] = "";

static_assert(static_cast<std::uint32_t>(platform::TargetState::Other) <= kStateMask);

std::size_t HashOf(std::uint32_t folder, std::string_view name) {
    return std::hash<std::string_view>{}(name) ^ static_cast<std::size_t>(folder * 0x9E3779B97F4A7C15ull);
}

}  // namespace

std::string_view FolderEntryTable::Entry::Name() const { return {name, lengthAndState >> kStateBits}; }

FolderEntryTable::Entry& FolderEntryTable::At(std::uint32_t number) const {
    return entries_[number >> kEntryBlockBits][number & (kEntryBlock - 1)];
}

// The slot that holds the entry, or the free slot where it would go.
std::size_t FolderEntryTable::SlotOf(std::uint32_t folder, std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    // Probing always ends, because Set keeps at least a quarter of the slots free.
    for (std::size_t slot = HashOf(folder, name) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) return slot;
        const Entry& entry = At(slots_[slot] - 1);
        if (entry.folder == folder && entry.Name() == name) return slot;
    }
}

std::optional<platform::TargetState> FolderEntryTable::Find(std::uint32_t folder, std::string_view name) const {
    if (slots_.empty()) return std::nullopt;
    const std::uint32_t number = slots_[SlotOf(folder, name)];
    if (number == 0) return std::nullopt;
    return static_cast<platform::TargetState>(At(number - 1).lengthAndState & kStateMask);
}

void FolderEntryTable::Set(std::uint32_t folder, std::string_view name, platform::TargetState state) {
    if (name.size() > kLongestName) throw std::length_error("name too long for the planned tree");
    // A slot stores the entry number plus one in 32 bits, with 0 meaning free, so the count must
    // stay below the uint32 maximum.
    if (size_ == std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("too many planned entries");
    // With 64 slots and 48 entries, (48 + 1) * 4 = 196 > 192, so the slot array grows to 128
    // before the 49th Set. An update of an existing name is counted the same way.
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    std::uint32_t& slot = slots_[SlotOf(folder, name)];
    if (slot == 0) {
        Append(folder, name);
        // Append has already raised size_, so size_ is the new entry's number plus one.
        slot = static_cast<std::uint32_t>(size_);
    }
    // This also overwrites the state of an entry that already exists.
    At(slot - 1).lengthAndState = static_cast<std::uint32_t>(name.size() << kStateBits) | static_cast<std::uint32_t>(state);
}

void FolderEntryTable::Grow() {
    slots_.assign(slots_.empty() ? kFirstSlots : slots_.size() * 2, 0);
    for (std::uint32_t number = 0; number < size_; ++number) {
        const Entry& entry = At(number);
        slots_[SlotOf(entry.folder, entry.Name())] = number + 1;
    }
}

void FolderEntryTable::Append(std::uint32_t folder, std::string_view name) {
    // A new block is added each time size_ reaches a multiple of 65536.
    if ((size_ & (kEntryBlock - 1)) == 0) entries_.push_back(std::make_unique<Entry[]>(kEntryBlock));
    Entry& entry = At(static_cast<std::uint32_t>(size_));
    entry.name = Keep(name);
    entry.folder = folder;
    ++size_;
}

// A copy of the name that stays where it is.
const char* FolderEntryTable::Keep(std::string_view name) {
    // Empty names all share kNoName and take no block space.
    if (name.empty()) return kNoName;
    // Whatever is left of the current block is abandoned, and a name longer than 2^18 chars gets a
    // block of its own size.
    if (name.size() > left_) {
        const std::size_t size = std::max(kNameBlock, name.size());
        names_.push_back(std::make_unique<char[]>(size));
        free_ = names_.back().get();
        left_ = size;
    }
    char* kept = free_;
    std::memcpy(kept, name.data(), name.size());
    free_ += name.size();
    left_ -= name.size();
    return kept;
}
