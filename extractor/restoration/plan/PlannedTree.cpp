#include "restoration/plan/PlannedTree.h"

#include "platform/Path.h"

platform::TargetState PlannedTree::StateOf(const std::string& path, bool followLinks) {
    using platform::TargetState;
    const std::string key = platform::WithoutTrailingSeparator(path);
    auto known = known_.find(key);
    if (known == known_.end()) {
        const bool inMadeFolder = made_.count(platform::WithoutTrailingSeparator(platform::FolderOf(key))) != 0;
        known = known_.emplace(key, inMadeFolder ? TargetState::Missing : platform::TargetStateOf(key)).first;
    }
    // What a link leads to may change with the work; it is asked about each time.
    if (followLinks && known->second == TargetState::Link) return platform::TargetStateOf(key, true);
    return known->second;
}

void PlannedTree::MadeFolder(const std::string& path) {
    Record(path, platform::TargetState::Folder);
    made_.insert(platform::WithoutTrailingSeparator(path));
}

void PlannedTree::Record(const std::string& path, platform::TargetState state) {
    known_[platform::WithoutTrailingSeparator(path)] = state;
}
