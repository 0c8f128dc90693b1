// Which element claims a ZIP item, and so where the item goes. A folder
// element ("Docs" + separator) claims the items below it ("Docs/..."); a file
// element claims only the item of exactly its name, so that a.txt does not
// claim a.txt.bak. The first element in list order that claims an item wins;
// names compare exactly, with "\" in stored names read as "/".
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class ZipClaims {
public:
    ZipClaims(const std::vector<std::string>& elementNames, const std::vector<std::string>& destinationFolders);

    // The element that claims the item (its name normalised by
    // zip::NormalisedItemName), or nothing.
    std::optional<std::size_t> ElementOf(const std::string& normalisedName) const;

private:
    std::unordered_map<std::string, std::size_t> folders_;  // a folder's top-level name: its element
    std::unordered_map<std::string, std::size_t> files_;    // a file's whole name: its element
};
