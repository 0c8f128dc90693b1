/*
 * Maps a normalised ZIP item name to the index of the element that claims it. An element with a
 * path separator becomes a folder claim with its first separator turned into '/', e.g. "Docs\"
 * becomes "Docs/", which claims "Docs/a.txt". Other elements claim only an equal name. Folder
 * claims are tried before file claims, each in element order, so the first match wins.
 */
#include "restoration/ZipClaims.h"

#include <algorithm>

#include "platform/Path.h"

ZipClaims::ZipClaims(const std::vector<std::string>& elementNames, const std::vector<std::string>& destinationFolders) {
    // Pairs beyond the shorter list are ignored.
    for (std::size_t i = 0; i < elementNames.size() && i < destinationFolders.size(); ++i) {
        const std::string& element = elementNames[i];
        const auto separator = element.find(platform::kPathSeparator);
        if (separator != std::string::npos) {
            std::string prefix = element;
            prefix[separator] = '/';
            folders_.push_back(Claim{std::move(prefix), i});
        } else {
            files_.push_back(Claim{element, i});
        }
    }
}

std::optional<std::size_t> ZipClaims::ElementOf(const std::string& name) const {
    const auto folder = std::find_if(folders_.begin(), folders_.end(), [&](const Claim& claim) {
        // Prefix match: the name begins with the claim's text.
        return name.compare(0, claim.text.size(), claim.text) == 0;
    });
    if (folder != folders_.end()) return folder->element;
    const auto file = std::find_if(files_.begin(), files_.end(), [&](const Claim& claim) { return name == claim.text; });
    if (file != files_.end()) return file->element;
    return std::nullopt;
}
