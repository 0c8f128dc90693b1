// Opening an archive without its central directory: the file is read from its
// start for local file headers, each giving one item. Used only when the
// directory is missing or cannot be trusted.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "restoration/zip/ArchiveReader.h"
#include "restoration/zip/ZipDirectory.h"

namespace zip {

// The items found, in file order; a name found more than once keeps only its
// last occurrence (an archive updated in place appends newer copies). An item
// whose data could not be delimited, or runs past the end of the file, is
// listed all the same so that extracting it reports it: the first has
// EntryRecord::dataLost set, the second fails where its data is located.
// After a header that is not plausible, or data that cannot be delimited, the
// scan goes on at the next local header signature.
std::vector<DirectoryEntry> ScanLocalHeaders(ArchiveReader& reader);

// The same scan for a caller that keeps the items in its own form: visit gets
// every item found, in file order, names found more than once included.
void ScanLocalHeaders(ArchiveReader& reader, const std::function<void(DirectoryEntry&&)>& visit);

// Which of count items is superseded by a later item of the same name
// (nameAt(i) gives item i's name); fewer than 2^32 items.
std::vector<bool> SupersededByName(std::size_t count, const std::function<std::string_view(std::size_t)>& nameAt);

}  // namespace zip
