/*
 * Walks the data once, marking each pattern the first time any item's path matches it at or above.
 * It then returns the text of every unmarked pattern in the selection's order.
 */
#include "restoration/listing/SelectionMatches.h"

#include "restoration/listing/DataItems.h"

std::vector<std::string> EntriesTakingNothing(const ItemSelection& selection, const std::string& dataPath,
                                              TUnZipper* openArchive) {
    const auto& patterns = selection.Patterns();
    std::vector<bool> taking(patterns.size(), false);
    std::size_t left = patterns.size();
    VisitDataItems(dataPath, openArchive, [&](const DataItem& item) {
        // Once every pattern has matched, the remaining items are ignored, although the walk
        // itself still runs to its end.
        if (left == 0) return;
        const std::string path = SelectionPathOf(item.name);
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            // A ZIP archive may hold a folder's files without the folder's own entry.
            if (taking[i] || !patterns[i].MatchesAtOrAbove(path)) continue;
            taking[i] = true;
            --left;
        }
    });
    std::vector<std::string> nothing;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (!taking[i]) nothing.push_back(patterns[i].Text());
    }
    return nothing;
}
