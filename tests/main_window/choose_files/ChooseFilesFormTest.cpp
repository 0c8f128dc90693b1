// The "Choose files" dialog on the headless backend: a tree filled as it is
// opened, check boxes that follow the model, the search a slice at a time,
// and a choice that changes only on OK.
#include "main_window/choose_files/ChooseFilesForm.h"

#include <gtest/gtest.h>

#include "SampleTree.h"
#include "ui/headless/HeadlessBackend.h"
#include "localisation/messages/MessageLists.h"

namespace {

using namespace ui;
using choosetest::At;
using choosetest::Sample;

// Looks up the built-in main-window message by number, giving the dialog its English texts without
// a language file.
std::string BuiltIn(int number) {
    return std::string(localisation::BuiltInMessage(localisation::MainWindowMessages(), number));
}

class ChooseFilesDialog : public ::testing::Test {
protected:
    Application app{std::make_unique<HeadlessBackend>()};
    // The members are initialised in declaration order, so app must exist before the backend
    // reference, the owner and the form are made from it.
    HeadlessBackend& backend = HeadlessBackend::Of(app);
    TForm owner{app, nullptr, "Owner", "TForm"};
    TExtrChooseFilesForm form{app, &owner, "absent.lng", BuiltIn};

    // Runs the dialog over tree with inside as the user's part; its result
    // is the dialog's answer.
    bool Run(BackupTree& tree, std::function<int(TExtrChooseFilesForm&)> inside) {
        // When Choose shows the form modally, the headless backend calls this instead of running a
        // loop, and the int returned becomes the modal result. Capturing inside by reference is
        // valid because Choose returns before Run does.
        backend.OnModal = [&](TForm&) { return inside(form); };
        return form.Choose(tree);
    }
    // Throws with the path instead of returning null, so a missing node fails the test with the
    // path named.
    static TTreeNode& Node(TExtrChooseFilesForm& f, const std::string& path) {
        TTreeNode* node = f.ShownNode(path);
        if (!node) throw std::runtime_error("not shown: " + path);
        return *node;
    }
    static void Type(TExtrChooseFilesForm& f, const std::string& text) {
        // Sends the text as the platform peer would, then delivers search timer messages until the
        // search ends, making every slice run before Type returns.
        f.SearchEdit().PeerTextChanged(text);
        while (f.Searching()) f.Perform(msg::Timer, TExtrChooseFilesForm::kSearchTimer);
    }
};

TEST_F(ChooseFilesDialog, ShowsTheRootsFirstAndMakesAFoldersChildrenWhenItOpens) {
    BackupTree tree = Sample();
    Run(tree, [](TExtrChooseFilesForm& f) {
        TTreeView& view = f.FilesTreeView();
        EXPECT_EQ(f.Caption(), "Choose files");
        // 3 is the number of Sample roots: Docs, Photos and readme.txt.
        EXPECT_EQ(view.Items().Count(), 3) << "only the roots before anything opens";
        EXPECT_TRUE(view.Items().Top(0).HasChildren());
        EXPECT_FALSE(view.Items().Top(2).HasChildren());
        EXPECT_EQ(view.Items().Top(0).Text().substr(0, 4), "Docs");
        EXPECT_NE(view.Items().Top(0).Text().find("330 B"), std::string::npos) << view.Items().Top(0).Text();

        Node(f, "Docs").Expand();
        // 3 roots plus the 4 children of Docs gives 7.
        EXPECT_EQ(view.Items().Count(), 7);
        EXPECT_NE(Node(f, "Docs/b.txt").Text().find("2019-05-03 14:22"), std::string::npos);
        EXPECT_EQ(f.ShownNode("Docs/sub/c.JPG"), nullptr) << "a folder not opened has no children yet";
        EXPECT_EQ(Node(f, "Docs/sub").CheckState(), TCheckState::Checked);
        // 20 + 10 + 300 + 4000 + 1 = 4331 bytes, which is 4331 / 1024 ≈ 4.2 KiB.
        EXPECT_EQ(f.ChosenLbl().Caption(), "5 of 5 files, 4.2 KiB");
        return mrCancel;
    });
}

TEST_F(ChooseFilesDialog, AClickOnACheckBoxChangesTheNodeWhatIsBelowAndAboveItAndOnlyOKKeepsIt) {
    // The same clicks are made for OK and Cancel, and only OK may write them to tree.
    for (const int answer : {mrOk, mrCancel}) {
        BackupTree tree = Sample();
        const bool kept = Run(tree, [answer](TExtrChooseFilesForm& f) {
            Node(f, "Docs").Expand();
            Node(f, "Docs/sub").Expand();
            // Unchecking sub removes c.JPG: 4331 − 300 = 4031 bytes, which shows as 3.9 KiB.
            f.FilesTreeView().PeerCheckClicked(Node(f, "Docs/sub"));
            EXPECT_EQ(Node(f, "Docs/sub/c.JPG").CheckState(), TCheckState::Unchecked);
            EXPECT_EQ(Node(f, "Docs").CheckState(), TCheckState::Partial);
            EXPECT_EQ(f.ChosenLbl().Caption(), "4 of 5 files, 3.9 KiB");
            f.FilesTreeView().PeerCheckClicked(Node(f, "Docs"));  // partial: becomes all
            EXPECT_EQ(Node(f, "Docs/sub/c.JPG").CheckState(), TCheckState::Checked);
            // Unchecks b.txt, so after OK the choice is no longer everything and Selection is no
            // longer empty.
            f.FilesTreeView().PeerCheckClicked(Node(f, "Docs/b.txt"));
            return answer;
        });
        EXPECT_EQ(kept, answer == mrOk);
        EXPECT_EQ(tree.CheckOf(At(tree, "Docs/b.txt")),
                  answer == mrOk ? BackupTree::Check::None : BackupTree::Check::All);
        EXPECT_EQ(tree.Selection().Empty(), answer != mrOk) << "Cancel keeps the choice as it was";
    }
}

TEST_F(ChooseFilesDialog, ASearchShowsOnlyTheMatchesInTheirFoldersWithTheirCount) {
    BackupTree tree = Sample();
    Run(tree, [](TExtrChooseFilesForm& f) {
        Type(f, "*.jpg");
        // c.JPG, A.jpg and x.jpg match out of 5 files.
        EXPECT_EQ(f.MatchLbl().Caption(), "3 of 5 files match");
        // Few matches: the folders on their way are open.
        EXPECT_NE(f.ShownNode("Docs/sub/c.JPG"), nullptr);
        EXPECT_NE(f.ShownNode("Photos/summer/x.jpg"), nullptr);
        EXPECT_EQ(f.ShownNode("Docs/b.txt"), nullptr);
        EXPECT_EQ(f.ShownNode("readme.txt"), nullptr);

        // A bad pattern puts its reason in the match label and empties the tree.
        Type(f, "**");
        EXPECT_NE(f.MatchLbl().Caption().find("Cannot search for this: "), std::string::npos) << f.MatchLbl().Caption();
        EXPECT_EQ(f.FilesTreeView().Items().Count(), 0);

        // Clearing the text clears the label and brings back the 3 roots.
        Type(f, "");
        EXPECT_EQ(f.MatchLbl().Caption(), "");
        EXPECT_EQ(f.FilesTreeView().Items().Count(), 3);
        return mrCancel;
    });
}

TEST_F(ChooseFilesDialog, TickingAllShownChoosesTheMatchesAndOKHandsTheChoiceBack) {
    BackupTree tree = Sample();
    tree.SetAllChosen(false);
    EXPECT_TRUE(Run(tree, [](TExtrChooseFilesForm& f) {
        Type(f, "docs/*.jpg");
        f.Get<TAction>("TickShownActn").Execute();
        EXPECT_EQ(Node(f, "Docs/A.jpg").CheckState(), TCheckState::Checked);
        EXPECT_EQ(Node(f, "Docs").CheckState(), TCheckState::Partial);
        EXPECT_EQ(f.ChosenLbl().Caption(), "1 of 5 files, 10 B");
        return static_cast<int>(mrOk);
    }));
    // After OK the tree's choice is exactly the one file ticked.
    ASSERT_EQ(tree.Selection().Patterns().size(), 1u);
    EXPECT_EQ(tree.Selection().Patterns()[0].Text(), "Docs/A.jpg");
}

// A backup larger than one slice: the search goes on on the timer, and the
// tree and Tick all shown wait for its end.
TEST_F(ChooseFilesDialog, ASearchLongerThanASliceRunsOnTheTimerAndTheTreeWaitsForIt) {
    BackupTree::Builder builder;
    // The label below expects 65,547 files, which is kSearchStep + 11 only when kSearchStep is
    // 65,536.
    const std::size_t files = TExtrChooseFilesForm::kSearchStep + 10;
    for (std::size_t i = 0; i < files; ++i) builder.Add(choosetest::File("Big/f" + std::to_string(i) + ".txt", 1));
    builder.Add(choosetest::File("Big/wanted.doc", 7));
    BackupTree tree = builder.Finish();
    // With no time for a slice, PeerTextChanged cannot finish the search itself, so it is still
    // running afterwards.
    form.searchSliceTime = std::chrono::milliseconds(0);  // one step a slice
    Run(tree, [&](TExtrChooseFilesForm& f) -> int {
        f.SearchEdit().PeerTextChanged("wanted");
        EXPECT_TRUE(f.Searching());
        EXPECT_EQ(f.MatchLbl().Caption(), "Searching...");
        // The timer is armed while the search runs.
        EXPECT_TRUE(backend.TimerInterval(f, TExtrChooseFilesForm::kSearchTimer));
        // UpdateActions lets the actions see that a search is running, so Tick all shown is
        // disabled meanwhile.
        f.UpdateActions();
        EXPECT_FALSE(f.Get<TAction>("TickShownActn").Enabled());
        // The only item is the unopened root Big.
        EXPECT_EQ(f.FilesTreeView().Items().Count(), 1) << "the tree of before the search stays meanwhile";

        // A single timer message completes this search, after which the timer is stopped and the
        // results are shown.
        f.Perform(msg::Timer, TExtrChooseFilesForm::kSearchTimer);
        EXPECT_FALSE(f.Searching());
        EXPECT_FALSE(backend.TimerInterval(f, TExtrChooseFilesForm::kSearchTimer));
        EXPECT_EQ(f.MatchLbl().Caption(), "1 of 65,547 files match");
        EXPECT_NE(f.ShownNode("Big/wanted.doc"), nullptr);
        // The 2 items are Big and wanted.doc, with wanted.doc opened into view as the only match.
        EXPECT_EQ(f.FilesTreeView().Items().Count(), 2);
        return static_cast<int>(mrCancel);
    });
}

}  // namespace
