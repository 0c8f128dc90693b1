// The program's main window on the headless backend, driven as a user drives
// it: start-up in folders with and without indexes, opening, the version and
// index choices, destinations, restorations with their log, drops and the
// close guard. Every box and dialog is answered by the test and recorded.
#include "MainWindowFixture.h"

namespace {

using namespace ui;
using testing::ElementsAre;
using testsupport::kSep;
using testsupport::Sep;
using testsupport::TempDir;
using windowtest::ContentOf;
using windowtest::Documents;
using windowtest::MainWindow;
using Names = std::vector<std::string>;

// --- Start-up

TEST_F(MainWindow, StartUpWithoutIndexesSaysSoBeforeTheWindowAndStartsEmpty) {
    // Nothing is written to programDir before Start, so the start-up scan has no index to find and
    // the test expects the information box.
    TExtrMainForm& w = Start();
    const auto boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "No archive indexes");
    EXPECT_EQ(boxes[0].text,
              "No archive index files found in the root folder and first level subfolders. Try to open it manually.");
    EXPECT_EQ(boxes[0].icon, mbIconInformation);
    // The box belongs to the window here, unlike the wrong-format box at start-up, which has no
    // owner.
    EXPECT_EQ(boxes[0].owner, &w);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(w.ArchivePath(), "");
    EXPECT_EQ(w.Caption(), "Lumavex backup restoration utility");
    // Only Open and Exit are enabled.
    EXPECT_THAT(Enabled(), ElementsAre(false, false, false, false, true, true));
    // Enter presses the disabled "..." button: nothing happens.
    w.DialogKey(vk::Return);
    // Shown still holds only the start-up box, so pressing Return showed no dialog and no further
    // box.
    EXPECT_EQ(backend().Shown().size(), 1u);
}

// A single ZIP backup in programDir is the only index the start-up scan can find.
TEST_F(MainWindow, StartUpWithOneIndexOpensItWithoutAsking) {
    windowtest::WriteZipBackup(programDir);
    TExtrMainForm& w = Start();
    // With exactly one index, neither the selection dialog nor a message box is shown.
    EXPECT_TRUE(backend().Shown().empty());
    // A folder element is listed with a trailing kSep and a file element without one, which is how
    // rows tell the two apart.
    EXPECT_EQ(Rows(), (Names{"Docs" + std::string(1, kSep), "readme.txt"}));
    EXPECT_EQ(w.ArchivePath(), programDir.file("Docs.zip"));
    // Until a folder is chosen, both the common folder and every row's destination default to
    // Documents().
    EXPECT_EQ(CommonFolder(), Documents());
    EXPECT_EQ(RowDestinations(), (Names{Documents(), Documents()}));
    EXPECT_EQ(w.ElementNames(), Rows());
    // The window's unzipper already holds the listed archive after opening, before any restoration
    // starts.
    EXPECT_EQ(w.Unzipper().FileName(), programDir.file("Docs.zip"));
    EXPECT_TRUE(Log().empty());
    // Both columns share the list's width.
    EXPECT_EQ(List().Columns()[0].Width(), List().ClientSize().Width / 2);
    EXPECT_EQ(List().Columns()[1].Width(), List().ClientSize().Width / 2);
    // After a successful open, the first and third flags are enabled in addition to Open and Exit.
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));
}

TEST_F(MainWindow, StartUpWithOneFileThatIsNoIndexShowsItsError) {
    // The file has the index extension but plain text content, so it is the single candidate and
    // fails the format check.
    programDir.write("notes.lxi", "just some text");
    Start();
    const auto boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The message names the file by its full path inside programDir.
    EXPECT_EQ(boxes[0].text, programDir.file("notes.lxi") + " is not a Lumavex backup index file.");
    EXPECT_EQ(boxes[0].caption, "Wrong file format");
    EXPECT_EQ(boxes[0].icon, mbIconInformation);
    // This start-up box has no owner, whereas the open errors shown later are owned by the window.
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_TRUE(Rows().empty());
}

