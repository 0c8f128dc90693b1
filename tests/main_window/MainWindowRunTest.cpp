// What the main window shows of a run beyond the log's own lines: the progress
// bar, the status line and the taskbar button on the timer, the summary and
// the reasons below the outcome, Verify, the check boxes that choose the
// elements, saving the log, a damaged archive's warning, translated texts.
#include "LanguageFile.h"
#include "MainWindowFixture.h"

namespace {

using namespace ui;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testsupport::kSep;
using testsupport::Sep;
using windowtest::ContentOf;
using windowtest::MainWindow;
using Names = std::vector<std::string>;
using Taskbar = HeadlessBackend::TaskbarShown;

// The id of the window's progress timer, used to fire it by hand and to ask the backend for its
// interval.
constexpr unsigned kTimer = TExtrMainForm::kProgressTimer;

// Sizes of the sample items: "content of NAME\n".
constexpr std::uint64_t kSizeA = 22, kSizeB = 26, kSizeReadme = 22;

class MainWindowRun : public MainWindow {
protected:
    // Answers the folder browser with the given folder, sets it for every element, then starts a
    // restoration, which must succeed.
    void RestoreTo(const std::string& folder) {
        BrowserAnswers(FolderChoice::Chosen, folder);
        Action("SetFolderForAllActn").Execute();
        ASSERT_TRUE(Action("RestoreActn").Execute());
    }
    // Delivers the timer message directly. Tests move `now` first so the window sees the elapsed
    // time.
    void Tick() { window->Perform(msg::Timer, kTimer); }
    // Empty while no progress timer is running.
    std::optional<unsigned> Timer() const { return backend().TimerInterval(*window, kTimer); }
    // Builds the expected summary line. For example, Summary(3, 70, "D", 0, "0:03") gives
    // "Restored 3 files (70 B) to D; failed: 0; time: 0:03.".
    static std::string Summary(std::uint64_t files, std::uint64_t bytes, const std::string& folders, int failed,
                               const char* taken) {
        return "Restored " + std::to_string(files) + " files (" + std::to_string(bytes) + " B) to " + folders +
               "; failed: " + std::to_string(failed) + "; time: " + taken + ".";
    }
};

// The worker queues all its reports at once; the window takes them one by one
// and shows them only when its timer fires.
TEST_F(MainWindowRun, TheBarAndTheStatusLineFollowTheReportsInOrderOnTheTimerOnly) {
    windowtest::WriteZipBackup(programDir);
    workAtOnce = true;
    TExtrMainForm& w = Start();
    RestoreTo(target.folder());
    ASSERT_TRUE(w.Restoring());
    // The run started the progress timer.
    ASSERT_TRUE(Timer());
    EXPECT_LE(*Timer(), 500u) << "a few times a second";
    EXPECT_EQ(Bar().Position(), 0);
    // The bar counts in thousandths of the total bytes.
    EXPECT_EQ(Bar().Max(), 1000);

    Names shown;
    // Leaves the final message, the end of the run, pending for the checks below.
    while (backend().PendingCount() > 1) {  // all but the end
        const int position = Bar().Position();
        const std::string status = Status();
        // Taking a report alone moves neither the bar nor the status line; only the tick after it
        // does.
        ASSERT_TRUE(backend().ProcessOne(app));
        EXPECT_EQ(Bar().Position(), position) << "no change between two ticks";
        EXPECT_EQ(Status(), status);
        ASSERT_EQ(Log().size(), 1u) << "the log of the run: the file in hand";
        // One test second per tick sets the rates. At 2 s, 22 B gives 11 B/s, and 48 B left at
        // that rate shows 0:04. At 3 s, 48 B gives 16 B/s, and 22 B left shows 0:01.
        now += 1s;
        Tick();
        // Only distinct status lines are kept, so repeated ticks without news collapse.
        if (shown.empty() || shown.back() != Status()) shown.push_back(Status());
    }
    // One message per file, the plan with the first; a second between ticks.
    // With the last file in hand the bytes before it are done.
    EXPECT_THAT(shown, ElementsAre("Files: 1 of 3   Data: 0 B of 70 B",
                                   "Files: 2 of 3   Data: 22 B of 70 B   11 B/s, 0:04 left",
                                   "Files: 3 of 3   Data: 48 B of 70 B   16 B/s, 0:01 left"));
    // 48 bytes done out of 70 gives 48 * 1000 / 70 = 685 by integer division, the same figure the
    // taskbar shows.
    EXPECT_EQ(Bar().Position(), static_cast<int>((kSizeA + kSizeB) * 1000 / (kSizeA + kSizeB + kSizeReadme)));
    EXPECT_EQ(backend().Taskbar().back(), (Taskbar{TTaskbarProgress::Normal, 685, 1000}));

    // The last pending message ends the run.
    ASSERT_TRUE(backend().ProcessOne(app));
    EXPECT_FALSE(w.Restoring());
    EXPECT_FALSE(Timer()) << "the timer ends with the run";
    EXPECT_EQ(Bar().Position(), 1000);
    EXPECT_EQ(Bar().State(), TProgressState::Normal);
    // Three ticks of one second each give the run time "0:03".
    const std::string summary = Summary(3, 70, target.folder(), 0, "0:03");
    EXPECT_EQ(Log(), (Names{"Operation completed successfully.", summary}));
    EXPECT_EQ(Status(), summary);
    // At the end the taskbar button loses its progress entirely.
    EXPECT_EQ(backend().Taskbar().back(), (Taskbar{TTaskbarProgress::None, 0, 0}));
}

// A worker that keeps the queue full leaves no room for timer messages: the
// handler of the reports shows the progress itself once the interval has passed.
TEST_F(MainWindowRun, WithoutTicksTheReportsShowTheProgressOncePerInterval) {
    windowtest::WriteZipBackup(programDir);
    workAtOnce = true;
    Start();
    RestoreTo(target.folder());
    const auto interval = std::chrono::milliseconds(TExtrMainForm::kProgressInterval);
    ASSERT_TRUE(backend().ProcessOne(app));
    // The first report arrives before an interval has passed since the start, so nothing is shown
    // yet.
    EXPECT_EQ(Status(), "") << "the interval has not passed since the start";
    now += interval;
    ASSERT_TRUE(backend().ProcessOne(app));
    EXPECT_EQ(Status(), "Files: 2 of 3   Data: 22 B of 70 B");
    // One millisecond short of an interval since the last showing, so the status does not move.
    now += interval - 1ms;
    ASSERT_TRUE(backend().ProcessOne(app));
    EXPECT_EQ(Status(), "Files: 2 of 3   Data: 22 B of 70 B") << "not yet";
}

TEST_F(MainWindowRun, AFailureTurnsBarAndTaskbarRedAndEndsWithItsReasonBelowTheSummary) {
    windowtest::WriteFolderBackup(programDir);
    workAtOnce = true;
    Start();
    // A folder at the path of readme.txt makes that one file fail while the others are written.
    target.mkdir("to/readme.txt");  // a folder stands where the file goes
    RestoreTo(target.file("to"));
    // Every report except the end is handled, with a tick after each, so the error shows before
    // the run finishes.
    while (backend().PendingCount() > 1) {
        backend().ProcessOne(app);
        Tick();
    }
    EXPECT_EQ(Bar().State(), TProgressState::Error);
    EXPECT_EQ(backend().Taskbar().back().state, TTaskbarProgress::Error);
    EXPECT_THAT(Status(), testing::EndsWith("   Failed: 1"));
    // Handles the end of the run.
    app.ProcessMessages();

    const std::string failed = programDir.file("Docs/readme.txt");
    const std::string to = target.file("to") + kSep;
    // The failure line comes first, then the outcome, then the summary (2 files, 22 + 26 = 48 B,
    // folder with its trailing separator), and finally the reason below it.
    EXPECT_EQ(Log(), (Names{"*** " + failed + " -- FAILED!", "Operation completed. There were errors.",
                            Summary(2, kSizeA + kSizeB, to, 1, "0:00"), failed + ": a folder stands where the file goes"}));
    EXPECT_EQ(Bar().State(), TProgressState::Error);
    // The failure does not stop the other files from being restored.
    EXPECT_EQ(target.read("to/Docs/a.txt"), ContentOf(windowtest::kDocsA));
}

// --- Verify

TEST_F(MainWindowRun, VerifyReadsEverythingWritesNothingAndGivesItsVerdict) {
    windowtest::WriteDamagedZipBackup(programDir);
    TExtrMainForm& w = Start();
    EXPECT_TRUE(w.Get<TMenuItem>("Verify").Enabled());
    ASSERT_TRUE(w.IsShortCut(TextToShortCut("Ctrl+K")));
    // The window is already verifying right after start-up, before any action is executed.
    ASSERT_TRUE(w.Verifying());
    FinishRestoration();
    EXPECT_EQ(Log(), (Names{"*** readme.txt -- FAILED!", "Verified: 1 of 3 files are damaged.",
                            "readme.txt: damaged data (CRC mismatch)"}));
    EXPECT_EQ(Status(), "Verified: 1 of 3 files are damaged.");
    EXPECT_EQ(Bar().State(), TProgressState::Error);
    // Order as in Enabled(): Set folder, Set folder for selected, Restore, Cancel, Exit, Open.
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));

    windowtest::WriteZipBackup(target);
    // Opening another index returns 0 on success; the next check then runs on the intact backup.
    ASSERT_EQ(w.OpenIndexFile(target.file("Docs.lxi")), 0);
    ASSERT_TRUE(Action("VerifyActn").Execute());
    FinishRestoration();
    // A new check replaces the log with its single verdict line.
    EXPECT_EQ(Log(), Names{"Verified: all 3 files are intact."});
    EXPECT_EQ(Bar().Position(), 1000);
    EXPECT_FALSE(target.exists("Docs")) << "a check writes nothing";
}

