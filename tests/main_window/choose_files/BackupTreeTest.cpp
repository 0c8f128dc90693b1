// The "Choose files" model: the tree made from a listing, check states that
// follow up and down the tree, the search and the choice handed to a run.
#include "main_window/choose_files/BackupTree.h"

#include <gtest/gtest.h>

#include "SampleTree.h"

namespace {

using Node = BackupTree::Node;
using Check = BackupTree::Check;
using choosetest::At;
using choosetest::File;
using choosetest::Folder;
using choosetest::Native;
using choosetest::Sample;

// Maps nodes to their names in the given order, so order checks compare plain strings.
std::vector<std::string> NamesOf(const BackupTree& tree, std::span<const Node> nodes) {
    std::vector<std::string> names;
    for (Node n : nodes) names.emplace_back(tree.Name(n));
    return names;
}

std::vector<std::string> TextsOf(const ItemSelection& selection) {
    std::vector<std::string> texts;
    for (const PathPattern& p : selection.Patterns()) texts.push_back(p.Text());
    return texts;
}

// Sample sizes: Docs holds b.txt 20, A.jpg 10 and sub/c.JPG 300, which gives 330 bytes in 3 files.
// Photos holds x.jpg 4000 and readme.txt is 1, giving 5 files in all.
TEST(BackupTree, ArrangesTheListingAsFoldersFirstInNameOrderWithTotalsPerFolder) {
    const BackupTree tree = Sample();
    EXPECT_EQ(NamesOf(tree, tree.Roots()), (std::vector<std::string>{"Docs", "Photos", "readme.txt"}));
    const Node docs = At(tree, "Docs");
    EXPECT_EQ(NamesOf(tree, tree.Children(docs)), (std::vector<std::string>{"empty", "sub", "A.jpg", "b.txt"}));
    EXPECT_EQ(tree.Files(docs), 3u);
    EXPECT_EQ(tree.Bytes(docs), 330u);
    EXPECT_EQ(tree.Files(At(tree, "Docs/empty")), 0u);
    EXPECT_EQ(tree.Bytes(At(tree, "Photos")), 4000u);
    EXPECT_EQ(tree.TotalFiles(), 5u);
    EXPECT_TRUE(tree.Children(At(tree, "readme.txt")).empty());
    // A root is looked up by its native name with a trailing separator, and "docs" misses "Docs",
    // so the lookup is case-sensitive.
    EXPECT_EQ(tree.RootNamed(Native("Docs/")), docs);
    EXPECT_FALSE(tree.RootNamed("docs"));

    // Every File() item carries 2019-05-03 14:22:10, and the check reads it down to the minute.
    const auto date = tree.Modified(At(tree, "Docs/b.txt"));
    ASSERT_TRUE(date);
    EXPECT_EQ((std::vector<int>{date->year, date->month, date->day, date->hour, date->minute}),
              (std::vector<int>{2019, 5, 3, 14, 22}));
    // Photos exists only because of the path of x.jpg, so no date was ever given to it.
    EXPECT_FALSE(tree.Modified(At(tree, "Photos")));  // never listed itself
}

TEST(BackupTree, AFolderShowsAllSomeOrNoneChosenBelowIt) {
    BackupTree tree = Sample();
    const Node docs = At(tree, "Docs"), sub = At(tree, "Docs/sub");
    EXPECT_EQ(tree.CheckOf(docs), Check::All);  // everything is chosen after an open

    // c.JPG is the only file of sub, so sub drops to None. Docs keeps A.jpg and b.txt: 2 files, 10
    // + 20 = 30 bytes.
    tree.SetChosen(At(tree, "Docs/sub/c.JPG"), false);
    EXPECT_EQ(tree.CheckOf(sub), Check::None);
    EXPECT_EQ(tree.CheckOf(docs), Check::Some);
    EXPECT_EQ(tree.ChosenFiles(docs), 2u);
    EXPECT_EQ(tree.ChosenBytes(docs), 30u);

    tree.Toggle(docs);  // some: becomes all
    EXPECT_EQ(tree.CheckOf(sub), Check::All);
    EXPECT_EQ(tree.ChosenBytes(docs), 330u);
    tree.Toggle(docs);  // all: becomes none, down to the deepest file
    EXPECT_EQ(tree.CheckOf(At(tree, "Docs/sub/c.JPG")), Check::None);
    EXPECT_EQ(tree.CheckOf(At(tree, "Docs/empty")), Check::None);
    EXPECT_EQ(tree.ChosenFiles(docs), 0u);

    // Choosing every file and sub again while Docs/empty stays None checks that a folder without
    // files counts as neither chosen nor unchosen.
    tree.SetChosen(At(tree, "Docs/A.jpg"), true);
    tree.SetChosen(At(tree, "Docs/b.txt"), true);
    tree.SetChosen(sub, true);
    EXPECT_EQ(tree.CheckOf(docs), Check::All) << "an empty folder does not hold its parent back";
}

TEST(BackupTree, TheChoiceIsThePathsOfWholeFoldersAndSingleFiles) {
    BackupTree tree = Sample();
    EXPECT_TRUE(tree.Selection().Empty()) << "everything chosen: the whole backup, as without a choice";

    // This leaves Docs partly chosen, so it is given by its parts. Fully chosen folders (empty,
    // sub) appear whole, A.jpg appears alone, and Photos, being unchosen, is absent.
    tree.SetChosen(At(tree, "Docs/b.txt"), false);
    tree.SetChosen(At(tree, "Photos"), false);
    const ItemSelection selection = tree.Selection();
    EXPECT_EQ(TextsOf(selection), (std::vector<std::string>{"Docs/empty", "Docs/sub", "Docs/A.jpg", "readme.txt"}));
    // The run takes exactly the files the tree shows chosen.
    for (Node n = 0; n < tree.NodeCount(); ++n) {
        // Folders are skipped because the choice is judged by the files it takes.
        if (tree.IsFolder(n)) continue;
        EXPECT_EQ(selection.TakesFile(tree.PathOf(n)), tree.CheckOf(n) == Check::All) << tree.PathOf(n);
    }

    // An empty selection means both "everything" and "nothing", which is why the roots are checked
    // too.
    tree.SetAllChosen(false);
    EXPECT_TRUE(tree.Selection().Empty());
    EXPECT_EQ(tree.CheckOf(tree.Roots()[0]), Check::None) << "nothing chosen is told by the roots, not the choice";
}

struct SearchCase {
    const char* text;
    std::uint64_t files;
    // The third field holds the nodes expected to be shown.
    std::vector<std::string> shown;  // every node shown, by path
};

TEST(TreeSearch, ShowsTheMatchesInsideTheirFoldersAndCountsTheirFiles) {
    const BackupTree tree = Sample();
    const std::vector<SearchCase> cases = {
        {"jpg", 3, {"Docs", "Docs/sub", "Docs/sub/c.JPG", "Docs/A.jpg", "Photos", "Photos/summer",
                    "Photos/summer/x.jpg"}},
        {"*.jpg", 3, {"Docs", "Docs/sub", "Docs/sub/c.JPG", "Docs/A.jpg", "Photos", "Photos/summer",
                      "Photos/summer/x.jpg"}},
        {"docs/*.jpg", 1, {"Docs", "Docs/A.jpg"}},
        {"SUB", 1, {"Docs", "Docs/sub", "Docs/sub/c.JPG"}},  // a folder matched brings what is below it
        {"**/summer", 1, {"Photos", "Photos/summer", "Photos/summer/x.jpg"}},
        {"nothing", 0, {}},
    };
    for (const SearchCase& c : cases) {
        // Each case runs once in one-node steps and once in a single large step, to show that
        // slicing does not change the result.
        for (std::size_t budget : {std::size_t{1}, std::size_t{1000}}) {
            TreeSearch search(tree, c.text);
            ASSERT_TRUE(search.Error().empty()) << c.text;
            std::size_t steps = 0;
            while (!search.Step(budget)) ++steps;
            EXPECT_EQ(search.MatchingFiles(), c.files) << c.text;
            std::vector<std::string> shown;
            for (Node n = 0; n < tree.NodeCount(); ++n) {
                if (search.Shown(n)) shown.push_back(tree.PathOf(n));
            }
            // Both lists are sorted so that the order in which nodes are visited does not matter.
            std::sort(shown.begin(), shown.end());
            std::vector<std::string> expected = c.shown;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(shown, expected) << c.text << " in steps of " << budget;
            if (budget == 1) {
                // The Sample tree has 10 nodes, so a budget of 1 must leave at least 9 calls
                // unfinished.
                EXPECT_GE(steps, tree.NodeCount() - 1) << "a step goes through its budget only";
            }
        }
    }
}

TEST(TreeSearch, AnEmptyTextShowsEverythingAndABadPatternNothingWithItsReason) {
    const BackupTree tree = Sample();
    // An empty text is done at construction and matches all 5 files.
    TreeSearch all(tree, "");
    EXPECT_TRUE(all.Done());
    EXPECT_EQ(all.MatchingFiles(), 5u);
    EXPECT_TRUE(all.Shown(At(tree, "Docs/sub/c.JPG")));

    // A lone "**" is rejected: the search is done at once, reports a reason and shows nothing.
    TreeSearch bad(tree, "**");
    EXPECT_FALSE(bad.Error().empty());
    EXPECT_TRUE(bad.Done());
    EXPECT_EQ(bad.MatchingFiles(), 0u);
    EXPECT_FALSE(bad.Shown(At(tree, "Docs")));
}

TEST(TreeSearch, TickingWhatIsShownChoosesTheMatchesWithEverythingBelowThem) {
    BackupTree tree = Sample();
    // Starts from nothing chosen so that only the matches end up chosen.
    tree.SetAllChosen(false);
    TreeSearch search(tree, "*.jpg");
    search.Step(1000);
    tree.ChooseAll(search.Matches());
    EXPECT_EQ(tree.ChosenFiles(At(tree, "Docs")) + tree.ChosenFiles(At(tree, "Photos")), search.MatchingFiles());
    // Docs still has b.txt unchosen, so it is Some. Photos holds only x.jpg, so it is All.
    EXPECT_EQ(tree.CheckOf(At(tree, "Docs")), Check::Some);
    EXPECT_EQ(tree.CheckOf(At(tree, "Photos")), Check::All);
    // c.JPG is the only file of sub, so sub becomes a whole-folder path, and Photos appears whole
    // for the same reason.
    EXPECT_EQ(TextsOf(tree.Selection()), (std::vector<std::string>{"Docs/sub", "Docs/A.jpg", "Photos"}));
}

}  // namespace