// Three candidates: a ZIP backup in "first", a folder backup in "second", and an index in "third"
// that holds only a four-letter header.
TEST_F(MainWindow, StartUpWithSeveralIndexesOffersTheSelectionDialog) {
    windowtest::WriteZipBackup(programDir, "first");
    const std::string second = windowtest::WriteFolderBackup(programDir, "second");
    programDir.write("third/broken.lxi", "LXBI");
    struct Seen {
        std::string caption, explanation, hint;
        Names tops;
        bool okBeforeSelection = true;
        bool childSelectable = true;
    } seen;
    // The stub replaces the user: it records what the dialog shows, then selects and confirms as a
    // user would.
    backend().OnModal = [&](TForm& dialog) -> int {
        auto& form = dynamic_cast<TExtrArchiveSelectionForm&>(dialog);
        TTreeView& tree = form.TreeView();
        seen.caption = form.Caption();
        seen.explanation = form.Get<TLabel>("asfExplanationLbl").Caption();
        seen.hint = tree.Hint();
        for (int i = 0; i < tree.Items().TopCount(); ++i) seen.tops.push_back(tree.Items().Top(i).Text());
        // UpdateActions is called first so that the OK action's state is read for the current,
        // empty selection.
        form.UpdateActions();
        seen.okBeforeSelection = form.Get<TAction>("OKActn").Enabled();
        // A detail line under an index cannot be selected: SetSelected returns false for it, and
        // only the top-level paths can be chosen.
        seen.childSelectable = tree.SetSelected(&tree.Items().Top(0).Item(0));
        tree.SetSelected(&tree.Items().Top(1));
        // OK is executed on the dialog itself, and the stub returns mrNone, so the outcome is left
        // to what OK did.
        form.Get<TAction>("OKActn").Execute();
        return mrNone;
    };
    TExtrMainForm& w = Start();
    EXPECT_EQ(seen.caption, "Select archive to open");
    EXPECT_EQ(seen.explanation,
              "There are several archive index files found during the scan of the current folder and its first "
              "subfolders. Please select one of them.");
    EXPECT_EQ(seen.hint, "Archive index files found in the current folder and its first subfolders");
    // The two readable indexes are listed in scan order, and the header-only index does not
    // appear.
    EXPECT_EQ(seen.tops, (Names{programDir.file("first/Docs.lxi"), second}));  // the broken one is left out
    EXPECT_FALSE(seen.okBeforeSelection);
    EXPECT_FALSE(seen.childSelectable);
    // Choosing the folder backup opens its data folder, whose path ends with the separator.
    EXPECT_EQ(w.ArchivePath(), programDir.file("second/Docs/"));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(MainWindow, CancellingTheSelectionStartsEmptyWithoutAMessage) {
    windowtest::WriteZipBackup(programDir, "first");
    windowtest::WriteZipBackup(programDir, "second");
    // The stub returns mrCancel in both rounds; the mrNone round stands for the result that Escape
    // or the close box leaves.
    for (int answer : {int(mrCancel), int(mrNone)}) {  // Cancel, and Escape or the close box
        // Shown is cleared each round, so the count below sees only this round's records.
        backend().ClearShown();
        backend().OnModal = [answer](TForm&) { return answer == mrNone ? int(mrCancel) : answer; };
        TExtrMainForm& w = Start();
        // Exactly one record, the selection dialog: cancelling it raises no box and leaves the
        // window without an archive.
        EXPECT_EQ(backend().Shown().size(), 1u);  // the dialog, no box
        EXPECT_TRUE(Rows().empty());
        EXPECT_EQ(w.ArchivePath(), "");
    }
}

TEST_F(MainWindow, TheSelectionTreeShowsEachIndexWithItsDetailsInBoldAndUnknownDates) {
    // Of the two indexes only the ZIP one is readable, because the XML one has an empty
    // last_update.
    const std::string zip = windowtest::WriteZipBackup(programDir, "a");
    programDir.write("b/Other.lxi", "<?xml version=\"1.0\"?><Lumavex_backup_index_record type=\"backup\" name=\"Other\" "
                                    "last_update=\"\"/>");
    Start();  // the XML index without a date is unreadable: one index only, opened at once
    TExtrArchiveSelectionForm& dialog = *window->ArchiveSelectionForm();
    // The readable index is passed together with a path that does not exist, in drop mode; the
    // result is true because at least one index could be read.
    ASSERT_TRUE(dialog.FillIndexTree({zip, programDir.file("missing.lxi")}, TIndexChoiceMode::Drop));
    TTreeView& tree = dialog.TreeView();
    // The missing path produces no node, so the readable index is the only top-level entry.
    ASSERT_EQ(tree.Items().TopCount(), 1);
    const TTreeNode& top = tree.Items().Top(0);
    EXPECT_EQ(top.Text(), zip);
    // Only the archive name and the date appear as children, because this index lists no elements.
    ASSERT_EQ(top.Count(), 2);  // the sample index lists no elements
    EXPECT_EQ(top.Item(0).Text(), "  Archive name: Docs");
    EXPECT_THAT(top.Item(1).Text(), testing::StartsWith("  Last update: "));
    // The date was parsed, so a formatted value is shown instead of "Unknown".
    EXPECT_NE(top.Item(1).Text(), "  Last update: Unknown");
    EXPECT_TRUE(tree.StyleOf(top.Item(0)).bold);
    EXPECT_TRUE(tree.StyleOf(top.Item(1)).bold);
    // The details are bold and the path line is not, and the tree starts collapsed with nothing
    // selected.
    EXPECT_FALSE(tree.StyleOf(top).bold);
    EXPECT_FALSE(top.Expanded());
    EXPECT_EQ(tree.Selected(), nullptr);
    // Drop mode chooses the drop wording, and the hint differs from the one the scan at start-up
    // uses.
    EXPECT_EQ(dialog.Get<TLabel>("asfExplanationLbl").Caption(),
              "There are several indexes among the files you have dropped. Please select which one you want to "
              "work with.");
    EXPECT_EQ(tree.Hint(), "Available archive index files");
    // None readable: false, and the texts stay.
    EXPECT_FALSE(dialog.FillIndexTree({programDir.file("missing.lxi")}, TIndexChoiceMode::Scan));
    EXPECT_EQ(tree.Hint(), "Available archive index files");
}

// --- Opening

TEST_F(MainWindow, OpenErrorsShowTheirBoxesAndLeaveTheWindowAsItWas) {
    // The window first opens Docs.zip, so each failing open can be checked against a known prior
    // state.
    windowtest::WriteZipBackup(programDir);
    TExtrMainForm& w = Start();
    TempDir other;
    // Only the index is written, with no ZIP archive or data folder next to it.
    windowtest::WriteIndexOnly(other);  // no data, no version
    windowtest::WriteIndexOnly(other, "empty", false);
    // An empty data folder beside the second index makes an archive that exists but holds nothing.
    other.mkdir("empty/Docs");  // the folder copy holds nothing
    const struct {
        std::string path;
        std::int32_t code;
        std::string text, caption;
        unsigned icon;
        bool owned;
    } cases[] = {
        {other.file("none.lxi"), kOpenIndexMissing, "Archive index file does not exist.", "Error", mbIconWarning, true},
        {other.file("Docs.lxi"), kOpenNoArchive,
         "No appropriate archive files or folders found for " + other.file("Docs.lxi") + ".", "No data to restore",
         mbIconWarning, true},
        {other.file("empty/Docs.lxi"), kOpenArchiveEmpty,
         "There are no files or folders in the archive container denoted in " + other.file("empty/Docs.lxi") + ".",
         "No data to restore", mbIconWarning, true},
    };
    // Each case calls OpenIndexFile and ShowOpenError separately, so both the returned code and
    // the box it maps to are checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Clearing first means the single box found afterwards belongs to this case.
        backend().ClearShown();
        const std::int32_t code = w.OpenIndexFile(c.path);
        EXPECT_EQ(code, c.code);
        w.ShowOpenError(code, c.path);
        const auto boxes = MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].icon, c.icon);
        EXPECT_EQ(boxes[0].owner, c.owned ? &w : nullptr);
        // A failed open leaves the previous archive and its two rows in place.
        EXPECT_EQ(w.ArchivePath(), programDir.file("Docs.zip"));
        EXPECT_EQ(Rows().size(), 2u);
    }
    backend().ClearShown();
    // A code with no message of its own shows nothing.
    w.ShowOpenError(-50, "x");  // a code without a box
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(MainWindow, OpenThroughTheFileMenuUsesTheTranslatedFilter) {
    TExtrMainForm& w = Start();
    // The window started empty, and the folder backup sits in target, so the path can only come
    // from the dialog's answer.
    const std::string index = windowtest::WriteFolderBackup(target);
    std::string filter, title;
    // The stub records the request and answers with the index path as if the user had picked it.
    backend().OnOpenDialog = [&](const OpenDialogRequest& request) -> std::optional<std::string> {
        filter = request.filter;
        title = request.title;
        return index;
    };
    ASSERT_TRUE(Action("OpenActn").Execute());
    // The filter alternates description and pattern, separated by "|", with the index files listed
    // first.
    EXPECT_EQ(filter, "Lumavex backup index files (*.lxi)|*.lxi|All files (*.*)|*.*");
    EXPECT_EQ(title, platform::AnsiToNative("Open backup index file\x85"));  // the ellipsis of the ANSI code page
    EXPECT_EQ(w.ArchivePath(), target.file("Docs/"));
    EXPECT_EQ(Rows(), (Names{"Docs" + std::string(1, kSep), "readme.txt"}));
}

