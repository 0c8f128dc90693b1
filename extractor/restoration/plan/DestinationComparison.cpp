/*
 * Compares the destination with a restoration plan built from the request. Each planned file
 * becomes a ComparedFile, counted by its state. When listExtra is set, every target and the
 * folders above it go into a set, and each chosen folder element's destination is walked to list
 * the entries that the set lacks.
 */
#include "restoration/plan/DestinationComparison.h"

#include <unordered_set>

#include "platform/FolderEntries.h"
#include "platform/Path.h"
#include "restoration/plan/RestorePlan.h"

namespace {

using Targets = std::unordered_set<std::string>;

// Every entry below folder that is not a target, a folder whose content the
// backup does not hold at all once.
void FindExtra(const std::string& folder, const Targets& targets, std::vector<std::string>& extra) {
    // An entry that is not a target is reported once, a folder with a trailing separator, and is
    // not descended. Target folders are descended. Links are never followed.
    for (const platform::FolderEntry& entry : platform::FindEntries(folder + "*.*")) {
        const std::string path = folder + entry.name;
        if (!targets.count(path)) {
            extra.push_back(entry.isFolder && !entry.isLink ? platform::WithTrailingSeparator(path) : path);
        } else if (entry.isFolder && !entry.isLink) {
            FindExtra(path + platform::kPathSeparator, targets, extra);
        }
    }
}

// The target and the folders above it: a ZIP archive holds its folders
// implicitly, in the names of their files.
void AddWithFolders(std::string path, Targets& targets) {
    // Stops at the first path already in the set, since its ancestors were added with it. With "/"
    // as the separator, "x/a/b" adds "x/a/b", "x/a" and "x"; a later "x/a/c" adds only itself.
    while (!path.empty() && targets.insert(path).second) {
        const std::size_t separator = path.find_last_of(platform::kPathSeparator);
        if (separator == std::string::npos) break;
        path.resize(separator);
    }
}

ComparedFile CompareItem(const RestorePlan& plan, const PlannedItem& item) {
    ComparedFile file{plan.NameOf(item), plan.TargetOf(item), item.target, {}};
    // Failed items and items that end a run count as Different, with the failure as the note. An
    // unreadable target keeps the plan's state but notes why.
    if (item.Fails() || item.endsRun) {
        file.state = TargetComparison::Different;
        file.note = plan.FailureOf(item);
    } else if (const auto unreadable = plan.unreadableTargets.find(item.index);
               unreadable != plan.unreadableTargets.end()) {
        file.note = unreadable->second;
    }
    return file;
}

}  // namespace

DestinationComparison CompareWithDestination(const RestoreRequest& request, bool listExtra) {
    const RestorePlan plan = MakeRestorePlan(request, false);
    DestinationComparison comparison;
    Targets targets;
    for (const PlannedItem& item : plan.items) {
        // Trailing separators are trimmed so that folder targets match the paths FindExtra builds.
        if (listExtra) AddWithFolders(std::string(platform::TrimTrailingSeparators(plan.TargetOf(item))), targets);
        if (item.kind != PlannedKind::File) continue;
        comparison.files.push_back(CompareItem(plan, item));
        ++comparison.counts[static_cast<std::size_t>(comparison.files.back().state)];
    }
    if (!listExtra) return comparison;
    for (std::size_t i = 0; i < request.ElementCount(); ++i) {
        const std::string& element = (*request.elementNames)[i];
        // Only chosen elements whose names end with the separator, that is folder elements, are
        // walked.
        if (!request.Chosen(i) || element.empty() || element.back() != platform::kPathSeparator) continue;
        FindExtra((*request.destinationFolders)[i] + element, targets, comparison.extra);
    }
    return comparison;
}
