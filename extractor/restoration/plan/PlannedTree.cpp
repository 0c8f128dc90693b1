/*
 * Answers what each path will be at a given point of the work. StateOf asks the file system once
 * per entry and caches the answer, and Removed, MadeFolder and WroteFile overwrite cached entries
 * as planning goes. PlaceOf splits each path into a folder, which gets a numeric id the first time
 * it is seen, and a name. Entries inside folders the work made count as missing without any
 * asking.
 */
#include "restoration/plan/PlannedTree.h"

#include "platform/Path.h"

platform::TargetState PlannedTree::StateOf(const std::string& path, bool followLinks) {
    using platform::TargetState;
    const Place place = PlaceOf(path);
    std::optional<TargetState> state = entries_.Find(place.folderId, place.name);
    if (!state) {
        // A folder in made_ did not exist before the work, so nothing in it can be on disk yet,
        // and the file system is not asked.
        const bool inMadeFolder = made_.count(platform::WithoutTrailingSeparator(place.folder)) != 0;
        state = inMadeFolder ? TargetState::Missing : platform::TargetStateOf(place.folder + std::string(place.name));
        entries_.Set(place.folderId, place.name, *state);
    }
    // What a link leads to may change with the work; it is asked about each time.
    if (followLinks && *state == TargetState::Link) {
        return platform::TargetStateOf(place.folder + std::string(place.name), true);
    }
    return *state;
}

void PlannedTree::MadeFolder(const std::string& path) {
    Record(path, platform::TargetState::Folder);
    made_.insert(platform::WithoutTrailingSeparator(path));
}

void PlannedTree::Record(const std::string& path, platform::TargetState state) {
    const Place place = PlaceOf(path);
    entries_.Set(place.folderId, place.name, state);
}

PlannedTree::Place PlannedTree::PlaceOf(std::string_view path) {
    const std::string_view key = platform::TrimTrailingSeparators(path);
    Place place;
    place.folder = platform::FolderOf(key);
    // name is a view into the caller's path, so a Place is good only while that string lives.
    place.name = key.substr(place.folder.size());
    const auto id = static_cast<std::uint32_t>(folderIds_.size());
    // emplace keeps the id of a folder already known, so ids stay dense and stable: the first new
    // folder gets 0, the next 1.
    place.folderId = folderIds_.emplace(place.folder, id).first->second;
    return place;
}
