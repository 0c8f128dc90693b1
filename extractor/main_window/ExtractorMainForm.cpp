/*
 * Implements how the main window opens a backup index, lists its elements with their destinations,
 * and wires its actions and window messages. Construction builds the design, finds the components,
 * binds the handlers, and creates the RestoreSession and the translation; FormCreate then makes
 * the two selection dialogs and runs the start-up search. The start-up scan, Open and a drop all
 * go through ChooseIndexFile, where "" means nothing to open and "/" means cancelled, and then
 * through OpenIndexFile, whose non-zero code ShowOpenError turns into a box. While a run is going,
 * Restoring() disables every action given a rule here except Cancel, refuses drops and vetoes
 * closing.
 */
#include "main_window/ExtractorMainForm.h"
#include "main_window/NewerFilesForm.h"

#include <exception>

#include "archive_location/IndexFileScan.h"
#include "localisation/Langroutines.h"
#include "localisation/messages/MessageLists.h"
#include "localisation/WindowLangResDesign.h"
#include "main_window/Extractorcommonfunctions.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/ProgramPath.h"
#include "restoration/zip/TUnZipper.h"

using namespace ui;
using namespace localisation;

namespace {

// The start-up search looks this many folder levels below the program's folder.
constexpr int kStartUpSearchDepth = 1;
// A chosen folder this long gets no separator appended.
constexpr std::size_t kLongestFolderForSeparator = 4094;

}  // namespace

TExtrMainForm::Environment TExtrMainForm::ProgramEnvironment() {
    return {platform::ProgramFolder(), LanguageFileName()};
}

// Order matters here. FindControls needs the components that Build made, BindHandlers dereferences
// controls_, and the session's message callback reads the language resource found there. The
// report queue and the newer-files question only post messages, whose handlers BindHandlers
// installs.
TExtrMainForm::TExtrMainForm(Application& app, Environment environment)
    : TForm(app, nullptr, "ExtrMainForm", "TExtrMainForm"),
      environment_(std::move(environment)),
      reports_([this](unsigned message) { Post(message); }),
      newerFiles_([this] { Post(WM_NEWER_FILES_QUESTION); },
                  [this](const NewerFilesFound& found) { return AskAboutNewerFiles(found); }) {
    Build(MainFormDesign());
    controls_ = FindControls();
    BindHandlers();
    session_ = std::make_unique<RestoreSession>([this](int number) { return Message(number); },
                                                environment_.startWorker);
    SetAcceptFiles(true);
    const WindowLangRes langRes = LangRes();
    // Preparing with the built-in list comes before activating the language file, whose texts may
    // replace it.
    PrepareLangRes(kMainFormLangRes, langRes, MainWindowMessages());
    ActivateLangRes(kMainFormLangRes, langRes, environment_.languageFileName);
    FormCreate();
}

TExtrMainForm::~TExtrMainForm() {
    FormDestroy();
    // A worker still running reads the lists and the unzipper: end it first,
    // and never leave it waiting for an answer.
    newerFiles_.Withdraw();
    session_.reset();
    DestroyComponents();
}

// Each Get finds a component by the name it has in MainFormDesign, so renaming a component there
// means renaming it here too.
TExtrMainForm::Controls TExtrMainForm::FindControls() const {
    return {
        .listView = &Get<TListView>("ListView"),
        .commonFolderRbtn = &Get<TRadioButton>("CommonFolderRbtn"),
        .commonFolderEdit = &Get<TEdit>("CommonFolderEdit"),
        .separateFoldersRbtn = &Get<TRadioButton>("SeparateFoldersRbtn"),
        .clearFoldersChkbx = &Get<TCheckBox>("ClearFoldersChkbx"),
        .logMemo = &Get<TMemo>("LogMemo"),
        .progressBar = &Get<TProgressBar>("ProgressBar"),
        .statusLbl = &Get<TLabel>("StatusLbl"),
        .saveLogDialog = &Get<TOpenDialog>("SaveLogDialog"),
        .aboutItem = &Get<TMenuItem>("About"),
        .openDialog = &Get<TOpenDialog>("OpenDialog"),
        .listViewImageList = &Get<TImageList>("ListViewImageList"),
        .setFolderForAllActn = &Get<TAction>("SetFolderForAllActn"),
        .setFolderForSelectedItemsActn = &Get<TAction>("SetFolderForSelectedItemsActn"),
        .restoreActn = &Get<TAction>("RestoreActn"),
        .cancelActn = &Get<TAction>("CancelActn"),
        .closeActn = &Get<TAction>("CloseActn"),
        .openActn = &Get<TAction>("OpenActn"),
        .verifyActn = &Get<TAction>("VerifyActn"),
        .compareActn = &Get<TAction>("CompareActn"),
        .saveLogActn = &Get<TAction>("SaveLogActn"),
        .chooseFilesActn = &Get<TAction>("ChooseFilesActn"),
        .langRes = FindLangRes(*this),
    };
}