TEST_F(MainWindowRun, WhileVerifyingOnlyCancelWorksAndTheWindowStaysOpen) {
    windowtest::WriteZipBackup(programDir);
    // The worker waits at the gate, so the check stays in progress while the window is probed.
    holdWorker = true;
    TExtrMainForm& w = Start();
    ASSERT_TRUE(Action("VerifyActn").Execute());
    ASSERT_TRUE(w.Verifying());
    EXPECT_THAT(Enabled(), ElementsAre(false, false, false, true, false, false));
    app.Idle();
    EXPECT_FALSE(Action("VerifyActn").Enabled());
    EXPECT_FALSE(Action("SaveLogActn").Enabled());
    // Closing during a check does not terminate the application.
    w.Close();
    EXPECT_FALSE(app.Terminated());
    // The backend accepts the dropped backup, but the window keeps the archive it has open.
    EXPECT_TRUE(backend().DropFiles(w, {windowtest::WriteFolderBackup(target, "other")}));
    app.ProcessMessages();
    EXPECT_EQ(w.ArchivePath(), programDir.file("Docs.zip"));

    ASSERT_TRUE(Action("CancelActn").Execute());
    // The gate is opened after Cancel so the held worker can start and stop at once.
    gate.Open();
    FinishRestoration();
    EXPECT_EQ(Log(), (Names{"Operation canceled by user.", "Check stopped: 0 of 3 files checked, 0 damaged."}));
    EXPECT_EQ(Status(), "Operation canceled by user.");
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));
}

