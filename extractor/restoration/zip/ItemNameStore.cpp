/*
 * Names are packed one after another into blocks, each as a four-byte length in host byte order
 * followed by its bytes with no terminator. The key Add returns points at that length, so NameOf
 * reads a name back with no lookup. A block is never moved or grown, so earlier keys stay valid.
 */
#include "restoration/zip/ItemNameStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zip {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
using Length = std::uint32_t;  // in front of each name, unaligned

void Write(char* key, std::string_view name) {
    const auto length = static_cast<Length>(name.size());
    // Keys have any alignment, so the length is copied bytewise.
    std::memcpy(key, &length, sizeof length);
    if (!name.empty()) std::memcpy(key + sizeof length, name.data(), name.size());
}

}  // namespace

const char* ItemNameStore::Add(std::string_view name) {
    const std::size_t needed = sizeof(Length) + name.size();
    // When a name does not fit in what is left, the rest of that block stays unused. A name longer
    // than a block gets a block of exactly its own size.
    if (blocks_.empty() || size_ - used_ < needed) {
        size_ = std::max(kBlockSize, needed);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size_));
        used_ = 0;
    }
    char* key = blocks_.back().get() + used_;
    Write(key, name);
    used_ += needed;
    return key;
}

std::string_view ItemNameStore::NameOf(const char* key) {
    Length length = 0;
    std::memcpy(&length, key, sizeof length);
    return {key + sizeof length, length};
}

std::unique_ptr<char[]> ItemNameStore::KeepApart(std::string_view name) {
    auto kept = std::make_unique_for_overwrite<char[]>(sizeof(Length) + name.size());
    Write(kept.get(), name);
    return kept;
}

void ItemNameStore::Clear() {
    blocks_.clear();
    // This also frees the vector's array of block pointers.
    blocks_.shrink_to_fit();
    used_ = size_ = 0;
}

}  // namespace zip
