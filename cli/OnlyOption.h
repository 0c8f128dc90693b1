// --only of restore, verify and list --files: which items of a backup a run
// takes. Each value is an element's name as before, a path at any depth as
// `list --files` prints it, or a pattern; see ItemSelection.
#pragma once

#include <string>
#include <vector>

#include "Arguments.h"
#include "restoration/plan/ItemSelection.h"

class TUnZipper;

namespace cli {

inline constexpr OptionSpec kOnlyOption{
    "only", true, true, "PATH",
    "take only PATH: an element, a folder or file at any depth as list --files prints it, or a pattern "
    "(* and ? within a name, ** across folders, no / for a name at any depth); case is ignored; repeatable"};

// What --only chose: the elements a run takes whole, or the items taken.
struct OnlyChoice {
    std::vector<bool> chosen;  // one flag per element
    // Empty when every value names a whole element: the run is then exactly
    // one of whole elements, chosen by the flags.
    ItemSelection selection;
};

// The choice the values make among the elements (none given: all of them,
// whole). Throws UsageError for a value that cannot name items.
OnlyChoice ChooseOnly(const std::vector<std::string>& only, const std::vector<std::string>& elements);

// The selection of the values alone, for data without elements (verify of an
// archive or folder copy named directly). Throws UsageError as above.
ItemSelection SelectionGiven(const std::vector<std::string>& only);

// Throws UsageError naming the first value that takes no item of the data.
void RequireEachTakesSomething(const ItemSelection& selection, const std::string& dataPath, TUnZipper* openArchive);

}  // namespace cli
