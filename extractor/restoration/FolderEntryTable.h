// The state of each entry the plan knows, by folder id and name: one open
// addressing table of 16-byte slots, the names kept in large blocks of chars.
// A plan of a million files keeps a million entries; a node and a string per
// entry would cost several times the entry itself.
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
    struct Slot {
        const char* name = nullptr;  // null in a free slot
        std::uint32_t folder = 0;
        std::uint32_t lengthAndState = 0;  // the name's length above kStateBits, the state below
        std::string_view Name() const;
    };

    std::size_t IndexOf(std::uint32_t folder, std::string_view name) const;
    void Grow();
    const char* Keep(std::string_view name);

    std::vector<Slot> slots_;  // a power of two in size, at most three quarters used
    std::size_t size_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;  // the names, never moved
    char* free_ = nullptr;
    std::size_t left_ = 0;
};
