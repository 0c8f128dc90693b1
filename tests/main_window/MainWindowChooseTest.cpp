// "Choose files" from the main window: where it opens from, what the element
// rows show of the choice, and what a restoration takes of it.
#include "MainWindowFixture.h"
#include "main_window/choose_files/ChooseFilesForm.h"

namespace {

using namespace ui;
using testsupport::Sep;
using windowtest::ContentOf;
using windowtest::MainWindow;

class MainWindowChoose : public MainWindow {
protected:
    void SetUp() override {
        windowtest::WriteZipBackup(programDir);
        Start();
    }
    // The dialog answers with answer after unticking the items at paths
    // (Docs opened first); opened counts its openings.
    void DialogUnticks(std::vector<std::string> paths, int answer = mrOk) {
        backend().OnModal = [this, paths, answer](TForm& shown) {
            auto& dialog = dynamic_cast<TExtrChooseFilesForm&>(shown);
            ++opened;
            dialog.ShownNode("Docs")->Expand();
            for (const std::string& path : paths) {
                TTreeNode* node = dialog.ShownNode(path);
                if (!node) ADD_FAILURE() << "not shown: " << path;
                if (node) dialog.FilesTreeView().PeerCheckClicked(*node);
            }
            return answer;
        };
    }
    TListItem& Row(int i) const { return List().Items()[i]; }
    std::vector<std::string> RowStates() const {
        std::vector<std::string> states;
        for (int i = 0; i < List().Items().Count(); ++i) {
            states.push_back(std::string(Row(i).Partial() ? "partial" : Row(i).Checked() ? "ticked" : "empty") + ": " +
                             Row(i).SubItem(1));
        }
        return states;
    }
    int opened = 0;
};

TEST_F(MainWindowChoose, OKGivesEachElementRowItsStateAndWhatIsChosenOfItAndCancelChangesNothing) {
    DialogUnticks({"readme.txt", "Docs/a.txt"}, mrCancel);
    ASSERT_TRUE(Action("ChooseFilesActn").Execute());
    EXPECT_EQ(opened, 1);
    EXPECT_THAT(RowStates(), testing::ElementsAre("ticked: ", "ticked: ")) << "Cancel changes nothing";

    DialogUnticks({"readme.txt", "Docs/a.txt"});
    ASSERT_TRUE(Action("ChooseFilesActn").Execute());
    EXPECT_THAT(RowStates(), testing::ElementsAre("partial: 1 of 2 files, 26 B", "empty: 0 of 1 files, 0 B"));
    ASSERT_NE(window->ChoiceTree(), nullptr);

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

TEST_F(MainWindowChoose, RestoreTakesExactlyTheChosenFilesAndTheSummarySaysOfHowMany) {
    DialogUnticks({"readme.txt", "Docs/a.txt"});
    ASSERT_TRUE(Action("ChooseFilesActn").Execute());
    BrowserAnswers(FolderChoice::Chosen, target.folder());
    Action("SetFolderForAllActn").Execute();
    ASSERT_TRUE(Action("RestoreActn").Execute());
    FinishRestoration();

    EXPECT_EQ(target.read(Sep("Docs/sub/b.txt")), ContentOf(windowtest::kDocsB));
    EXPECT_FALSE(std::filesystem::exists(target.file(Sep("Docs/a.txt"))));
    EXPECT_FALSE(std::filesystem::exists(target.file("readme.txt")));
    EXPECT_EQ(Status().rfind("Restored 1 of 3 files (26 B) to ", 0), 0u) << Status();
}

}  // namespace
