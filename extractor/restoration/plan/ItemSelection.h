// Which items of a backup's data a run takes: whole elements, or folders and
// files at any depth. Items are named by their path below the data's root,
// with "/" between names and no separator at the end, as `list --files`
// prints them: "Documents/2019/letter.txt"; the first name is the element's.
//
// A path or pattern that matches a folder takes everything below it. Names
// are compared ignoring case: every backup comes from a Windows file system,
// where "Letter.txt" and "letter.txt" are one file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry of a selection: a plain path, or a pattern with "*" and "?"
// within one name and "**" across folders. A pattern without "/" matches a
// name at any depth ("*.jpg"); one with "/" matches from the data's root. A
// plain name without "/" and without "*" or "?" is a path of depth one: an
// element's name, as "--only Documents" has always meant.
class PathPattern {
public:
    // The pattern of text, or why it cannot be one (empty, "..", a name with
    // "\" where the separator is "/", a pattern that is only "**", ...).
    struct Parsed;
    static Parsed Parse(std::string_view text);

    // Whether the item at path (a folder's path too) is matched by itself.
    bool Matches(std::string_view path) const;
    // Whether the item at path or a folder above it is matched.
    bool MatchesAtOrAbove(std::string_view path) const;
    // Whether anything below the folder at folderPath can be matched: a walk
    // need not enter a folder for which this is false.
    bool MayMatchBelow(std::string_view folderPath) const;
    // As the user gave it, for messages ("--only: 'x/*.doc' matches nothing").
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<std::string> names_;  // split at "/", lower-cased
    bool anyDepth_ = false;           // no "/": the last name is matched at any depth
};

struct PathPattern::Parsed {
    PathPattern pattern;
    std::string error;  // empty: pattern is good
    // Refused because it is only "**": a front end may say how to take
    // everything instead.
    bool takesEverything = false;
};

// What a run takes. Empty (the default): everything of the chosen elements,
// exactly as before selections existed.
class ItemSelection {
public:
    enum class Take : std::uint8_t {
        None,  // nothing at or below this folder is taken
        Some,  // some items below it are taken: walk in, never clear it
        All,   // it and everything below it are taken: it may be cleared
    };

    void Add(PathPattern pattern);
    bool Empty() const { return patterns_.empty(); }
    const std::vector<PathPattern>& Patterns() const { return patterns_; }

    // Whether the file (or link) at path is taken: it or a folder above it
    // is matched.
    bool TakesFile(std::string_view path) const;
    // How much of the folder at path is taken.
    Take TakesFolder(std::string_view path) const;

private:
    std::vector<PathPattern> patterns_;
};

// The path of an item as a selection names it, from its path relative to the
// data with the platform's separators (a folder's may end with one): "/"
// between names and none at the end.
std::string SelectionPathOf(std::string_view relative);
