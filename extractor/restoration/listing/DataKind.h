// What a backup's data and its elements are, told by their names.
#pragma once

#include <string_view>

#include "platform/Path.h"

// A backup's data path names a folder copy when it ends with the separator,
// otherwise a ZIP archive.
inline bool IsFolderCopy(std::string_view archivePath) { return platform::EndsWithSeparator(archivePath); }

// An element name that ends with the separator is a folder element.
inline bool IsFolderElement(std::string_view elementName) { return platform::EndsWithSeparator(elementName); }
