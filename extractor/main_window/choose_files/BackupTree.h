// Every folder and file of a backup's data as a tree the "Choose files" dialog
// shows: names kept in one arena and nodes in flat arrays (a backup of
// millions of items costs a few dozen bytes per item), a check state per
// file, and per folder its files, bytes and how many of them are chosen.
//
// Nodes are numbered so that a folder comes before everything below it; the
// children of a folder are in name order, folders first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/CalendarTime.h"
#include "restoration/plan/ItemSelection.h"

struct DataItem;
class TUnZipper;

class BackupTree {
public:
    using Node = std::uint32_t;
    enum class Check : std::uint8_t { None, Some, All };

    // Collects a listing's items, then arranges them (below).
    class Builder;

    // The whole data of a backup (a folder copy or a ZIP archive open in archive).
    static BackupTree FromData(const std::string& dataPath, TUnZipper* archive);

    std::size_t NodeCount() const { return nameStart_.size(); }
    // The memory the tree holds, for benchmarks.
    std::size_t MemoryBytes() const;
    std::span<const Node> Roots() const { return Children(kRootSlot); }
    std::span<const Node> Children(Node folder) const;
    std::string_view Name(Node node) const;
    bool IsFolder(Node node) const { return (flags_[node] & kFolder) != 0; }
    Node Parent(Node node) const { return parent_[node]; }
    // A root's parent.
    static constexpr Node kNoParent = 0xFFFFFFFFu;
    std::optional<CalendarTime> Modified(Node node) const;
    // A file's size; a folder's: every file below it.
    std::uint64_t Bytes(Node node) const { return bytes_[node]; }
    // Files (and links) at or below node, and how many of them are chosen.
    std::uint64_t Files(Node node) const;
    std::uint64_t ChosenFiles(Node node) const;
    std::uint64_t ChosenBytes(Node node) const;
    std::uint64_t TotalFiles() const { return totalFiles_; }
    // The path below the data's root, with "/" between names; PathInto
    // writes it into path, reusing its memory.
    std::string PathOf(Node node) const;
    void PathInto(Node node, std::string& path) const;
    // The root named name (an element name, its separator at the end or not).
    std::optional<Node> RootNamed(std::string_view name) const;

    Check CheckOf(Node node) const;
    // Chooses node with everything below it, or nothing of it.
    void SetChosen(Node node, bool chosen);
    void SetAllChosen(bool chosen);
    // A click on a check box: a folder with some or none chosen becomes all.
    void Toggle(Node node) { SetChosen(node, CheckOf(node) != Check::All); }

    // The choice as plain paths: a folder chosen whole is its path. Empty
    // when everything is chosen (the whole backup, as without a selection).
    ItemSelection Selection() const;

    // What is chosen, to put back later (a dialog's Cancel): a byte a node.
    std::vector<std::uint8_t> SavedChoice() const { return flags_; }
    void RestoreChoice(std::vector<std::uint8_t> saved);

    // Marks chosen exactly the nodes in list (each with everything below it)
    // and recounts once: ticking thousands costs one pass.
    void ChooseAll(std::span<const Node> nodes);

private:
    friend class Builder;
    static constexpr std::uint8_t kFolder = 1;
    static constexpr std::uint8_t kChosen = 2;
    // Children(kRootSlot) are the roots: slot 0 of childStart_ is theirs.
    static constexpr Node kRootSlot = 0xFFFFFFFFu;

    void Arrange();
    void Recount();
    void AddSelection(Node node, ItemSelection& selection) const;

    std::string names_;                      // every name, one after the other
    std::vector<std::uint32_t> nameStart_;   // node's name: [nameStart_[n], nameStart_[n] + nameLength_[n])
    std::vector<std::uint16_t> nameLength_;
    std::vector<Node> parent_;
    std::vector<std::uint8_t> flags_;
    std::vector<std::uint32_t> stamp_;       // packed local time, 0: none
    std::vector<std::uint64_t> bytes_;
    // Per folder (indexed by folderSlot_): files below, chosen files and bytes.
    std::vector<std::uint32_t> folderSlot_;  // node -> slot, or kNoParent for a file
    std::vector<std::uint32_t> folderFiles_, folderChosen_;
    std::vector<std::uint64_t> folderChosenBytes_;
    // Children of slot s (s = folder slot + 1; 0: the roots): childList_[childStart_[s] .. childStart_[s + 1]).
    std::vector<std::uint32_t> childStart_;
    std::vector<Node> childList_;
    std::uint64_t totalFiles_ = 0;
};

// Collects a listing's items (in any order; folders missing from it are
// made from the paths below them), then arranges them.
class BackupTree::Builder {
public:
    void Add(const DataItem& item);
    BackupTree Finish();

private:
    // The folder at path ("/" between names), made with the folders above
    // it when the listing has not named it yet.
    Node FolderOf(std::string_view path);
    Node AddNode(Node parent, std::string_view name, bool folder);
    BackupTree tree_;
    std::unordered_map<std::string, Node> folders_;
    // The folder of the item before: a listing names a folder's items together.
    std::string lastPath_;
    Node lastFolder_ = kNoParent;
};

// Which nodes a search matches, found a slice at a time so that the window
// stays responsive however many items the backup holds: a part of a name
// (ignoring case), or a pattern as a selection takes it ("*.jpg",
// "Docs/**/letter?.txt").
class TreeSearch {
public:
    // An empty text matches everything. error is set for a pattern the
    // selection would refuse; then nothing matches.
    TreeSearch(const BackupTree& tree, std::string_view text);
    const std::string& Error() const { return error_; }
    bool Empty() const { return empty_; }

    // Goes through at most budget nodes; true once every node is done.
    bool Step(std::size_t budget);
    bool Done() const { return done_; }

    // Once done: whether node is shown (it matches, lies below a match, or
    // holds one), and the files that match or lie below a matched folder.
    bool Shown(BackupTree::Node node) const { return empty_ || (state_[node] & kShown) != 0; }
    std::uint64_t MatchingFiles() const { return matchingFiles_; }
    // The matched nodes, without those below a matched folder.
    std::vector<BackupTree::Node> Matches() const;

private:
    static constexpr std::uint8_t kMatched = 1;  // matches or lies below a match
    static constexpr std::uint8_t kShown = 2;
    bool MatchesItself(BackupTree::Node node);
    void Finish();

    const BackupTree& tree_;
    bool empty_ = false;
    bool done_ = false;
    std::string error_;
    std::string part_;  // lower-cased part of a name, when no pattern
    std::optional<PathPattern> pattern_;
    std::vector<std::uint8_t> state_;
    std::size_t next_ = 0;
    std::string path_;  // scratch
    std::uint64_t matchingFiles_ = 0;
};
