// A restoration of what "Choose files" chose: exactly the chosen files are
// written, and the summary counts them against the whole backup.
#include "MainWindowChooseFixture.h"

namespace {

using namespace ui;
using testsupport::Sep;
using windowtest::ContentOf;
using windowtest::MainWindowChoose;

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