// A check that floods the queue leaves no idle time: the buttons must follow
// the run's start and end by themselves, as for a restoration.
TEST_F(MainWindowRun, TheButtonsFollowARunWithoutIdleTime) {
    windowtest::WriteZipBackup(programDir);
    // Each run below closes the gate before it starts, so it is held at start while the actions
    // are read.
    holdWorker = true;
    TExtrMainForm& w = Start();
    const std::vector<bool> idle{true, false, true, false, true, true};
    const std::vector<bool> running{false, false, false, true, false, false};
    for (const char* run : {"VerifyActn", "RestoreActn", "VerifyActn"}) {
        SCOPED_TRACE(run);
        gate.Close();
        ASSERT_TRUE(Action(run).Execute());
        ASSERT_TRUE(w.Restoring());
        // EnabledNow reads the actions without an idle update, so the window must set them itself
        // when a run starts and ends.
        EXPECT_EQ(EnabledNow(), running);
        EXPECT_FALSE(Action("VerifyActn").Enabled());
        gate.Open();
        FinishRestoration();
        EXPECT_EQ(EnabledNow(), idle);
        EXPECT_TRUE(Action("VerifyActn").Enabled());
    }
}

// The reports are all taken in their order, but the line of the file in hand
// is painted at the window's pace; a new line shows at once.
TEST_F(MainWindowRun, TheLineInHandIsPaintedOncePerIntervalAndNewLinesAtOnce) {
    windowtest::WriteDamagedZipBackup(programDir);  // readme.txt, the last item, is damaged
    workAtOnce = true;
    TExtrMainForm& w = Start();
    RestoreTo(target.folder());
    const auto interval = std::chrono::milliseconds(TExtrMainForm::kProgressInterval);
    ASSERT_TRUE(backend().ProcessOne(app));
    // The first file's line is painted at once.
    EXPECT_EQ(Log(), Names{Sep("Docs/a.txt")}) << "the first line at once";
    ASSERT_TRUE(backend().ProcessOne(app));
    // The next file arrives within the interval, so the log still shows the earlier line.
    EXPECT_EQ(Log(), Names{Sep("Docs/a.txt")}) << "the next file within the interval: not painted";
    now += interval;
    Tick();
    EXPECT_EQ(Log(), Names{Sep("Docs/sub/b.txt")}) << "the timer catches up";
    ASSERT_TRUE(backend().ProcessOne(app));
    EXPECT_EQ(Log(), Names{Sep("Docs/sub/b.txt")});
    ASSERT_TRUE(backend().ProcessOne(app));
    // A failure line is painted at once, with the line of the file in hand below it.
    EXPECT_EQ(Log(), (Names{"*** readme.txt -- FAILED!", "readme.txt"})) << "a failure line at once";
    FinishRestoration();
    EXPECT_FALSE(w.Restoring());
    // PartLog cuts what the window adds after the outcome line.
    EXPECT_EQ(PartLog(), (Names{"*** readme.txt -- FAILED!", "Operation completed. There were errors."}));
}

