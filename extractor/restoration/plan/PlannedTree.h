// The destinations as they will be when the work reaches an item: what
// clearing removes is gone, and the folders and files that earlier items make
// are there. Answers come from the file system otherwise, each asked once.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/TargetState.h"

class PlannedTree {
public:
    platform::TargetState StateOf(const std::string& path, bool followLinks = false);

    void Removed(const std::string& path) { Record(path, platform::TargetState::Missing); }
    // A folder that the work makes: nothing is in it yet.
    void MadeFolder(const std::string& path);
    void WroteFile(const std::string& path) { Record(path, platform::TargetState::ReplaceableFile); }

private:
    void Record(const std::string& path, platform::TargetState state);

    // Paths without a trailing separator. Links are asked about afresh when followed.
    std::unordered_map<std::string, platform::TargetState> known_;
    std::unordered_set<std::string> made_;  // folders the work makes, so that their content need not be asked about
};