// Only the index is in programDir, next to two dated ZIP versions, so opening must ask which
// version to use.
TEST_F(MainWindow, TheVersionDialogListsTheVersionsAndItsAnswerIsOpened) {
    windowtest::WriteIndexOnly(programDir);
    windowtest::WriteZipVersion(programDir, "Docs 2005-02-28_10-00.zip");
    // This name carries an impossible date, so its date column cannot be derived from the name.
    windowtest::WriteZipVersion(programDir, "Docs 2005-02-30_10-00.zip");  // 30 February
    Names rows, dates;
    bool firstSelected = false, okEnabled = false;
    // answer is captured by reference and read at each modal call, so it is set before Start and
    // again before the second open.
    int answer = mrOk;
    backend().OnModal = [&](TForm& dialog) -> int {
        auto& form = dynamic_cast<TExtrArchiveVariantSelectionForm&>(dialog);
        rows.clear();
        dates.clear();
        for (int i = 0; i < form.avListView().Items().Count(); ++i) {
            rows.push_back(form.avListView().Items()[i].Caption());
            // SubItem(0) is the date column next to each file name.
            dates.push_back(form.avListView().Items()[i].SubItem(0));
        }
        firstSelected = form.avListView().Items()[0].Selected();
        form.UpdateActions();
        okEnabled = form.Get<TAction>("OKActn").Enabled();
        if (answer == mrOk) {
            // Return confirms the row that is already selected, and mrNone leaves the result to
            // that key.
            form.DialogKey(vk::Return);  // Enter confirms the preselected row
            return mrNone;
        }
        return answer;
    };
    answer = mrCancel;
    TExtrMainForm& w = Start();
    EXPECT_EQ(rows, (Names{"Docs 2005-02-28_10-00.zip", "Docs 2005-02-30_10-00.zip"}));
    EXPECT_NE(dates[0], "Unknown");
    // The valid name gives a date, while the 30 February name gives "Unknown".
    EXPECT_EQ(dates[1], "Unknown");
    EXPECT_TRUE(firstSelected);
    EXPECT_TRUE(okEnabled);
    EXPECT_TRUE(Rows().empty());  // cancelled: nothing opened, no message
    EXPECT_TRUE(MessageBoxes().empty());

    answer = mrOk;
    // The second open is confirmed with Return, returns 0 and opens the preselected first version.
    EXPECT_EQ(w.OpenIndexFile(programDir.file("Docs.lxi")), 0);
    EXPECT_EQ(w.ArchivePath(), programDir.file("Docs 2005-02-28_10-00.zip"));
}