// --- Choosing the elements

TEST_F(MainWindowRun, OnlyTheCheckedElementsAreRestoredAndNoneCheckedDisablesRestore) {
    windowtest::WriteZipBackup(programDir);
    Start();
    TListItems& rows = List().Items();
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_TRUE(rows[0].Checked() && rows[1].Checked()) << "all checked after opening";

    // Leaves the first row's element out of the restoration.
    rows[0].SetChecked(false);
    RestoreTo(target.folder());
    FinishRestoration();
    EXPECT_TRUE(target.exists("readme.txt"));
    EXPECT_FALSE(target.exists("Docs")) << "the unchecked element is left alone";
    EXPECT_EQ(PartLog(), Names{"Operation completed successfully."});

    rows[1].SetChecked(false);
    // With no row checked, Restore is off while Set folder for all stays on.
    EXPECT_THAT(Enabled(), ElementsAre(true, false, false, false, true, true));
    EXPECT_TRUE(Action("VerifyActn").Enabled()) << "a check reads the whole backup";
    // Selection, Ctrl+A and Set folder do not touch the checks.
    unsigned key = 'A';
    // Ctrl+A selects both rows but checks neither.
    List().KeyDown(key, ssCtrl);
    EXPECT_EQ(List().SelCount(), 2);
    EXPECT_EQ(List().CheckedCount(), 0);
}

// --- Saving the log

