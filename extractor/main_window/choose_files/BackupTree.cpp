/*
 * Holds the backup's items as a tree of parallel arrays indexed by node number, built in one pass
 * over the data items and then arranged into sorted child lists. The Builder makes each folder
 * before anything inside it, so a parent's number is always smaller than its children's. Arrange,
 * Recount and the search rely on that to work in one pass over the numbers. Each folder's slot
 * holds its file count and its chosen files and bytes; SetChosen keeps these by differences, while
 * the other choice changes rebuild them with Recount.
 */
#include "main_window/choose_files/BackupTree.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Path.h"
#include "restoration/listing/DataItems.h"

namespace {

// Both '/' and the platform's separator count, so names stored either way split alike.
bool IsSeparator(char c) { return c == '/' || c == platform::kPathSeparator; }

// Minutes are enough for a list; years 1601 to 2623 fit in 32 bits.
std::uint32_t PackedStamp(const std::optional<CalendarTime>& time) {
    // Missing or out-of-range times pack to 0, which Modified reads back as no time. The fields
    // are years since 1600 from bit 20, month from 16, day from 11, hour from 6 and minute in the
    // low 6 bits; e.g. 2024-03-05 10:30 packs 424<<20 | 3<<16 | 5<<11 | 10<<6 | 30.
    if (!time || time->year <= 1600 || time->year > 2623) return 0;
    return static_cast<std::uint32_t>(time->year - 1600) << 20 | static_cast<std::uint32_t>(time->month) << 16 |
           static_cast<std::uint32_t>(time->day) << 11 | static_cast<std::uint32_t>(time->hour) << 6 | time->minute;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

// Only the text is lowered; lowerPart must already be lower case, as TreeSearch makes it.
bool ContainsIgnoringCase(std::string_view text, std::string_view lowerPart) {
    return std::search(text.begin(), text.end(), lowerPart.begin(), lowerPart.end(),
                       [](char x, char y) { return Lower(x) == y; }) != text.end();
}

}  // namespace

// --- Builder ---

BackupTree::Node BackupTree::Builder::AddNode(Node parent, std::string_view name, bool folder) {
    BackupTree& t = tree_;
    const auto node = static_cast<Node>(t.nameStart_.size());
    t.nameStart_.push_back(static_cast<std::uint32_t>(t.names_.size()));
    // Names are cut to 0xFFFF bytes to fit the 16-bit length.
    t.nameLength_.push_back(static_cast<std::uint16_t>(std::min<std::size_t>(name.size(), 0xFFFF)));
    t.names_.append(name.substr(0, 0xFFFF));
    t.parent_.push_back(parent);
    // New nodes start chosen, so a fresh tree has every item chosen.
    t.flags_.push_back(static_cast<std::uint8_t>((folder ? kFolder : 0) | kChosen));
    t.stamp_.push_back(0);
    t.bytes_.push_back(0);
    // Files have no folder slot and carry kNoParent there; each folder takes the next slot of the
    // three folder arrays.
    t.folderSlot_.push_back(folder ? static_cast<std::uint32_t>(t.folderFiles_.size()) : kNoParent);
    if (folder) {
        t.folderFiles_.push_back(0);
        t.folderChosen_.push_back(0);
        t.folderChosenBytes_.push_back(0);
    }
    return node;
}

BackupTree::Node BackupTree::Builder::FolderOf(std::string_view path) {
    if (path.empty()) return kNoParent;
    if (lastFolder_ != kNoParent && path == lastPath_) return lastFolder_;
    const auto found = folders_.find(std::string(path));
    if (found != folders_.end()) {
        lastPath_ = path;
        lastFolder_ = found->second;
        return found->second;
    }
    const std::size_t cut = path.rfind('/');
    // Recursion makes missing ancestors first; e.g. "a/b/c" with nothing known creates a, then b,
    // then c.
    const Node parent = cut == std::string_view::npos ? kNoParent : FolderOf(path.substr(0, cut));
    const Node node = AddNode(parent, cut == std::string_view::npos ? path : path.substr(cut + 1), true);
    folders_.emplace(std::string(path), node);
    return node;
}

void BackupTree::Builder::Add(const DataItem& item) {
    std::string path = item.name;
    // Example: "a\b\" becomes "a/b"; a name made only of separators becomes empty and is skipped.
    std::replace_if(path.begin(), path.end(), IsSeparator, '/');
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (path.empty()) return;
    // Stops before a node number could reach kNoParent, the value that marks no parent.
    if (tree_.nameStart_.size() >= kNoParent - 1) throw std::length_error("too many items for the tree");
    Node node;
    if (item.kind == DataItem::Kind::Folder) {
        // A folder item takes over a folder already made for earlier files inside it, so it is not
        // added twice; a file always becomes a new node.
        node = FolderOf(path);
    } else {
        const std::size_t cut = path.rfind('/');
        const Node parent = cut == std::string::npos ? kNoParent : FolderOf(std::string_view(path).substr(0, cut));
        node = AddNode(parent, cut == std::string::npos ? path : std::string_view(path).substr(cut + 1), false);
        // Only files carry their own size; folder bytes are summed in Arrange.
        tree_.bytes_[node] = item.size;
    }
    tree_.stamp_[node] = PackedStamp(item.modified);
}

BackupTree BackupTree::Builder::Finish() {
    folders_.clear();
    tree_.Arrange();
    tree_.Recount();
    return std::move(tree_);
}

BackupTree BackupTree::FromData(const std::string& dataPath, TUnZipper* archive) {
    Builder builder;
    VisitDataItems(dataPath, archive, [&builder](const DataItem& item) { builder.Add(item); });
    return builder.Finish();
}

// --- the tree ---

// The child lists, by a counting pass over the parents, each in name order
// with folders first; and each folder's bytes.
void BackupTree::Arrange() {
    // Slot 0 holds the roots and folder slot s is list s + 1, so childStart_ is a prefix sum over
    // slots + 1 entries.
    const std::size_t slots = folderFiles_.size() + 1;
    childStart_.assign(slots + 1, 0);
    auto slotOf = [this](Node parent) { return parent == kNoParent ? 0 : folderSlot_[parent] + 1; };
    // Example: 2 roots and 3 children in the first folder count [0, 2, 3], which the prefix sum
    // turns into [0, 2, 5].
    for (Node n = 0; n < NodeCount(); ++n) ++childStart_[slotOf(parent_[n]) + 1];
    for (std::size_t s = 1; s <= slots; ++s) childStart_[s] += childStart_[s - 1];
    childList_.assign(NodeCount(), 0);
    std::vector<std::uint32_t> fill(childStart_.begin(), childStart_.end() - 1);
    for (Node n = 0; n < NodeCount(); ++n) childList_[fill[slotOf(parent_[n])]++] = n;
    for (std::size_t s = 0; s < slots; ++s) {
        std::sort(childList_.begin() + childStart_[s], childList_.begin() + childStart_[s + 1],
                  [this](Node a, Node b) {
                      if (IsFolder(a) != IsFolder(b)) return IsFolder(a);
                      return LessIgnoringCase(Name(a), Name(b));
                  });
    }
    totalFiles_ = 0;
    // Going down from the highest number, each node's bytes already hold its whole subtree before
    // they are added to its parent.
    for (Node n = static_cast<Node>(NodeCount()); n-- > 0;) {
        if (!IsFolder(n)) ++totalFiles_;
        if (parent_[n] != kNoParent) bytes_[parent_[n]] += bytes_[n];
    }
}

// Folders' counts from their files, below before above (a folder's number is
// smaller than those of everything below it).
void BackupTree::Recount() {
    // Everything is rebuilt from scratch, for changes that touch many flags at once.
    std::fill(folderFiles_.begin(), folderFiles_.end(), 0);
    std::fill(folderChosen_.begin(), folderChosen_.end(), 0);
    std::fill(folderChosenBytes_.begin(), folderChosenBytes_.end(), 0);
    for (Node n = static_cast<Node>(NodeCount()); n-- > 0;) {
        const Node parent = parent_[n];
        if (parent == kNoParent) continue;
        const std::uint32_t up = folderSlot_[parent];
        folderFiles_[up] += static_cast<std::uint32_t>(Files(n));
        folderChosen_[up] += static_cast<std::uint32_t>(ChosenFiles(n));
        folderChosenBytes_[up] += ChosenBytes(n);
    }
}

std::span<const BackupTree::Node> BackupTree::Children(Node folder) const {
    if (childStart_.empty()) return {};
    std::size_t slot = 0;
    if (folder != kRootSlot) {
        if (!IsFolder(folder)) return {};
        slot = folderSlot_[folder] + 1;
    }
    return std::span<const Node>(childList_).subspan(childStart_[slot], childStart_[slot + 1] - childStart_[slot]);
}

std::size_t BackupTree::MemoryBytes() const {
    const auto bytes = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return names_.capacity() + bytes(nameStart_) + bytes(nameLength_) + bytes(parent_) + bytes(flags_) +
           bytes(stamp_) + bytes(bytes_) + bytes(folderSlot_) + bytes(folderFiles_) + bytes(folderChosen_) +
           bytes(folderChosenBytes_) + bytes(childStart_) + bytes(childList_);
}

std::string_view BackupTree::Name(Node node) const {
    return std::string_view(names_).substr(nameStart_[node], nameLength_[node]);
}

std::optional<CalendarTime> BackupTree::Modified(Node node) const {
    const std::uint32_t s = stamp_[node];
    if (s == 0) return std::nullopt;
    CalendarTime t;
    t.year = static_cast<std::uint16_t>((s >> 20) + 1600);
    t.month = static_cast<std::uint16_t>(s >> 16 & 0xF);
    t.day = static_cast<std::uint16_t>(s >> 11 & 0x1F);
    t.hour = static_cast<std::uint16_t>(s >> 6 & 0x1F);
    t.minute = static_cast<std::uint16_t>(s & 0x3F);
    return t;
}

std::uint64_t BackupTree::Files(Node node) const { return IsFolder(node) ? folderFiles_[folderSlot_[node]] : 1; }

std::uint64_t BackupTree::ChosenFiles(Node node) const {
    return IsFolder(node) ? folderChosen_[folderSlot_[node]] : (flags_[node] & kChosen ? 1 : 0);
}

std::uint64_t BackupTree::ChosenBytes(Node node) const {
    return IsFolder(node) ? folderChosenBytes_[folderSlot_[node]] : (flags_[node] & kChosen ? bytes_[node] : 0);
}

std::string BackupTree::PathOf(Node node) const {
    std::string path;
    PathInto(node, path);
    return path;
}

// Builds the path from the root down by recursion, joining names with '/'; e.g. a node "c" under
// "a/b" gives "a/b/c".
void BackupTree::PathInto(Node node, std::string& path) const {
    if (parent_[node] == kNoParent) {
        path.assign(Name(node));
        return;
    }
    PathInto(parent_[node], path);
    path += '/';
    path += Name(node);
}

std::optional<BackupTree::Node> BackupTree::RootNamed(std::string_view name) const {
    while (!name.empty() && IsSeparator(name.back())) name.remove_suffix(1);
    for (Node root : Roots()) {
        if (Name(root) == name) return root;
    }
    return std::nullopt;
}

BackupTree::Check BackupTree::CheckOf(Node node) const {
    const std::uint64_t files = Files(node);
    // A folder without files has no counts to go by, so its own flag decides.
    if (files == 0) return flags_[node] & kChosen ? Check::All : Check::None;
    const std::uint64_t chosen = ChosenFiles(node);
    // Example: 5 files with 3 chosen give Some; 0 chosen gives None and 5 chosen give All.
    return chosen == 0 ? Check::None : chosen == files ? Check::All : Check::Some;
}

void BackupTree::SetChosen(Node node, bool chosen) {
    // The subtree's chosen counts before the change, so that every ancestor can be adjusted by the
    // difference afterwards.
    const std::uint64_t filesBefore = ChosenFiles(node);
    const std::uint64_t bytesBefore = ChosenBytes(node);
    std::vector<Node> stack{node};
    while (!stack.empty()) {
        const Node n = stack.back();
        stack.pop_back();
        flags_[n] = static_cast<std::uint8_t>(chosen ? flags_[n] | kChosen : flags_[n] & ~kChosen);
        if (!IsFolder(n)) continue;
        const std::uint32_t slot = folderSlot_[n];
        folderChosen_[slot] = chosen ? folderFiles_[slot] : 0;
        // A folder's bytes_ already holds its whole subtree's bytes from Arrange.
        folderChosenBytes_[slot] = chosen ? bytes_[n] : 0;
        for (Node child : Children(n)) stack.push_back(child);
    }
    const std::uint64_t filesAfter = ChosenFiles(node);
    const std::uint64_t bytesAfter = ChosenBytes(node);
    for (Node up = parent_[node]; up != kNoParent; up = parent_[up]) {
        const std::uint32_t slot = folderSlot_[up];
        // Example: choosing a folder with 4 files of which 1 was chosen adds 3 to each ancestor;
        // an unsigned wrap in the middle still ends on the right count.
        folderChosen_[slot] = static_cast<std::uint32_t>(folderChosen_[slot] - filesBefore + filesAfter);
        folderChosenBytes_[slot] = folderChosenBytes_[slot] - bytesBefore + bytesAfter;
    }
}

void BackupTree::SetAllChosen(bool chosen) {
    for (std::uint8_t& f : flags_) f = static_cast<std::uint8_t>(chosen ? f | kChosen : f & ~kChosen);
    Recount();
}

void BackupTree::RestoreChoice(std::vector<std::uint8_t> saved) {
    // A saved choice whose size differs from the tree's node count is ignored.
    if (saved.size() != flags_.size()) return;
    flags_ = std::move(saved);
    Recount();
}

void BackupTree::ChooseAll(std::span<const Node> nodes) {
    std::vector<Node> stack(nodes.begin(), nodes.end());
    while (!stack.empty()) {
        const Node n = stack.back();
        stack.pop_back();
        flags_[n] |= kChosen;
        for (Node child : Children(n)) stack.push_back(child);
    }
    Recount();
}

void BackupTree::AddSelection(Node node, ItemSelection& selection) const {
    switch (CheckOf(node)) {
        case Check::None:
            return;
        case Check::All: {
            PathPattern::Parsed parsed = PathPattern::Parse(PathOf(node));
            // A stored name no selection can name ("..") cannot be chosen alone.
            if (parsed.error.empty()) selection.Add(std::move(parsed.pattern));
            return;
        }
        case Check::Some:
            for (Node child : Children(node)) AddSelection(child, selection);
            return;
    }
}

ItemSelection BackupTree::Selection() const {
    ItemSelection selection;
    const auto roots = Roots();
    // When every root is fully chosen, the selection stays empty, with no patterns at all.
    if (std::all_of(roots.begin(), roots.end(), [this](Node r) { return CheckOf(r) == Check::All; })) return selection;
    for (Node root : roots) AddSelection(root, selection);
    return selection;
}

// --- search ---

TreeSearch::TreeSearch(const BackupTree& tree, std::string_view text) : tree_(tree) {
    // Empty text matches everything at once: all files count, and Matches gives the roots.
    empty_ = text.empty();
    if (empty_) {
        done_ = true;
        matchingFiles_ = tree.TotalFiles();
        return;
    }
    // Text with *, ? or / is read as a path pattern against the whole path; other text is matched
    // as a part of the name, ignoring case.
    if (text.find_first_of("*?/") != std::string_view::npos) {
        PathPattern::Parsed parsed = PathPattern::Parse(text);
        error_ = parsed.error;
        if (error_.empty()) pattern_ = std::move(parsed.pattern);
    } else {
        for (char c : text) part_ += Lower(c);
    }
    state_.assign(tree.NodeCount(), 0);
    // A pattern that does not parse keeps its error_, and the search ends at once with nothing
    // matched.
    if (!error_.empty()) {
        next_ = tree.NodeCount();
        Finish();
    }
}

bool TreeSearch::MatchesItself(BackupTree::Node node) {
    if (!pattern_) return ContainsIgnoringCase(tree_.Name(node), part_);
    tree_.PathInto(node, path_);
    return pattern_->Matches(path_);
}

bool TreeSearch::Step(std::size_t budget) {
    if (done_) return true;
    // At most budget nodes are checked per call, so a long tree is searched in steps.
    const std::size_t end = std::min(tree_.NodeCount(), next_ + budget);
    for (; next_ < end; ++next_) {
        const auto n = static_cast<BackupTree::Node>(next_);
        const BackupTree::Node parent = tree_.Parent(n);
        // Parents come before children in number order, so a parent's mark is already set;
        // everything under a match matches without a test.
        const bool below = parent != BackupTree::kNoParent && (state_[parent] & kMatched);
        if (!below && !MatchesItself(n)) continue;
        state_[n] = kMatched | kShown;
        if (!tree_.IsFolder(n)) ++matchingFiles_;
    }
    if (next_ == tree_.NodeCount()) Finish();
    return done_;
}

// The folders on the way to a match are shown too.
void TreeSearch::Finish() {
    // From the highest number down, each shown node marks its parent. That parent, having a
    // smaller number, passes the mark further up later in the same loop.
    for (std::size_t n = tree_.NodeCount(); n-- > 0;) {
        const BackupTree::Node parent = tree_.Parent(static_cast<BackupTree::Node>(n));
        if ((state_[n] & kShown) && parent != BackupTree::kNoParent) state_[parent] |= kShown;
    }
    done_ = true;
}

std::vector<BackupTree::Node> TreeSearch::Matches() const {
    std::vector<BackupTree::Node> matches;
    if (empty_) return {tree_.Roots().begin(), tree_.Roots().end()};
    for (std::size_t n = 0; n < state_.size(); ++n) {
        const BackupTree::Node parent = tree_.Parent(static_cast<BackupTree::Node>(n));
        const bool below = parent != BackupTree::kNoParent && (state_[parent] & kMatched);
        // Only the top-most matches are listed; those below a matched folder come with it.
        if ((state_[n] & kMatched) && !below) matches.push_back(static_cast<BackupTree::Node>(n));
    }
    return matches;
}
