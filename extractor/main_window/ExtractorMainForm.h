// The main window: opens a backup index (start-up search, File > Open, or a
// drop), lists the backup's elements with a destination each, and runs the
// restoration through the core's session, showing its log.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive_location/dialogs/ExtractorArchiveSelectionForm.h"
#include "archive_location/dialogs/ExtractorAVSelectionForm.h"
#include "localisation/WindowLangResSettings.h"
#include "main_window/NewerFilesQuestion.h"
#include "main_window/RestoreMessages.h"
#include "main_window/choose_files/BackupTree.h"
#include "restoration/listing/OpenIndex.h"
#include "restoration/session/RestoreSession.h"
#include "restoration/zip/TUnZipper.h"
#include "ui/Toolkit.h"

class TUnZipper;
class TExtrChooseFilesForm;

const ui::FormDesign& MainFormDesign();

class TExtrMainForm : public ui::TForm {
public:
    // What the window takes from where the program runs: the folder searched
    // for index files at start-up (ending with the separator) and the name of
    // the language file.
    struct Environment {
        std::string programFolder;
        std::string languageFileName;
        // How the restoration's worker thread is started (tests hold it).
        WorkerStarter startWorker = StartWorkerThread;
        // The clock of the rate, the time left and the time taken.
        std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
        // Told how long "Choose files" took to open, to open a folder and to
        // show a search (what, seconds); for benchmarks.
        std::function<void(const char* what, double seconds)> timings{};
    };
    // The timer that shows a run's progress, and how often it does.
    static constexpr unsigned kProgressTimer = 1;
    static constexpr unsigned kProgressInterval = 250;
    // The running program's folder and "<title>.lng".
    static Environment ProgramEnvironment();

    // Builds the window, its state and its dialogs, and runs the start-up
    // search; every box and dialog of that search is shown before the window.
    explicit TExtrMainForm(ui::Application& app, Environment environment = ProgramEnvironment());
    ~TExtrMainForm() override;

    // Opening an index: 0 on success and for a cancelled choice of a version,
    // otherwise the reader's code or one of kOpenIndexMissing..kOpenNoUnzipper.
    // The window changes only on success: then the window's Unzipper holds
    // the archive that was listed.
    std::int32_t OpenIndexFile(const std::string& indexPath);
    // The message box of a result code of OpenIndexFile; nothing for a code
    // without one.
    void ShowOpenError(std::int32_t code, const std::string& indexPath);
    // "" for nothing to open, "/" when the user cancelled, else the chosen path.
    std::string ChooseIndexFile(const std::vector<std::string>& candidates, TIndexChoiceMode mode);
    // The version dialog over the versions found: indexFolder + the chosen
    // location, or "/".
    std::string FindArchiveVersion(const std::string& indexFolder, const std::vector<ArchiveVersion>& versions);
    // The shell's folder browser; true with the folder (ending with the
    // separator) when one with a file-system path was chosen.
    bool BrowseForFolder(std::string& folder);

    // Message n of the window's list, translated.
    std::string Message(int number) const;
    localisation::WindowLangRes LangRes() const;

    // The window's state.
    const std::vector<std::string>& ElementNames() const { return elementNames_; }
    const std::vector<std::string>& DestinationFolders() const { return destinationFolders_; }
    const std::string& ArchivePath() const { return archivePath_; }
    bool Restoring() const { return session_ && session_->Restoring(); }
    bool Verifying() const { return session_ && session_->Verifying(); }
    // Whether the opened archive was read from its local headers.
    bool Recovered() const { return recovered_; }
    TUnZipper& Unzipper() const;
    TExtrArchiveSelectionForm* ArchiveSelectionForm() const { return archiveSelectionForm_; }
    TExtrArchiveVariantSelectionForm* ArchiveVariantSelectionForm() const { return archiveVariantSelectionForm_; }
    // The backup's tree of "Choose files" with what is chosen; null until the
    // dialog first opens for the backup in hand.
    const BackupTree* ChoiceTree() const { return tree_.get(); }
    TExtrChooseFilesForm* ChooseFilesForm() const { return chooseFilesForm_; }

private:
    // The components the handlers use, found by name once, right after the
    // design is built.
    struct Controls {
        ui::TListView* listView = nullptr;
        ui::TRadioButton* commonFolderRbtn = nullptr;
        ui::TEdit* commonFolderEdit = nullptr;
        ui::TRadioButton* separateFoldersRbtn = nullptr;
        ui::TCheckBox* clearFoldersChkbx = nullptr;
        ui::TMemo* logMemo = nullptr;
        ui::TProgressBar* progressBar = nullptr;
        ui::TLabel* statusLbl = nullptr;
        ui::TOpenDialog* saveLogDialog = nullptr;
        ui::TMenuItem* aboutItem = nullptr;
        ui::TOpenDialog* openDialog = nullptr;
        ui::TImageList* listViewImageList = nullptr;
        ui::TAction* setFolderForAllActn = nullptr;
        ui::TAction* setFolderForSelectedItemsActn = nullptr;
        ui::TAction* restoreActn = nullptr;
        ui::TAction* cancelActn = nullptr;
        ui::TAction* closeActn = nullptr;
        ui::TAction* openActn = nullptr;
        ui::TAction* verifyActn = nullptr;
        ui::TAction* compareActn = nullptr;
        ui::TAction* saveLogActn = nullptr;
        ui::TAction* chooseFilesActn = nullptr;
        localisation::WindowLangRes langRes;
    };
    Controls FindControls() const;

