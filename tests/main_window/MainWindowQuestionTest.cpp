// The question the main window asks before a restoration that would replace
// files newer than their copies in the backup: once, before anything is
// written, with Replace, Keep newer files and Cancel each doing what it says;
// no question when there is no newer file. The worker is a real thread here:
// it waits for the answer while the test's thread works the window.
#include <filesystem>

#include "MainWindowFixture.h"
#include "platform/DateTimeText.h"
#include "platform/FileSystem.h"

namespace {

using namespace ui;
using testsupport::kSep;
using windowtest::ContentOf;
using windowtest::MainWindow;
namespace fs = std::filesystem;

class MainWindowQuestion : public MainWindow {
protected:
    // The ZIP backup restored into "to", where Docs/a.txt and readme.txt were
    // edited after the backup was made (a.txt last) and Docs/sub/b.txt is missing.
    void SetUp() override {
        windowtest::WriteZipBackup(programDir);
        target.write("to/Docs/a.txt", "edited a");
        target.write("to/readme.txt", "edited readme");
        fs::last_write_time(target.file("to/readme.txt"), fs::last_write_time(target.file("to/Docs/a.txt")) -
                                                              std::chrono::hours(1));
        backend().OnModal = [this](TForm& form) {
            questions.push_back(form.Get<TLabel>("QuestionLbl").Caption());
            buttons = {form.Get<TButton>("ReplaceBtn").Caption(), form.Get<TButton>("KeepNewerBtn").Caption(),
                       form.Get<TButton>("CancelBtn").Caption()};
            return answer;
        };
    }

    void Restore(const std::string& folder) {
        Start();
        BrowserAnswers(FolderChoice::Chosen, folder);
        Action("SetFolderForAllActn").Execute();
        ASSERT_TRUE(Action("RestoreActn").Execute());
        FinishRestoration();
    }

    int answer = mrCancel;
    std::vector<std::string> questions;
    std::vector<std::string> buttons;
};

TEST_F(MainWindowQuestion, AsksOnceNamingHowManyAndTheNewest) {
    answer = mrYes;
    const auto changed = platform::FactsOf(target.file("to/Docs/a.txt"))->modified;
    Restore(target.file("to"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "2 files in the destination are newer than their copies in the backup (for example Docs" +
                                std::string(1, kSep) + "a.txt, changed " + platform::FormatLongDate(*changed).value() +
                                "). Replace them with the older copies?");
    EXPECT_EQ(buttons, (std::vector<std::string>{"Replace", "Keep newer files", "Cancel"}));
}

TEST_F(MainWindowQuestion, EachAnswerDoesWhatItSays) {
    const struct {
        int answer;
        std::string a;  // Docs/a.txt afterwards
        bool bWritten;  // Docs/sub/b.txt, which was missing
        const char* outcome;
    } cases[] = {
        {mrYes, ContentOf(windowtest::kDocsA), true, "Operation completed successfully."},
        {mrNo, "edited a", true, "Operation completed successfully."},
        {mrCancel, "edited a", false, "Operation canceled by user."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const std::string to = "to" + std::to_string(c.answer);
        target.write(to + "/Docs/a.txt", "edited a");
        answer = c.answer;
        Restore(target.file(to));
        EXPECT_EQ(target.read(to + "/Docs/a.txt"), c.a);
        EXPECT_EQ(target.exists(to + "/Docs/sub/b.txt"), c.bWritten);
        EXPECT_EQ(PartLog().back(), c.outcome);
        window.reset();
    }
    EXPECT_EQ(questions.size(), 3u);
}

TEST_F(MainWindowQuestion, NoQuestionWithoutNewerFiles) {
    Restore(target.file("empty"));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(target.read("empty/Docs/a.txt"), ContentOf(windowtest::kDocsA));
}

// File > Compare with destination: the counts in place of the outcome, then
// each file that differs; nothing written.
TEST_F(MainWindowQuestion, CompareWritesTheCountsAndTheDifferingFilesToTheLog) {
    target.write("to/Docs/sub/b.txt", ContentOf(windowtest::kDocsB));
    fs::last_write_time(target.file("to/Docs/sub/b.txt"), fs::last_write_time(target.file("to/Docs/a.txt")) -
                                                              std::chrono::hours(24 * 365 * 10));
    Start();
    BrowserAnswers(FolderChoice::Chosen, target.file("to"));
    Action("SetFolderForAllActn").Execute();
    ASSERT_TRUE(Action("CompareActn").Execute());
    FinishRestoration();
    const std::string sep(1, kSep);
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Compared with the destination: 0 identical, 2 newer on disk, 1 older on disk, 0 different, "
                         "0 missing on disk.",
                         "Docs" + sep + "a.txt: newer on disk", "Docs" + sep + "sub" + sep + "b.txt: older on disk",
                         "readme.txt: newer on disk"}));
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(target.read("to/Docs/a.txt"), "edited a");
}

}  // namespace
