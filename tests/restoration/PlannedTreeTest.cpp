// The planned tree against a real folder: what the work records answers
// without the disk, and what it does not is asked of the disk once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CaseName.h"
#include "TempDir.h"
#include "restoration/plan/PlannedTree.h"

namespace {

namespace fs = std::filesystem;
using platform::TargetState;
using testsupport::Sep;
using testsupport::TempDir;

// One step on the tree or on the disk below the temporary folder; "/" in
// paths is the platform's separator.
struct Step {
    // Wrote, Made and Removed record planned work in the tree; Ask and AskFollowing query StateOf,
    // the latter following links; the Disk kinds change the real folder behind the tree's back, so
    // a case can show whether the tree asks the disk again.
    enum Kind { Wrote, Made, Removed, Ask, AskFollowing, DiskFile, DiskFolder, DiskRemove } kind;
    std::string path;
    TargetState expected = TargetState::Missing;  // for Ask and AskFollowing
};

struct TreeCase {
    const char* name;
    std::vector<Step> steps;
};

class PlannedTreeSteps : public testing::TestWithParam<TreeCase> {
protected:
    TempDir dir;
    PlannedTree tree;

    void Run(const Step& step) {
        // Paths are kept as written, trailing "/" included, so separator handling is part of what
        // the cases test.
        const std::string path = dir.folder() + Sep(step.path);
        switch (step.kind) {
            case Step::Wrote: tree.WroteFile(path); break;
            case Step::Made: tree.MadeFolder(path); break;
            case Step::Removed: tree.Removed(path); break;
            case Step::Ask: EXPECT_EQ(tree.StateOf(path), step.expected) << step.path; break;
            case Step::AskFollowing: EXPECT_EQ(tree.StateOf(path, true), step.expected) << step.path; break;
            case Step::DiskFile: dir.write(step.path, "x"); break;
            case Step::DiskFolder: dir.mkdir(step.path); break;
            // remove_all takes away a file or a whole folder alike.
            case Step::DiskRemove: fs::remove_all(dir.file(step.path)); break;
        }
    }
};

using S = Step;
constexpr auto kMissing = TargetState::Missing;
constexpr auto kFile = TargetState::ReplaceableFile;
constexpr auto kFolder = TargetState::Folder;

// Each case runs top to bottom on a fresh folder and tree. In the once-asked cases the first
// answer outlives the disk change: once.txt stays a file after removal, and later stays a folder
// after it is replaced by a file.
const TreeCase kTreeCases[] = {
    {"AWrittenFileIsThere", {{S::Wrote, "a.txt"}, {S::Ask, "a.txt", kFile}, {S::Ask, "b.txt", kMissing}}},
    {"AFolderMadeIsThereAndEmptyWhateverTheDiskHolds",
     {{S::DiskFile, "made/old.txt"}, {S::Made, "made/"}, {S::Ask, "made", kFolder},
      {S::Ask, "made/old.txt", kMissing}, {S::Ask, "made/old.txt/", kMissing}}},
    {"RemovedIsMissingAndMadeAgainIsAnEmptyFolder",
     {{S::DiskFile, "gone/old.txt"}, {S::Removed, "gone"}, {S::Ask, "gone/", kMissing}, {S::Made, "gone/"},
      {S::Ask, "gone", kFolder}, {S::Ask, "gone/old.txt", kMissing}}},
    {"RemovedFileIsMissingUntilWrittenAgain",
     {{S::DiskFile, "f.txt"}, {S::Ask, "f.txt", kFile}, {S::Removed, "f.txt"}, {S::Ask, "f.txt", kMissing},
      {S::Wrote, "f.txt"}, {S::Ask, "f.txt", kFile}}},
    {"TrailingSeparatorsAreIgnored",
     {{S::Wrote, "w.txt//"}, {S::Ask, "w.txt", kFile}, {S::Made, "m"}, {S::Ask, "m///", kFolder},
      {S::DiskFile, "m/inside.txt"}, {S::Ask, "m//inside.txt", kMissing}}},
    {"APathIsAskedOfTheDiskOnce",
     {{S::DiskFile, "once.txt"}, {S::Ask, "once.txt", kFile}, {S::DiskRemove, "once.txt"},
      {S::Ask, "once.txt/", kFile}, {S::DiskFolder, "later"}, {S::Ask, "later", kFolder},
      {S::DiskRemove, "later"}, {S::DiskFile, "later"}, {S::Ask, "later", kFolder}}},
    {"AMissingPathIsAskedOnceToo",
     {{S::Ask, "none", kMissing}, {S::DiskFolder, "none"}, {S::Ask, "none/", kMissing}}},
    {"TheSameNameInOtherFoldersIsItsOwn",
     {{S::DiskFolder, "a"}, {S::DiskFolder, "b"}, {S::Wrote, "a/n"}, {S::Made, "b/n"}, {S::Ask, "a/n", kFile},
      {S::Ask, "b/n", kFolder}, {S::Ask, "n", kMissing}, {S::Ask, "a", kFolder}}},
};

// An EXPECT failure inside Run does not stop the steps that follow; its message carries the step's
// path.
TEST_P(PlannedTreeSteps, AnswersAsPlanned) {
    for (const Step& step : GetParam().steps) Run(step);
}

INSTANTIATE_TEST_SUITE_P(PlannedTree, PlannedTreeSteps, testing::ValuesIn(kTreeCases), testsupport::CaseName{});

// Many entries in many folders, long and short names: every answer stays as
// recorded while the tree grows.
TEST(PlannedTree, KeepsEveryEntryAsItGrows) {
    TempDir dir;
    PlannedTree tree;
    // A name of 300000 characters is never created on disk, so the answer kFile below can come
    // only from what was recorded.
    const std::string longName(300000, 'n');
    tree.WroteFile(dir.folder() + longName);
    for (int folder = 0; folder < 40; ++folder) {
        const std::string path = dir.folder() + "f" + std::to_string(folder) + testsupport::kSep;
        tree.MadeFolder(path);
        for (int file = 0; file < 500; ++file) {
            const std::string name = path + std::to_string(file);
            // Files 0, 3, 6 up to 498 are removed and the rest written: 167 removed and 333
            // written in each of 40 folders, 20000 entries besides the long name.
            if (file % 3 == 0) tree.Removed(name);
            else tree.WroteFile(name);
        }
    }
    EXPECT_EQ(tree.StateOf(dir.folder() + longName), kFile);
    for (int folder = 0; folder < 40; ++folder) {
        const std::string path = dir.folder() + "f" + std::to_string(folder) + testsupport::kSep;
        // ASSERT stops at the first wrong answer, keeping a broken tree from flooding the output
        // with thousands of failures.
        ASSERT_EQ(tree.StateOf(path), kFolder) << path;
        for (int file = 0; file < 500; ++file) {
            ASSERT_EQ(tree.StateOf(path + std::to_string(file)), file % 3 == 0 ? kMissing : kFile) << path << file;
        }
        EXPECT_EQ(tree.StateOf(path + "500"), kMissing);  // inside a made folder
    }
}

// Not built for Windows: Wine makes no symbolic links.
#ifndef _WIN32
// A link's own state is kept; what it leads to is asked each time it is followed.
TEST(PlannedTree, AFollowedLinkIsAskedAfresh) {
    TempDir dir;
    PlannedTree tree;
    dir.mkdir("target");
    fs::create_directory_symlink(dir.file("target"), dir.file("link"));
    // Following the link answers for its target, a folder here.
    EXPECT_EQ(tree.StateOf(dir.file("link"), true), kFolder);
    fs::remove_all(dir.file("target"));
    dir.write("target", "x");
    // The target became a file, and the followed answer changes with it: unlike a plain path, what
    // a link leads to is not kept.
    EXPECT_EQ(tree.StateOf(dir.file("link"), true), kFile);
    // Without following, the link itself is the answer.
    EXPECT_EQ(tree.StateOf(dir.file("link")), TargetState::Link);
}
#endif

}  // namespace
