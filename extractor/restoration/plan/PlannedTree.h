// The destinations as they will be when the work reaches an item: what
// clearing removes is gone, and the folders and files that earlier items make
// are there. Answers come from the file system otherwise, each asked once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/TargetState.h"
#include "restoration/plan/FolderEntryTable.h"

class PlannedTree {
public:
    platform::TargetState StateOf(const std::string& path, bool followLinks = false);

    void Removed(const std::string& path) { Record(path, platform::TargetState::Missing); }
    // A folder that the work makes: nothing is in it yet.
    void MadeFolder(const std::string& path);
    void WroteFile(const std::string& path) { Record(path, platform::TargetState::ReplaceableFile); }

private:
    // A path without its trailing separators, split after its last separator.
    struct Place {
        std::string folder;  // up to and including the last separator, exactly as given
        std::uint32_t folderId = 0;
        std::string_view name;
    };

    Place PlaceOf(std::string_view path);
    void Record(const std::string& path, platform::TargetState state);

    // A few thousand folders, each once; their entries by folder id and name.
    // Links are asked about afresh when followed.
    std::unordered_map<std::string, std::uint32_t> folderIds_;
    FolderEntryTable entries_;
    std::unordered_set<std::string> made_;  // folders the work makes, so that their content need not be asked about
};