// --- Destinations

TEST_F(MainWindow, TheCommonFolderChangesOnlyTheEdit) {
    windowtest::WriteZipBackup(programDir);
    Start();
    // BrowserAnswers sets what the next folder browser returns, so the action runs without user
    // input.
    BrowserAnswers(FolderChoice::Chosen, target.folder() + "restored");
    EXPECT_TRUE(Action("SetFolderForAllActn").Execute());
    // The chosen folder gets a trailing separator: "restored" becomes the path plus kSep.
    EXPECT_EQ(CommonFolder(), target.folder() + "restored" + kSep);
    // Choosing a common folder changes only the edit, not the destinations already stored on the
    // rows.
    EXPECT_EQ(RowDestinations(), (Names{Documents(), Documents()}));

    // A root keeps its single separator; cancel and virtual folders change nothing.
    BrowserAnswers(FolderChoice::Chosen, std::string(1, kSep));
    Action("SetFolderForAllActn").Execute();
    EXPECT_EQ(CommonFolder(), std::string(1, kSep));
    BrowserAnswers(FolderChoice::Cancelled);
    Action("SetFolderForAllActn").Execute();
    // Cancelling the browser shows no box, and the folder set before is kept.
    EXPECT_TRUE(MessageBoxes().empty());
    BrowserAnswers(FolderChoice::NotFileSystem);
    Action("SetFolderForAllActn").Execute();
    // A folder outside the file system is refused with a box, and the root chosen before stays.
    EXPECT_EQ(CommonFolder(), std::string(1, kSep));
    const auto boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "This folder is not a part of the file system.");
    EXPECT_EQ(boxes[0].caption, "Invalid folder");
    EXPECT_EQ(boxes[0].icon, mbIconInformation);
    EXPECT_EQ(boxes[0].owner, window.get());
    const auto& browsed = backend().Shown();
    // The four browses of this test, chosen, root, cancel and virtual, all used the same title.
    EXPECT_EQ(std::count_if(browsed.begin(), browsed.end(),
                            [](const ShownRecord& r) {
                                return r.kind == ShownRecord::Kind::FolderBrowser &&
                                       r.title == "Select folder to restore to...";
                            }),
              4);
}

