// "Choose files" from the main window: where it opens from and what the
// element rows show of the choice.
#include "MainWindowChooseFixture.h"

namespace {

using namespace ui;
using windowtest::MainWindowChoose;

TEST_F(MainWindowChoose, OKGivesEachElementRowItsStateAndWhatIsChosenOfItAndCancelChangesNothing) {
    DialogUnticks({"readme.txt", "Docs/a.txt"}, mrCancel);
    ASSERT_TRUE(Action("ChooseFilesActn").Execute());
    EXPECT_EQ(opened, 1);
    EXPECT_THAT(RowStates(), testing::ElementsAre("ticked: ", "ticked: ")) << "Cancel changes nothing";
    EXPECT_EQ(List().Columns()[2].Width(), 0) << "no column of what is chosen before a choice";

    DialogUnticks({"readme.txt", "Docs/a.txt"});
    ASSERT_TRUE(Action("ChooseFilesActn").Execute());
    EXPECT_THAT(RowStates(), testing::ElementsAre("partial: 1 of 2 files, 26 B", "empty: 0 of 1 files, 0 B"));
    ASSERT_NE(window->ChoiceTree(), nullptr);
    EXPECT_GT(List().Columns()[2].Width(), 0);
    EXPECT_EQ(List().Columns()[0].Width(), List().Columns()[1].Width());

    // A row's own check box takes its element whole, or leaves it out.
    List().PeerChecked(0, false);
    EXPECT_THAT(RowStates(), testing::ElementsAre("empty: 0 of 2 files, 0 B", "empty: 0 of 1 files, 0 B"));
    List().PeerChecked(1, true);
    EXPECT_THAT(RowStates(), testing::ElementsAre("empty: 0 of 2 files, 0 B", "ticked: 1 of 1 files, 22 B"));
}

TEST_F(MainWindowChoose, OpensFromTheButtonTheMenuCtrlFAndADoubleClickThatSetsNoFolder) {
    DialogUnticks({});
    EXPECT_EQ(window->Get<TButton>("ChooseFilesBtn").Action(), &Action("ChooseFilesActn"));
    EXPECT_EQ(window->Get<TMenuItem>("ChooseFiles").Action(), &Action("ChooseFilesActn"));
    ASSERT_TRUE(window->IsShortCut(TextToShortCut("Ctrl+F")));
    EXPECT_EQ(opened, 1);

    // One folder for all: a double-click has no other meaning.
    List().OnDblClick();
    EXPECT_EQ(opened, 2);

    // A folder per element, a row selected: the double-click sets its folder.
    window->Get<TRadioButton>("SeparateFoldersRbtn").SetChecked(true);
    Row(0).SetSelected(true);
    BrowserAnswers(FolderChoice::Cancelled);
    List().OnDblClick();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(backend().Shown().back().kind, ShownRecord::Kind::FolderBrowser);
}

}  // namespace
