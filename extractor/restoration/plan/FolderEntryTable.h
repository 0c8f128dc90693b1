// The state of each entry the plan knows, by folder id and name. A plan of a
// million files keeps a million entries, where a node and a string each would
// cost several times the entry itself: the entries lie in large blocks of
// 16 bytes each, the names in large blocks of chars, and the hash table holds
// 4-byte entry numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/TargetState.h"

class FolderEntryTable {
public:
    std::optional<platform::TargetState> Find(std::uint32_t folder, std::string_view name) const;
    void Set(std::uint32_t folder, std::string_view name, platform::TargetState state);
    std::size_t Size() const { return size_; }

private:
    struct Entry {
        const char* name = nullptr;
        std::uint32_t folder = 0;
        std::uint32_t lengthAndState = 0;  // the name's length above the state's few bits
        std::string_view Name() const;
    };

    std::size_t SlotOf(std::uint32_t folder, std::string_view name) const;
    Entry& At(std::uint32_t number) const;
    void Grow();
    void Append(std::uint32_t folder, std::string_view name);
    const char* Keep(std::string_view name);

    std::vector<std::uint32_t> slots_;  // entry number + 1, 0 when free; a power of two, at most 3/4 used
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<Entry[]>> entries_;  // blocks of entries, never moved
    std::vector<std::unique_ptr<char[]>> names_;     // blocks of names, never moved
    char* free_ = nullptr;
    std::size_t left_ = 0;
};