void TExtrMainForm::BindHandlers() {
    auto& list = *controls_.listView;
    auto& common = *controls_.commonFolderRbtn;
    auto& separate = *controls_.separateFoldersRbtn;
    // rule ties an action's enabled state to a predicate that is evaluated again on each OnUpdate,
    // and ties its execution to a handler. The predicates hold references to the components.
    auto rule = [](TAction& action, std::function<bool()> enabled, std::function<void()> execute) {
        action.OnUpdate = [enabled = std::move(enabled)](TAction& a) { a.SetEnabled(enabled()); };
        action.OnExecute = [execute = std::move(execute)](TAction&) { execute(); };
    };
    // Every action but Cancel is off while Restoring(), and Cancel is on only then. Restore and
    // Compare also need at least one checked row, and each folder action needs its own radio
    // button checked.
    rule(*controls_.setFolderForAllActn,
         [&list, &common, this] { return list.Items().Count() > 0 && common.Checked() && !Restoring(); },
         [this] { SetFolderForAllActnExecute(); });
    rule(*controls_.setFolderForSelectedItemsActn,
         [&list, &separate, this] { return list.SelCount() > 0 && separate.Checked() && !Restoring(); },
         [this] { SetFolderForSelectedItemsActnExecute(); });
    rule(*controls_.restoreActn,
         [&list, this] { return list.Items().Count() > 0 && list.CheckedCount() > 0 && !Restoring(); },
         [this] { RestoreActnExecute(); });
    rule(*controls_.verifyActn, [&list, this] { return list.Items().Count() > 0 && !Restoring(); },
         [this] { VerifyActnExecute(); });
    rule(*controls_.compareActn, [&list, this] { return list.Items().Count() > 0 && list.CheckedCount() > 0 && !Restoring(); },
         [this] { CompareActnExecute(); });
    rule(*controls_.saveLogActn, [this] { return controls_.logMemo->Lines().Count() > 0 && !Restoring(); },
         [this] { SaveLogActnExecute(); });
    rule(*controls_.cancelActn, [this] { return Restoring(); }, [this] { CancelActnExecute(); });
    rule(*controls_.closeActn, [this] { return !Restoring(); }, [this] { Close(); });
    rule(*controls_.openActn, [this] { return !Restoring(); }, [this] { OpenActnExecute(); });
    BindChooseFiles();

    // Clicking the common-folder edit switches to the common mode, and a mouse press in the list
    // switches to the separate mode, so the folder action that fits what the user touched becomes
    // the enabled one.
    controls_.commonFolderEdit->OnClick = [&common] { common.SetChecked(true); };
    separate.OnClick = [&list] { list.SetFocus(); };
    list.OnMouseDown = [&separate](TMouseButton, TShiftState, int, int) {
        if (!separate.Checked()) separate.SetChecked(true);
    };
    list.OnKeyDown = [this](unsigned& key, TShiftState shift) { ListViewKeyDown(key, shift); };
    list.OnDblClick = [this] { ListViewDblClick(); };
    controls_.aboutItem->OnClick = [this] { AboutClick(); };
    OnCloseQuery = [this] { return !Restoring(); };

    SetMessageHandler(msg::DropFiles, [this](TMessage& m) { WMDropFiles(m); });
    // All three worker reports share one handler; reports_ keeps them in the order they were sent.
    for (unsigned report : {WM_RESTORE_FINISHED, WM_RESTORE_PROGRESS, WM_RESTORE_ITEM_FAILED}) {
        SetMessageHandler(report, [this](TMessage& m) { WMRestoreReport(m); });
    }
    SetMessageHandler(WM_NEWER_FILES_QUESTION, [this](TMessage&) { newerFiles_.ShowWaiting(); });
    // Only the progress timer, and only during a run, refreshes the log and the progress. Other
    // timer ids, and ticks that arrive after the run has ended, are ignored.
    SetMessageHandler(msg::Timer, [this](TMessage& m) {
        if (m.WParam != kProgressTimer || !Restoring()) return;
        ShowLog();
        ShowProgress();
    });
}

// --- Creation and destruction

void TExtrMainForm::FormCreate() {
    // If either dialog cannot be made, creation stops here: the image list is not assigned and the
    // start-up search is skipped. A failed second dialog also deletes the first, so the two exist
    // together or not at all.
    if (!archiveSelectionForm_) {
        try {
            archiveSelectionForm_ = new TExtrArchiveSelectionForm(App(), this, environment_.languageFileName);
        } catch (const std::exception&) {
            return;
        }
    }
    if (!archiveVariantSelectionForm_) {
        try {
            archiveVariantSelectionForm_ =
                new TExtrArchiveVariantSelectionForm(App(), this, environment_.languageFileName);
        } catch (const std::exception&) {
            delete archiveSelectionForm_;
            archiveSelectionForm_ = nullptr;
            return;
        }
    }
    AssignSystemImageList(*controls_.listViewImageList);
    App().Guard([this] { StartUpSearch(); });
}