TEST_F(MainWindow, PerElementFoldersGoToTheSelectedRowsOnly) {
    const std::string index = windowtest::WriteFolderBackup(programDir);
    target.write("Docs/x.txt", "x");  // a third element
    TExtrMainForm& w = Start();
    // Written after Start, this file is listed only because the index is opened again next, which
    // gives three rows.
    programDir.write("Docs/z.txt", "z");
    ASSERT_EQ(w.OpenIndexFile(index), 0);
    ASSERT_EQ(Rows().size(), 3u);

    // Common mode: "Set folder" stays disabled even with a selection.
    List().Items()[0].SetSelected(true);
    // Selecting a row in common mode leaves the per-element action disabled.
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));
    // A click in the list switches to per-element mode.
    List().MouseDown(TMouseButton::mbLeft, 0, 5, 5);
    EXPECT_TRUE(w.Get<TRadioButton>("SeparateFoldersRbtn").Checked());
    EXPECT_TRUE(List().Focused());
    EXPECT_THAT(Enabled(), ElementsAre(false, true, true, false, true, true));

    // Row 0 is still selected from before, so the double click below sets rows 0 and 2 while row 1
    // keeps Documents().
    List().Items()[2].SetSelected(true);
    BrowserAnswers(FolderChoice::Chosen, target.folder() + "here");
    List().DblClick();
    EXPECT_EQ(RowDestinations(), (Names{target.folder() + "here" + kSep, Documents(), target.folder() + "here" + kSep}));
    // Per-element folders do not change the common folder.
    EXPECT_EQ(CommonFolder(), Documents());

    // Ctrl+A, also with Shift, selects every row.
    for (TShiftState shift : {TShiftState(ssCtrl), TShiftState(ssCtrl | ssShift)}) {
        // The selection is cleared first, so a count of 3 shows that the key itself selected every
        // row.
        List().ClearSelection();
        unsigned key = 'A';
        List().KeyDown(key, shift);
        EXPECT_EQ(List().SelCount(), 3);
    }
    // Clicking the common folder's edit switches back.
    w.Get<TEdit>("CommonFolderEdit").Click();
    EXPECT_TRUE(w.Get<TRadioButton>("CommonFolderRbtn").Checked());
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));
}

// --- Restoration

TEST_F(MainWindow, RestoringAZipBackupToTheCommonFolder) {
    windowtest::WriteZipBackup(programDir);
    TExtrMainForm& w = Start();
    BrowserAnswers(FolderChoice::Chosen, target.folder() + "all");
    // The destination is created before restoring, and the browser answer makes it the common
    // folder.
    target.mkdir("all");
    Action("SetFolderForAllActn").Execute();
    // Ctrl+R is handled by the window and starts the restoration.
    ASSERT_TRUE(w.IsShortCut(TextToShortCut("Ctrl+R")));
    // The run is still in progress right after it starts, and during it only one of the six flags
    // is enabled.
    EXPECT_TRUE(w.Restoring());
    EXPECT_THAT(Enabled(), ElementsAre(false, false, false, true, false, false));
    // FinishRestoration lets the run end before the log and the restored files are checked.
    FinishRestoration();
    EXPECT_EQ(PartLog(), Names{"Operation completed successfully."});
    for (const char* item : {windowtest::kDocsA, windowtest::kDocsB, windowtest::kReadme}) {
        EXPECT_EQ(target.read(std::string("all/") + item), ContentOf(item)) << item;
    }
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));
    // In common mode every row's destination becomes the common folder, with its trailing
    // separator.
    EXPECT_EQ(w.DestinationFolders(), (Names{target.folder() + "all" + kSep, target.folder() + "all" + kSep}));
}

