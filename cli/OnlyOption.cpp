/*
 * Turns --only values into patterns and decides whether a run takes whole elements or single
 * items. ChooseOnly keeps the per-element flags only when every value is one plain element name;
 * otherwise the item selection does the choosing. RequireEachTakesSomething checks the values
 * against the data.
 */
#include "OnlyOption.h"

#include <algorithm>

#include "restoration/listing/SelectionMatches.h"

namespace cli {
namespace {

PathPattern Parsed(const std::string& given) {
    auto parsed = PathPattern::Parse(given);
    if (parsed.takesEverything) {
        // A pattern that would take every item is refused, because leaving out --only already
        // means that.
        throw UsageError("--only '" + given + "' would take everything: leave out --only to take every item");
    }
    if (!parsed.error.empty()) throw UsageError("--only '" + given + "': " + parsed.error);
    return std::move(parsed.pattern);
}

// A value that names a whole element and nothing else: one name, no wildcard.
bool NamesOneElement(const std::string& given, const PathPattern& pattern, const std::vector<std::string>& elements) {
    // Any wildcard or separator makes the value more than a name, and a name that matches two
    // elements does not count either.
    if (given.find_first_of("*?/\\") != std::string::npos) return false;
    return std::count_if(elements.begin(), elements.end(), [&](const std::string& element) {
               return pattern.Matches(SelectionPathOf(element));
           }) == 1;
}

}  // namespace

ItemSelection SelectionGiven(const std::vector<std::string>& only) {
    ItemSelection selection;
    for (const std::string& given : only) selection.Add(Parsed(given));
    return selection;
}

OnlyChoice ChooseOnly(const std::vector<std::string>& only, const std::vector<std::string>& elements) {
    OnlyChoice choice{std::vector<bool>(elements.size(), true), SelectionGiven(only)};
    const auto& patterns = choice.selection.Patterns();
    for (std::size_t p = 0; p < only.size(); ++p) {
        // Items below the elements: the engine takes them, and leaves alone
        // the elements the selection takes nothing of.
        if (!NamesOneElement(only[p], patterns[p], elements)) return choice;
    }
    // Here every value names one element. Each element is chosen when some pattern matches it, and
    // the selection is then cleared so that the run works on whole elements. With no values both
    // loops do nothing and every flag stays true.
    for (std::size_t i = 0; i < elements.size() && !only.empty(); ++i) {
        const std::string element = SelectionPathOf(elements[i]);
        choice.chosen[i] = std::any_of(patterns.begin(), patterns.end(),
                                       [&](const PathPattern& pattern) { return pattern.Matches(element); });
    }
    choice.selection = ItemSelection();
    return choice;
}

void RequireEachTakesSomething(const ItemSelection& selection, const std::string& dataPath, TUnZipper* openArchive) {
    if (selection.Empty()) return;
    const auto nothing = EntriesTakingNothing(selection, dataPath, openArchive);
    if (nothing.empty()) return;
    const std::string& given = nothing.front();
    const bool plainName = given.find_first_of("*?/\\") == std::string::npos;
    throw UsageError("--only '" + given + "' matches nothing in the backup" +
                     (plainName ? " (a name without '/' names an element; '**/" + given + "' finds it at any depth)"
                                : " (see list --files)"));
}

}  // namespace cli