    void BindHandlers();
    void FormCreate();
    void FormDestroy();
    void StartUpSearch();
    void ShowArchive(const ArchiveListing& listing);
    void ShowLog();
    // A run: its start (the common part of Restore and Verify), its progress
    // shown on the timer, its end.
    void StartRun(WorkKind kind);
    void ShowProgress();
    void ShowEnd();
    std::vector<std::string> WrittenFolders() const;
    std::vector<bool> CheckedRows() const;
    void ShowBox(const std::string& text, const std::string& caption, unsigned icon, bool owned);

    // Actions and events.
    void SetFolderForAllActnExecute();
    void SetFolderForSelectedItemsActnExecute();
    void RestoreActnExecute();
    void TakeDestinations();
    void CancelActnExecute();
    void OpenActnExecute();
    void VerifyActnExecute() { StartRun(WorkKind::Verify); }
    // File > Compare with destination (ExtractorMainFormCompare.cpp): the
    // targets Restore would write against the backup; the end in the log.
    void CompareActnExecute();
    void ShowComparisonEnd();
    void SaveLogActnExecute();
    void AboutClick();
    void ListViewKeyDown(unsigned& key, ui::TShiftState shift);
    void ListViewDblClick();
    // "Choose files" (ExtractorMainFormChoose.cpp).
    void BindChooseFiles();
    void ChooseFilesActnExecute();
    bool MakeChoiceTree();
    void ListViewItemChecked(ui::TListItem& row);
    void ShowChoice();
    void ForgetChoice();
    void ShareColumnWidths();
    std::optional<BackupTree::Node> RootOfRow(int row) const;
    // The selection a run takes (null: whole elements), and the summary of a
    // restoration of one.
    const ItemSelection* RunSelection();
    std::string RestorationSummary(const WorkProgress& progress) const;
    void WMDropFiles(ui::TMessage& message);
    void WMRestoreReport(ui::TMessage& message);
    // The question before a restoration that would replace newer files
    // (ExtractorMainFormQuestion.cpp), on the window's thread.
    std::optional<ExistingFiles> AskAboutNewerFiles(const NewerFilesFound& found);

    Environment environment_;
    Controls controls_;
    std::vector<std::string> elementNames_;
    std::vector<std::string> destinationFolders_;
    std::string archivePath_;
    // The opened backup's archive as the engine opened it (closed for a folder
    // backup); the runs read it, so it outlives every worker (see session_).
    std::unique_ptr<TUnZipper> archive_ = std::make_unique<TUnZipper>();
    bool recovered_ = false;
    // Which elements the running restoration takes; empty: all of them.
    std::vector<bool> chosen_;
    // Lines shown below the log once a run has ended: the verdict of a check
    // takes the outcome's place, the details follow.
    std::string verdict_;
    std::vector<std::string> details_;
    std::chrono::steady_clock::time_point runStart_{};
    std::chrono::steady_clock::time_point progressShown_{};
    bool lastRunVerify_ = false;
    WorkKind lastRunKind_ = WorkKind::Restore;
    DestinationCompared compared_;
    // The worker's reports in the order sent; each posted message takes the
    // report at the head, so the names travel with their own messages.
    WindowReportQueue reports_;
    NewerFilesQuestion newerFiles_;
    class TExtrNewerFilesForm* newerFilesForm_ = nullptr;
    // StopEvent, CancelRequested, Job, WorkerThread and the log's lines.
    std::unique_ptr<RestoreSession> session_;
    TExtrArchiveSelectionForm* archiveSelectionForm_ = nullptr;
    TExtrArchiveVariantSelectionForm* archiveVariantSelectionForm_ = nullptr;
    TExtrChooseFilesForm* chooseFilesForm_ = nullptr;
    std::unique_ptr<BackupTree> tree_;
    // What the last run took of the tree; empty: whole elements.
    ItemSelection selection_;
};