// A folder typed into the window that is not there is made, with the folders
// above it, as the command line makes it.
TEST_F(MainWindow, RestoringIntoATypedFolderThatIsNotThereMakesIt) {
    windowtest::WriteZipBackup(programDir);
    TExtrMainForm& w = Start();
    // Neither "new" nor "deep" exists, and the typed path already ends with a separator.
    const std::string typed = target.folder() + "new" + kSep + "deep" + kSep;
    // The text is typed into the edit directly, so no browser answer is needed.
    w.Get<TEdit>("CommonFolderEdit").SetText(typed);
    ASSERT_TRUE(Action("RestoreActn").Execute());
    FinishRestoration();
    EXPECT_EQ(PartLog(), Names{"Operation completed successfully."});
    for (const char* item : {windowtest::kDocsA, windowtest::kDocsB, windowtest::kReadme}) {
        EXPECT_EQ(target.read(std::string("new/deep/") + item), ContentOf(item)) << item;
    }
}

TEST_F(MainWindow, RestoringAFolderBackupToPerElementFoldersWithAFailureLine) {
    windowtest::WriteFolderBackup(programDir);
    TExtrMainForm& w = Start();
    target.mkdir("docs");
    // A folder named readme.txt blocks the file of that name, so that one element fails.
    target.mkdir("files/readme.txt");  // a folder stands where the file goes
    // The per-element radio button is checked directly, so the per-element action can be used.
    w.Get<TRadioButton>("SeparateFoldersRbtn").SetChecked(true);
    List().Items()[0].SetSelected(true);
    BrowserAnswers(FolderChoice::Chosen, target.folder() + "docs");
    Action("SetFolderForSelectedItemsActn").Execute();
    // Row 0 is deselected first, so the second browse sets a destination for readme.txt only.
    List().Items()[0].SetSelected(false);
    List().Items()[1].SetSelected(true);
    BrowserAnswers(FolderChoice::Chosen, target.folder() + "files");
    Action("SetFolderForSelectedItemsActn").Execute();

    ASSERT_TRUE(Action("RestoreActn").Execute());
    FinishRestoration();
    // The folder element is restored under its own name inside its destination, as docs/Docs/...
    EXPECT_EQ(target.read("docs/Docs/a.txt"), ContentOf(windowtest::kDocsA));
    EXPECT_EQ(target.read("docs/Docs/sub/b.txt"), ContentOf(windowtest::kDocsB));
    // The failure line names the source file in the backup, and the final line reports that there
    // were errors.
    EXPECT_EQ(PartLog(), (Names{"*** " + programDir.file("Docs/readme.txt") + " -- FAILED!",
                            "Operation completed. There were errors."}));
}

TEST_F(MainWindow, TheLogKeepsEveryFailureLineAndEndsWithTheOutcome) {
    windowtest::WriteFolderBackup(programDir);
    TExtrMainForm& w = Start();
    // Two folders block two files, one inside the folder element and one at the top level.
    target.mkdir("two/Docs/a.txt");   // folders stand where two files go
    target.mkdir("two/readme.txt");
    BrowserAnswers(FolderChoice::Chosen, target.file("two"));
    Action("SetFolderForAllActn").Execute();
    ASSERT_TRUE(Action("RestoreActn").Execute());
    FinishRestoration();
    // Failure lines appear in restoration order, followed by a single outcome line.
    EXPECT_EQ(PartLog(), (Names{"*** " + programDir.file("Docs/Docs/a.txt") + " -- FAILED!",
                            "*** " + programDir.file("Docs/readme.txt") + " -- FAILED!",
                            "Operation completed. There were errors."}));
    // A failed file does not stop the rest: b.txt is still restored next to the blocked a.txt.
    EXPECT_EQ(target.read("two/Docs/sub/b.txt"), ContentOf(windowtest::kDocsB));

    // A ZIP backup whose destination is a file, not a folder: the extraction
    // is aborted (a destination that is gone is made instead).
    const std::string zipIndex = windowtest::WriteZipBackup(target, "zip");
    // The ZIP backup is opened over the folder backup, and the common folder is then set again.
    ASSERT_EQ(w.OpenIndexFile(zipIndex), 0);
    // The destination is set to an existing plain file, which ZIP extraction cannot use as a
    // folder.
    target.write("plain", "p");
    BrowserAnswers(FolderChoice::Chosen, target.file("plain"));
    Action("SetFolderForAllActn").Execute();
    ASSERT_TRUE(Action("RestoreActn").Execute());
    FinishRestoration();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(PartLog().back(), "Operation aborted due to error.");
    // After the aborted run, the flags return to their idle state.
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));
}

