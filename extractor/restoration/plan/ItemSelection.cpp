// Paths and patterns of a selection. Names are compared after lower-casing
// the ASCII letters only: the bytes of other UTF-8 characters stay as they
// are, so a name is never cut inside a character. Windows ignores the case
// of other letters too; a backup holding "É.txt" and "é.txt" as two files is
// rare enough that both are simply told apart here.
#include "restoration/plan/ItemSelection.h"

#include <algorithm>
#include <cstdint>

#include "platform/Path.h"

namespace {

constexpr std::string_view kAnyFolders = "**";
// A walk along a pattern keeps one bit per name and one past the last.
constexpr std::size_t kMostNames = 64;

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

// Whether the name matches the lower-cased glob, ignoring the case of the
// name's ASCII letters: "*" any run of characters, "?" one character,
// everything else itself.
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
        } else if (g < glob.size() && glob[g] == LowerAscii(name[n])) {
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

// Calls visit with each name of the path in turn until it returns true;
// empty names (from "a//b" or a trailing "/") are passed over. Returns
// whether visit returned true. Nothing is copied: a selection is asked about
// every item of backups of millions.
template <class Visit>
bool AnyName(std::string_view path, Visit visit) {
    while (!path.empty()) {
        const auto cut = path.find('/');
        const auto name = path.substr(0, cut);
        if (!name.empty() && visit(name)) return true;
        if (cut == std::string_view::npos) break;
        path.remove_prefix(cut + 1);
    }
    return false;
}

// The names of a path, lower-cased.
std::vector<std::string> NamesOf(std::string_view path) {
    std::vector<std::string> names;
    AnyName(path, [&names](std::string_view name) {
        names.push_back(Lowered(name));
        return false;
    });
    return names;
}

// The states of a walk along a pattern's names, one bit each: bit i means
// the first i names are matched so far. A "**" may match no name, so a state
// at one is also a state past it.
class PatternWalk {
public:
    explicit PatternWalk(const std::vector<std::string>& names) : names_(names), states_(Closed(1)) {}

    void Step(std::string_view name) {
        std::uint64_t next = 0;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if ((states_ >> i & 1) == 0) continue;
            if (names_[i] == kAnyFolders) {
                next |= std::uint64_t{1} << i;
            } else if (GlobMatches(names_[i], name)) {
                next |= std::uint64_t{1} << (i + 1);
            }
        }
        states_ = Closed(next);
    }
    bool Complete() const { return (states_ >> names_.size() & 1) != 0; }
    // Whether one more name can still be matched.
    bool Open() const { return (states_ & ((std::uint64_t{1} << names_.size()) - 1)) != 0; }
    bool Dead() const { return states_ == 0; }

private:
    std::uint64_t Closed(std::uint64_t states) const {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if ((states >> i & 1) != 0 && names_[i] == kAnyFolders) states |= std::uint64_t{1} << (i + 1);
        }
        return states;
    }

    const std::vector<std::string>& names_;
    std::uint64_t states_;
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
    if (names.size() >= kMostNames) return "more than " + std::to_string(kMostNames - 1) + " names";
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
    if (anyDepth_) {
        std::string_view last;
        AnyName(path, [&last](std::string_view name) {
            last = name;
            return false;
        });
        return !last.empty() && GlobMatches(names_.front(), last);
    }
    PatternWalk walk(names_);
    AnyName(path, [&walk](std::string_view name) {
        walk.Step(name);
        return walk.Dead();
    });
    return walk.Complete();
}

bool PathPattern::MatchesAtOrAbove(std::string_view path) const {
    if (anyDepth_) return AnyName(path, [this](std::string_view name) { return GlobMatches(names_.front(), name); });
    PatternWalk walk(names_);
    return AnyName(path, [&walk](std::string_view name) {
        walk.Step(name);
        return walk.Complete() || walk.Dead();
    }) && walk.Complete();
}

bool PathPattern::MayMatchBelow(std::string_view folderPath) const {
    if (anyDepth_) return true;
    PatternWalk walk(names_);
    AnyName(folderPath, [&walk](std::string_view name) {
        walk.Step(name);
        return walk.Dead();
    });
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
