// What an item's extra fields add to the fixed fields of its header: the
// ZIP64 sizes and offset, and a Unicode path name. The central directory and
// the local-header scan read them through this one walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "restoration/zip/ZipDirectory.h"

namespace zip {

enum class HeaderKind {
    // The first ZIP64 field gives, in this order, each of the uncompressed
    // size, compressed size and local header offset that the fixed header
    // holds as 0xFFFFFFFF; a field too short for them is damage.
    Central,
    // Each ZIP64 field holds both sizes, uncompressed first; what is missing
    // is left as it was (the scan takes what it can).
    Local,
};

// Applies the extra fields (extra, size bytes) of the header whose name bytes
// are storedName to entry, whose record holds the fixed fields already. A
// damaged tail of extra data is ignored.
void ApplyExtraFields(HeaderKind kind, std::string_view storedName, const std::uint8_t* extra, std::size_t size,
                      DirectoryEntry& entry);

}  // namespace zip