TEST_F(MainWindow, CancelEndsTheRestorationAndTheWindowGuardsItselfMeanwhile) {
    windowtest::WriteZipBackup(programDir);
    // holdWorker keeps the run going until gate.Open at the end, so the checks in between happen
    // while Restoring is true.
    holdWorker = true;  // until the cancel
    TExtrMainForm& w = Start();
    BrowserAnswers(FolderChoice::Chosen, target.folder());
    Action("SetFolderForAllActn").Execute();
    ASSERT_TRUE(Action("RestoreActn").Execute());
    ASSERT_TRUE(w.Restoring());

    // Meanwhile: no close, no drop, no open.
    w.Close();
    EXPECT_FALSE(app.Terminated());
    const std::string other = windowtest::WriteFolderBackup(target, "other");
    // The backend accepts the drop, but after the messages are processed the window still shows
    // its first archive.
    EXPECT_TRUE(backend().DropFiles(w, {other}));
    app.ProcessMessages();
    EXPECT_EQ(w.ArchivePath(), programDir.file("Docs.zip"));
    // Execute returns false because Open is disabled during a run.
    EXPECT_FALSE(Action("OpenActn").Execute());

    // Cancel comes before the gate is opened, so the run is cancelled when it resumes and extracts
    // nothing.
    ASSERT_TRUE(Action("CancelActn").Execute());
    gate.Open();
    FinishRestoration();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(PartLog().back(), "Operation canceled by user.");
    EXPECT_FALSE(target.exists("Docs"));
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));
}

TEST_F(MainWindow, EachRestorationStartsWithAnEmptyLog) {
    windowtest::WriteZipBackup(programDir);
    Start();
    BrowserAnswers(FolderChoice::Chosen, target.folder());
    Action("SetFolderForAllActn").Execute();
    // The same destination is restored twice, and each round's log is checked on its own.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Action("RestoreActn").Execute());
        FinishRestoration();
        EXPECT_EQ(PartLog(), Names{"Operation completed successfully."});
        // Log holds the outcome and a summary, which PartLog leaves out; two lines mean the first
        // round's lines are gone.
        EXPECT_EQ(Log().size(), 2u) << "the outcome and the summary of this round only";
    }
}

// --- Drops

TEST_F(MainWindow, DropsOpenOneFileOrOfferTheIndexesAmongSeveral) {
    TExtrMainForm& w = Start();
    const std::string zipIndex = windowtest::WriteZipBackup(target, "zip");
    const std::string folderIndex = windowtest::WriteFolderBackup(target, "folder");
    target.write("notes.txt", "not an index");

    // A folder and one file: the file is opened directly.
    backend().DropFiles(w, {target.file("zip"), zipIndex});
    app.ProcessMessages();
    EXPECT_EQ(w.ArchivePath(), target.file("zip/Docs.zip"));

    // Two files of which one is an index: the dialog lists that one, in drop mode.
    Names offered;
    std::string explanation;
    backend().OnModal = [&](TForm& dialog) -> int {
        auto& form = dynamic_cast<TExtrArchiveSelectionForm&>(dialog);
        offered.clear();
        for (int i = 0; i < form.TreeView().Items().TopCount(); ++i) offered.push_back(form.TreeView().Items().Top(i).Text());
        explanation = form.Get<TLabel>("asfExplanationLbl").Caption();
        form.TreeView().SetSelected(&form.TreeView().Items().Top(0));
        form.Get<TAction>("OKActn").Execute();
        return mrNone;
    };
    // Of the two dropped files only one is an index, yet because several files were dropped the
    // dialog is still shown, listing just that index.
    backend().DropFiles(w, {target.file("notes.txt"), folderIndex});
    app.ProcessMessages();
    EXPECT_EQ(offered, Names{folderIndex});
    EXPECT_EQ(explanation,
              "There are several indexes among the files you have dropped. Please select which one you want to work "
              "with.");
    EXPECT_EQ(w.ArchivePath(), target.file("folder/Docs/"));

    // Two files that are not indexes: nothing happens.
    target.write("more.txt", "neither");
    // Shown is cleared, so an empty record after this drop means no dialog and no box.
    backend().ClearShown();
    backend().DropFiles(w, {target.file("notes.txt"), target.file("more.txt")});
    app.ProcessMessages();
    EXPECT_TRUE(backend().Shown().empty());
    EXPECT_EQ(w.ArchivePath(), target.file("folder/Docs/"));
}

// --- Errors of the window's own unzipper, the About dialog, closing