void TExtrMainForm::FormDestroy() {
    delete archiveSelectionForm_;
    archiveSelectionForm_ = nullptr;
    delete archiveVariantSelectionForm_;
    archiveVariantSelectionForm_ = nullptr;
    delete newerFilesForm_;
    newerFilesForm_ = nullptr;
}

// Scans kStartUpSearchDepth levels below the program folder. No candidates, or a tree that cannot
// be filled, gives "" and the no-index box; "/" means cancelled and shows nothing. With exactly
// one candidate, it is opened without any dialog.
void TExtrMainForm::StartUpSearch() {
    std::vector<std::string> candidates;
    ScanForIndexFiles(environment_.programFolder, candidates, kStartUpSearchDepth, 0);
    const std::string chosen = ChooseIndexFile(candidates, TIndexChoiceMode::Scan);
    if (chosen.empty()) {
        ShowBox(Message(kMsgNoIndexFilesFound), Message(kMsgNoArchiveIndexes), mbIconInformation, true);
    } else if (chosen != "/") {
        if (const std::int32_t code = OpenIndexFile(chosen); code != 0) ShowOpenError(code, chosen);
    }
}

// --- Texts and boxes

std::string TExtrMainForm::Message(int number) const { return GetLangMessage(LangRes().messages, number); }

WindowLangRes TExtrMainForm::LangRes() const { return controls_.langRes; }

TUnZipper& TExtrMainForm::Unzipper() const { return *archive_; }

void TExtrMainForm::ShowBox(const std::string& text, const std::string& caption, unsigned icon, bool owned) {
    App().ShowMessageBox(owned ? this : nullptr, text, caption, mbOk | icon);
}

// The path is filled into both the text and the caption. The icon and the owner come from the
// table entry, so a code shows the same box from every caller.
void TExtrMainForm::ShowOpenError(std::int32_t code, const std::string& indexPath) {
    const OpenErrorMessage* box = FindOpenErrorMessage(code);
    if (!box) return;
    ShowBox(FillPath(Message(box->text), indexPath), FillPath(Message(box->caption), indexPath),
            box->icon == MessageIcon::Warning ? mbIconWarning : mbIconInformation, box->owner == MessageOwner::Window);
}

// --- Opening an index

std::int32_t TExtrMainForm::OpenIndexFile(const std::string& indexPath) {
    // The reader calls back to pick an archive version; FindArchiveVersion answers "/" when the
    // variant dialog does not exist.
    OpenResult result = ::OpenIndexFile(indexPath, [this](const LocatedArchive& located) {
        return FindArchiveVersion(located.indexFolder, located.versions);
    });
    if (!result.Opened()) return result.ResultCode();
    // The engine's archive as the opening left it; a folder backup has none.
    archive_ = result.backup.archive ? std::move(result.backup.archive) : std::make_unique<TUnZipper>();
    ShowArchive(result.backup.listing);
    return 0;
}

// Destination i belongs to element i, so the listing's two vectors are read by the same index.
// Every row starts checked; the previous backup's choice, log, verdict, details and progress are
// cleared, and the status line names only a recovered archive.
void TExtrMainForm::ShowArchive(const ArchiveListing& listing) {
    elementNames_ = listing.elementNames;
    destinationFolders_ = listing.destinationFolders;
    controls_.commonFolderEdit->SetText(listing.defaultDestination);
    auto& list = *controls_.listView;
    TListItems& rows = list.Items();
    rows.BeginUpdate();
    rows.Clear();
    archivePath_ = listing.archivePath;
    for (std::size_t i = 0; i < elementNames_.size(); ++i) {
        TListItem& row = rows.Add();
        row.SetCaption(elementNames_[i]);
        row.SetImageIndex(GetShellIconIndex(App(), elementNames_[i]));
        row.AddSubItem(destinationFolders_[i]);
        row.SetChecked(true);
    }
    rows.EndUpdate();
    ForgetChoice();
    controls_.logMemo->Lines().Clear();
    verdict_.clear();
    details_.clear();
    recovered_ = listing.recovered;
    controls_.progressBar->SetPosition(0);
    controls_.progressBar->SetState(TProgressState::Normal);
    controls_.statusLbl->SetCaption(recovered_ ? Message(kMsgRecoveredArchive) : std::string());
}

