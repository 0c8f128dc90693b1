#include "restoration/plan/ZipClaims.h"

#include "platform/Path.h"

// A folder element's prefix is its top-level name and "/", so an item is
// claimed by the folder named by its first level; both look-ups are by hash,
// so that claiming costs the same with ten elements or ten thousand.
ZipClaims::ZipClaims(const std::vector<std::string>& elementNames, const std::vector<std::string>& destinationFolders) {
    for (std::size_t i = 0; i < elementNames.size() && i < destinationFolders.size(); ++i) {
        const std::string& element = elementNames[i];
        const auto separator = element.find(platform::kPathSeparator);
        // The first element in list order wins: later ones do not replace it.
        if (separator != std::string::npos) {
            folders_.emplace(element.substr(0, separator), i);
        } else {
            files_.emplace(element, i);
        }
    }
}

std::optional<std::size_t> ZipClaims::ElementOf(const std::string& name) const {
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        const auto folder = folders_.find(name.substr(0, slash));
        if (folder != folders_.end()) return folder->second;
    }
    const auto file = files_.find(name);
    if (file != files_.end()) return file->second;
    return std::nullopt;
}