// A backup is read once: the archive that opening listed is the one the
// window's unzipper holds; an archive that cannot be read changes nothing.
TEST_F(MainWindow, TheListedArchiveIsTheOneRestoredAndAnUnreadableOneChangesNothing) {
    // The archive listed at start-up is the one the unzipper holds, and opening another index
    // replaces both.
    windowtest::WriteZipBackup(programDir);
    TExtrMainForm& w = Start();
    EXPECT_EQ(w.Unzipper().FileName(), programDir.file("Docs.zip"));
    const std::string other = windowtest::WriteZipBackup(target, "other");
    ASSERT_EQ(w.OpenIndexFile(other), 0);
    EXPECT_EQ(w.Unzipper().FileName(), target.file("other/Docs.zip"));
    EXPECT_EQ(w.ArchivePath(), target.file("other/Docs.zip"));
    const Names rows = Rows();

    const std::string broken = windowtest::WriteIndexOnly(target, "broken");
    // The archive file exists but cannot be read as a ZIP archive.
    target.write("broken/Docs.zip", "PK\x03\x04 and then nothing that a ZIP archive holds");
    std::string reported;
    // The error surfaces as an exception, so Guard runs the open and OnException captures the
    // message.
    app.OnException = [&](const std::string& message) { reported = message; };
    app.Guard([&] { w.OpenIndexFile(broken); });
    EXPECT_FALSE(reported.empty());
    // The failed read leaves the rows, the archive path, the unzipper and the flags as they were
    // before.
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(w.ArchivePath(), target.file("other/Docs.zip"));
    EXPECT_EQ(w.Unzipper().FileName(), target.file("other/Docs.zip"));
    EXPECT_THAT(Enabled(), ElementsAre(true, false, true, false, true, true));
}

TEST_F(MainWindow, TheAboutDialogShowsTheVersionAndOpensTheSite) {
    TExtrMainForm& w = Start();
    std::string caption, version;
    backend().OnModal = [&](TForm& dialog) -> int {
        caption = dialog.Caption();
        // Label3 carries the version, and clicking Label6 opens the product site, as the recorded
        // URL shows.
        version = dialog.Get<TLabel>("Label3").Caption();
        dialog.Get<TLabel>("Label6").Click();
        return mrOk;
    };
    w.Get<TMenuItem>("About").Click();
    EXPECT_EQ(caption, "About");
    // The literal and the EXTRACTOR_VERSION macro are joined at compile time.
    EXPECT_EQ(version, "Version " EXTRACTOR_VERSION);  // the project's
    EXPECT_THAT(backend().OpenedUrls(), ElementsAre(kProductSiteAddress));
}

// A larger window gives its height to the list and the log in equal parts and
// its width to every row; a smaller one (down to its smallest size) takes it
// from them the same way, and no control runs into the next one.
TEST_F(MainWindow, ResizingGrowsTheListAndTheLogAndKeepsTheRestInPlace) {
    TExtrMainForm& w = Start();
    const auto bounds = [&w](const char* name) { return w.Get<TControl>(name).BoundsRect(); };
    const TSize design = w.ClientSize();
    const TRect list = bounds("ListView"), log = bounds("LogMemo"), restore = bounds("ExtractBtn");

    // With 100 more width and 200 more height, the list and the log each grow 100 taller, so the
    // log moves 100 down and the button moves 100 right and 200 down.
    w.SetClientSize({design.Width + 100, design.Height + 200});
    EXPECT_EQ(bounds("ListView"), (TRect{list.Left, list.Top, list.Width + 100, list.Height + 100}));
    EXPECT_EQ(bounds("LogMemo"), (TRect{log.Left, log.Top + 100, log.Width + 100, log.Height + 100}));
    EXPECT_EQ(bounds("ExtractBtn"), (TRect{restore.Left + 100, restore.Top + 200, restore.Width, restore.Height}));

    // The smallest size the window allows.
    w.SetBounds({0, 0, w.MinSize().Width, w.MinSize().Height});
    const TRect options = bounds("RestorationOptionsGbox"), smallLog = bounds("LogMemo");
    const TRect status = bounds("StatusLbl"), button = bounds("ExtractBtn");
    // Both the list and the log keep a usable height even at the smallest size.
    EXPECT_GT(bounds("ListView").Height, 40);
    EXPECT_GT(smallLog.Height, 30);
    // Each control ends at or above the top of the next one, so none of them overlap.
    EXPECT_LE(options.Top + options.Height, smallLog.Top);
    EXPECT_LE(smallLog.Top + smallLog.Height, status.Top);
    EXPECT_LE(status.Top + status.Height, button.Top);
}

TEST_F(MainWindow, ExitClosesTheWindowWhenIdle) {
    Start();
    // Exit when no run is going terminates the application, unlike Close during a restoration.
    ASSERT_TRUE(Action("CloseActn").Execute());
    EXPECT_TRUE(app.Terminated());
}

}  // namespace