TEST_F(MainWindowRun, SaveLogWritesTheLinesToTheChosenFile) {
    windowtest::WriteFolderBackup(programDir);
    TExtrMainForm& w = Start();
    app.Idle();
    EXPECT_FALSE(Action("SaveLogActn").Enabled()) << "an empty log";
    // A failing run gives the log its four lines: failure, outcome, summary and reason.
    target.mkdir("to/readme.txt");
    RestoreTo(target.file("to"));
    FinishRestoration();
    app.Idle();
    ASSERT_TRUE(Action("SaveLogActn").Enabled());

    OpenDialogRequest asked;
    // The stub records the request so the save flag and filter can be checked, then answers with a
    // file in the target folder.
    backend().OnOpenDialog = [&](const OpenDialogRequest& request) -> std::optional<std::string> {
        asked = request;
        return target.file("log.txt");
    };
    ASSERT_TRUE(Action("SaveLogActn").Execute());
    EXPECT_TRUE(asked.options & ofSave);
    EXPECT_EQ(asked.filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*");
    std::string expected;
    // Every line is written with a CR LF after it, the last line included.
    for (const std::string& line : Log()) expected += line + "\r\n";
    EXPECT_EQ(target.read("log.txt"), expected);
    EXPECT_EQ(Log().size(), 4u);

    // A file that cannot be written: a box says so, the log stays.
    backend().OnOpenDialog = [&](const OpenDialogRequest&) -> std::optional<std::string> {
        return target.file("missing/log.txt");
    };
    ASSERT_TRUE(Action("SaveLogActn").Execute());
    const auto boxes = MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Cannot write the log to " + target.file("missing/log.txt") + ".");
    // The box is owned by the main window, and the log is left as it was.
    EXPECT_EQ(boxes.back().owner, &w);
    EXPECT_EQ(Log().size(), 4u);
}

// --- A damaged archive

TEST_F(MainWindowRun, AnArchiveReadFromItsLocalHeadersIsNamedFromTheOpenAndAfterTheRun) {
    windowtest::WriteZipBackupWithoutDirectory(programDir);
    TExtrMainForm& w = Start();
    // The archive was read from its local headers because its directory is missing.
    ASSERT_TRUE(w.Recovered());
    const std::string warning =
        "The archive's directory is missing or damaged: its items were read from their own headers. Every intact "
        "item will be restored; each lost item will be named in the log.";
    EXPECT_EQ(Status(), warning);
    EXPECT_TRUE(Log().empty());
    RestoreTo(target.folder());
    FinishRestoration();
    // After the run the warning is repeated as the log's third line.
    EXPECT_EQ(Log().at(2), warning);
    EXPECT_EQ(target.read("readme.txt"), ContentOf(windowtest::kReadme));

    windowtest::WriteZipBackup(target, "intact");
    ASSERT_EQ(w.OpenIndexFile(target.file("intact/Docs.lxi")), 0);
    // Opening an intact index clears the warning.
    EXPECT_EQ(Status(), "");
}

// --- Translated texts

TEST_F(MainWindowRun, TheAddedTextsComeFromTheLanguageFile) {
    // Str38's %1 to %5 receive the count, size, folder, failure count and time. Str39 joins the
    // failed path and the reason from Str52. Str31 is absent, so the failure line keeps its
    // English " -- FAILED!".
    loctest::LanguageFile german("[TExtrMainForm]\r\n"
                     "Str29=Fehler aufgetreten.\r\n"
                     "Str38=%1 Dateien (%2) nach %3, %4 Fehler, %5.\r\n"
                     "Str39=%1 -- %2\r\n"
                     "Str52=ein Ordner steht im Weg\r\n"
                     "VerifyActn_Caption=Sicherung pruefen\r\n");
    // A bare name, looked up in the program's folder.
    languageFile = german.name();
    windowtest::WriteFolderBackup(programDir);
    TExtrMainForm& w = Start();
    EXPECT_EQ(w.Get<TMenuItem>("Verify").Caption(), "Sicherung pruefen");
    target.mkdir("to/readme.txt");
    RestoreTo(target.file("to"));
    FinishRestoration();
    const std::string failed = programDir.file("Docs/readme.txt");
    EXPECT_EQ(Log(), (Names{"*** " + failed + " -- FAILED!", "Fehler aufgetreten.",
                            "2 Dateien (48 B) nach " + target.file("to") + kSep + ", 1 Fehler, 0:00.",
                            failed + " -- ein Ordner steht im Weg"}));
}

}  // namespace