std::string TExtrMainForm::FindArchiveVersion(const std::string& indexFolder,
                                              const std::vector<ArchiveVersion>& versions) {
    if (!archiveVariantSelectionForm_) return "/";
    return archiveVariantSelectionForm_->ChooseVersion(indexFolder, versions, Message(kMsgUnknown));
}

// With no candidates this gives "", and with one it gives that path without a dialog. With three,
// the tree is filled and shown; Cancel, or OK with no node selected, gives "/". A tree that cannot
// be filled also gives "".
std::string TExtrMainForm::ChooseIndexFile(const std::vector<std::string>& candidates, TIndexChoiceMode mode) {
    if (candidates.empty()) return {};
    if (candidates.size() == 1) return candidates.front();
    if (!archiveSelectionForm_ || !archiveSelectionForm_->FillIndexTree(candidates, mode)) return {};
    if (archiveSelectionForm_->ShowModal() != mrOk) return "/";
    const TTreeNode* chosen = archiveSelectionForm_->TreeView().Selected();
    return chosen ? chosen->Text() : "/";
}

void TExtrMainForm::OpenActnExecute() {
    auto& dialog = *controls_.openDialog;
    // The filter alternates descriptions and patterns separated by '|'. Each translated
    // description gets its pattern appended for display.
    dialog.SetFilter(Message(kMsgIndexFilesFilter) + " (*.lxi)|*.lxi|" + Message(kMsgAllFilesFilter) + " (*.*)|*.*");
    if (!dialog.Execute()) return;
    const std::string path = dialog.FileName();
    if (const std::int32_t code = OpenIndexFile(path); code != 0) ShowOpenError(code, path);
}

void TExtrMainForm::WMDropFiles(TMessage& message) {
    // The drop is released in every case, also while a restoration runs.
    const std::vector<std::string> dropped = App().DroppedFiles(message.WParam);
    if (Restoring() || dropped.empty()) return;
    // Folders and paths that no longer exist are skipped. If none remain, ChooseIndexFile returns
    // "" and, unlike at start-up, nothing is shown.
    std::vector<std::string> files;
    for (const std::string& path : dropped) {
        if (platform::PathExists(path) && !platform::IsFolder(path)) files.push_back(path);
    }
    const std::string chosen = ChooseIndexFile(files, TIndexChoiceMode::Drop);
    if (chosen.empty() || chosen == "/") return;
    if (const std::int32_t code = OpenIndexFile(chosen); code != 0) ShowOpenError(code, chosen);
}

// --- Destinations

bool TExtrMainForm::BrowseForFolder(std::string& folder) {
    // folder is changed only when true is returned.
    const FolderChoice choice = App().BrowseForFolder(this, Message(kMsgSelectFolderToRestoreTo));
    switch (choice.outcome) {
        case FolderChoice::Cancelled:
            return false;
        case FolderChoice::NotFileSystem:
            ShowBox(Message(kMsgNotAFileSystemFolder), Message(kMsgInvalidFolder), mbIconInformation, true);
            return false;
        case FolderChoice::Chosen:
            break;
    }
    folder = choice.path;
    // A chosen folder gets the platform separator appended, unless it already ends with one or is
    // 4094 characters or longer; in either case it stays as it is.
    if (!platform::EndsWithSeparator(folder) && folder.size() < kLongestFolderForSeparator) {
        folder += platform::kPathSeparator;
    }
    return true;
}

void TExtrMainForm::SetFolderForAllActnExecute() {
    std::string folder;
    if (BrowseForFolder(folder)) controls_.commonFolderEdit->SetText(folder);
}

void TExtrMainForm::SetFolderForSelectedItemsActnExecute() {
    std::string folder;
    if (!BrowseForFolder(folder)) return;
    TListItems& rows = controls_.listView->Items();
    rows.BeginUpdate();
    // Sub-item 0 is the destination column filled by ShowArchive; rows that are not selected keep
    // their destination.
    for (int i = 0; i < rows.Count(); ++i) {
        if (rows[i].Selected()) rows[i].SetSubItem(0, folder);
    }
    rows.EndUpdate();
}

void TExtrMainForm::ListViewKeyDown(unsigned& key, TShiftState shift) {
    if (key == 'A' && (shift & ssCtrl)) controls_.listView->SelectAll();
}

// A double-click sets the folder where that is possible, and otherwise opens
// "Choose files".
void TExtrMainForm::ListViewDblClick() {
    if (!controls_.setFolderForSelectedItemsActn->Execute()) controls_.chooseFilesActn->Execute();
}

void TExtrMainForm::AboutClick() {
    // Finds the About dialog among the window's components by the name TExtrAboutDlg gives itself.
    // If no such component exists, the click does nothing.
    if (auto* about = dynamic_cast<TForm*>(FindComponent("ExtrAboutDlg"))) about->ShowModal();
}

