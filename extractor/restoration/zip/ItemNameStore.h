// The names of an open archive's items, each kept once in large blocks: a
// million names cost their bytes and four more each, not a string each.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zip {

class ItemNameStore {
public:
    // Keeps a copy of name; the key stays valid, at the same address, until
    // the store is cleared or goes.
    const char* Add(std::string_view name);
    // The name kept under key.
    static std::string_view NameOf(const char* key);
    // A name kept on its own in the same form, in one allocation; its key is
    // the pointer held.
    static std::unique_ptr<char[]> KeepApart(std::string_view name);
    void Clear();

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;  // of the last block
    std::size_t size_ = 0;  // of the last block
};

}  // namespace zip
