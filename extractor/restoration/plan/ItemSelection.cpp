// Paths and patterns of a selection. Names are compared after lower-casing
// the ASCII letters only: the bytes of other UTF-8 characters stay as they
// are, so a name is never cut inside a character. Windows ignores the case
// of other letters too; a backup holding "É.txt" and "é.txt" as two files is
// rare enough that both are simply told apart here.
#include "restoration/plan/ItemSelection.h"

#include <algorithm>

#include "platform/Path.h"

namespace {

constexpr std::string_view kAnyFolders = "**";

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
    return lowered;
}

// The length of the UTF-8 character starting at text[at] (1 for a stray byte).
std::size_t CharLength(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
    return length;
}

// Whether the lower-cased name matches the lower-cased glob: "*" any run of
// characters, "?" one character, everything else itself.
bool GlobMatches(std::string_view glob, std::string_view name) {
    std::size_t g = 0, n = 0;
    std::size_t starGlob = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (g < glob.size() && glob[g] == '*') {
            starGlob = ++g;
            starName = n;
        } else if (g < glob.size() && glob[g] == '?') {
            ++g;
            n += CharLength(name, n);
        } else if (g < glob.size() && glob[g] == name[n]) {
            ++g;
            ++n;
        } else if (starGlob != std::string_view::npos) {
            starName += CharLength(name, starName);
            g = starGlob;
            n = starName;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') ++g;
    return g == glob.size();
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// The names of a path, lower-cased; empty names (from "a//b" or a trailing
// "/") are left out.
std::vector<std::string> NamesOf(std::string_view path) {
    std::vector<std::string> names;
    while (!path.empty()) {
        const auto cut = path.find('/');
        const auto name = path.substr(0, cut);
        if (!name.empty()) names.push_back(Lowered(name));
        if (cut == std::string_view::npos) break;
        path.remove_prefix(cut + 1);
    }
    return names;
}

// The states of a walk along a pattern's names: states[i] means the first i
// names are matched so far. A "**" may match no name, so a state at one is
// also a state past it.
class PatternWalk {
public:
    explicit PatternWalk(const std::vector<std::string>& names) : names_(names), states_(names.size() + 1, false) {
        states_[0] = true;
        Close();
    }

    void Step(std::string_view name) {
        std::vector<bool> next(states_.size(), false);
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (!states_[i]) continue;
            if (names_[i] == kAnyFolders) {
                next[i] = true;
            } else if (GlobMatches(names_[i], name)) {
                next[i + 1] = true;
            }
        }
        states_ = std::move(next);
        Close();
    }
    bool Complete() const { return states_.back(); }
    // Whether one more name can still be matched.
    bool Open() const { return std::find(states_.begin(), states_.end() - 1, true) != states_.end() - 1; }

private:
    void Close() {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (states_[i] && names_[i] == kAnyFolders) states_[i + 1] = true;
        }
    }

    const std::vector<std::string>& names_;
    std::vector<bool> states_;
};

bool OnlyAnyFolders(const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(), [](const std::string& name) { return name == kAnyFolders; });
}

// Why the path (with "/" between names) cannot be a pattern; empty if it can.
std::string Refusal(std::string_view path, const std::vector<std::string>& names) {
    if (path.empty()) return "an empty path names nothing";
    if (path.front() == '/') {
        return "a path starts at the data's root with the element's name, not with '/' (\"Documents/letter.txt\")";
    }
    if (platform::kPathSeparator == '/' && path.find('\\') != std::string_view::npos) {
        return "'\\' is not a separator here: separate names with '/' (\"Documents/letter.txt\")";
    }
    if (std::find(names.begin(), names.end(), "..") != names.end()) {
        return "'..' leads out of the backup: a path names items below the data's root";
    }
    if (names.empty()) return "the path names no item";
    if (OnlyAnyFolders(names)) return "'**' alone would take everything";
    return {};
}

}  // namespace

PathPattern::Parsed PathPattern::Parse(std::string_view text) {
    Parsed parsed;
    parsed.pattern.text_ = text;
    std::string path(text);
    // Where "\" is the separator a user may type either.
    if (platform::kPathSeparator == '\\') std::replace(path.begin(), path.end(), '\\', '/');
    auto names = NamesOf(path);
    std::erase(names, ".");
    parsed.error = Refusal(path, names);
    if (!parsed.error.empty()) {
        parsed.takesEverything = !names.empty() && OnlyAnyFolders(names);
        return parsed;
    }
    parsed.pattern.anyDepth_ = path.find('/') == std::string::npos && HasWildcard(path);
    parsed.pattern.names_ = std::move(names);
    return parsed;
}

bool PathPattern::Matches(std::string_view path) const {
    const auto names = NamesOf(path);
    if (anyDepth_) return !names.empty() && GlobMatches(names_.front(), names.back());
    PatternWalk walk(names_);
    for (const auto& name : names) walk.Step(name);
    return walk.Complete();
}

bool PathPattern::MatchesAtOrAbove(std::string_view path) const {
    const auto names = NamesOf(path);
    if (anyDepth_) {
        return std::any_of(names.begin(), names.end(), [&](const auto& name) { return GlobMatches(names_.front(), name); });
    }
    PatternWalk walk(names_);
    for (const auto& name : names) {
        walk.Step(name);
        if (walk.Complete()) return true;
    }
    return false;
}

bool PathPattern::MayMatchBelow(std::string_view folderPath) const {
    if (anyDepth_) return true;
    PatternWalk walk(names_);
    for (const auto& name : NamesOf(folderPath)) walk.Step(name);
    return walk.Open();
}

void ItemSelection::Add(PathPattern pattern) { patterns_.push_back(std::move(pattern)); }

bool ItemSelection::TakesFile(std::string_view path) const {
    return std::any_of(patterns_.begin(), patterns_.end(),
                       [&](const PathPattern& pattern) { return pattern.MatchesAtOrAbove(path); });
}

ItemSelection::Take ItemSelection::TakesFolder(std::string_view path) const {
    if (TakesFile(path)) return Take::All;
    const bool some = std::any_of(patterns_.begin(), patterns_.end(),
                                  [&](const PathPattern& pattern) { return pattern.MayMatchBelow(path); });
    return some ? Take::Some : Take::None;
}

std::string SelectionPathOf(std::string_view relative) {
    std::string path(relative);
    if (platform::kPathSeparator == '\\') std::replace(path.begin(), path.end(), '\\', '/');
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}
