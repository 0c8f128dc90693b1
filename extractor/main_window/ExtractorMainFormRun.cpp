// The main window's runs: a restoration of the checked elements or a check of
// the whole backup on the session's one worker, their log, the progress bar
// and status line shown on a timer (the worker never waits for the window),
// the taskbar button, and what the window adds below the outcome.
//
// The timer alone would not do: the system makes timer messages only while no
// other message waits, and a worker going through many small files keeps the
// queue full. So the handler of the reports shows the progress too, once the
// interval has passed since it was last shown; the timer covers the stretches
// without reports (a large file).
#include <algorithm>

#include "localisation/messages/MessageLists.h"
#include "main_window/ExtractorMainForm.h"
#include "main_window/RunTexts.h"
#include "platform/File.h"

using namespace ui;
using namespace localisation;

std::vector<bool> TExtrMainForm::CheckedRows() const {
    const TListItems& rows = controls_.listView->Items();
    std::vector<bool> checked(elementNames_.size(), false);
    for (int i = 0; i < rows.Count() && i < static_cast<int>(checked.size()); ++i) {
        checked[static_cast<std::size_t>(i)] = rows[i].Checked();
    }
    return checked;
}

// The folders the last run restored into.
std::vector<std::string> TExtrMainForm::WrittenFolders() const {
    const RestoreRequest request{false, &elementNames_, &destinationFolders_, {}, nullptr,
                                 chosen_.empty() ? nullptr : &chosen_};
    return request.ChosenDestinations();
}

void TExtrMainForm::RestoreActnExecute() {
    TakeDestinations();
    StartRun(WorkKind::Restore);
}

// The destinations as the options say: the common folder or each row's.
void TExtrMainForm::TakeDestinations() {
    const auto& rows = controls_.listView->Items();
    if (controls_.commonFolderRbtn->Checked()) {
        destinationFolders_.assign(elementNames_.size(), controls_.commonFolderEdit->Text());
    } else {
        for (int i = 0; i < rows.Count() && i < static_cast<int>(destinationFolders_.size()); ++i) {
            destinationFolders_[static_cast<std::size_t>(i)] = rows[i].SubItem(0);
        }
    }
}

void TExtrMainForm::StartRun(WorkKind kind) {
    const bool verify = kind == WorkKind::Verify;
    // With every row checked the run takes every item, exactly as without a choice.
    const std::vector<bool> checked = CheckedRows();
    const bool all = std::find(checked.begin(), checked.end(), false) == checked.end();
    chosen_ = verify || all ? std::vector<bool>{} : checked;
    RestoreRequest request{controls_.clearFoldersChkbx->Checked(), &elementNames_, &destinationFolders_,
                           archivePath_, &Unzipper(), chosen_.empty() ? nullptr : &chosen_};
    if (verify) request = RestoreRequest{false, nullptr, nullptr, archivePath_, &Unzipper()};
    request.selection = RunSelection();
    if (kind == WorkKind::Restore) {
        request.askAboutNewerFiles = [this](const NewerFilesFound& found) { return newerFiles_.Ask(found); };
    }
    verdict_.clear();
    details_.clear();
    lastRunVerify_ = verify;
    lastRunKind_ = kind;
    runStart_ = environment_.now();
    const StartOutcome started = verify                       ? session_->StartVerify(request, reports_.Sink())
                                 : kind == WorkKind::Compare ? session_->StartCompare(request, reports_.Sink())
                                                             : session_->Start(request, reports_.Sink());
    ShowLog();
    // The buttons follow the run at once: a worker that floods the queue
    // leaves the application no idle time to update them.
    UpdateActions();
    if (started == StartOutcome::Started) {
        controls_.progressBar->SetMax(kProgressBarRange);
        controls_.progressBar->SetState(TProgressState::Normal);
        controls_.statusLbl->SetCaption(verify                       ? Message(kMsgVerifying)
                                        : kind == WorkKind::Compare ? Message(kMsgComparing)
                                                                    : std::string());
        ShowProgress();
        SetTimer(kProgressTimer, kProgressInterval);
        return;
    }
    const int failure = started == StartOutcome::NoStopEvent ? kMsgNoStopEvent : kMsgCannotCreateThread;
    ShowBox(Message(failure), Message(kMsgError), mbIconWarning, true);
}

void TExtrMainForm::CancelActnExecute() { session_->Cancel(); }

void TExtrMainForm::WMRestoreReport(TMessage&) {
    const bool wasRunning = Restoring();
    const std::size_t linesBefore = session_->Log().Lines().size();
    const std::vector<RestoreReport> reports = reports_.TakeThroughNextMessage();
    for (const RestoreReport& report : reports) {
        if (const auto* compared = std::get_if<DestinationCompared>(&report)) compared_ = *compared;
        session_->Handle(report);
    }
    if (wasRunning && !Restoring()) {
        ShowEnd();
        ShowLog();
        UpdateActions();
        return;
    }
    if (!Restoring()) return;
    // Every report is taken in its order, but the window paints at its own
    // pace: a new line at once, the line of the file in hand and the progress
    // a few times a second (the timer catches up on the rest).
    const bool due = environment_.now() - progressShown_ >= std::chrono::milliseconds(kProgressInterval);
    if (due || session_->Log().Lines().size() != linesBefore) ShowLog();
    if (due) ShowProgress();
}

// However fast the reports come, the bar, the status line and the taskbar
// button change a few times a second at most.
void TExtrMainForm::ShowProgress() {
    if (!Restoring()) return;
    progressShown_ = environment_.now();
    const WorkProgress& progress = session_->Progress();
    const bool failed = !progress.Failures().empty();
    controls_.progressBar->SetPosition(BarPosition(progress));
    controls_.progressBar->SetState(failed ? TProgressState::Error : TProgressState::Normal);
    if (progress.Total().files != 0 || progress.Done().files != 0) {
        const auto message = [this](int number) { return Message(number); };
        controls_.statusLbl->SetCaption(StatusText(progress, environment_.now() - runStart_, message));
    }
    ShowTaskbarProgress(failed ? TTaskbarProgress::Error : TTaskbarProgress::Normal,
                        static_cast<std::uint64_t>(BarPosition(progress)), kProgressBarRange);
    for (TControl* shown : {static_cast<TControl*>(controls_.logMemo), static_cast<TControl*>(controls_.statusLbl),
                            static_cast<TControl*>(controls_.progressBar)}) {
        shown->Repaint();
    }
}

// The outcome: the bar full on completion, the summary or the verdict in the
// status line, and below the log the verdict, the summary and the reasons.
void TExtrMainForm::ShowEnd() {
    KillTimer(kProgressTimer);
    ShowTaskbarProgress(TTaskbarProgress::None);
    if (lastRunKind_ == WorkKind::Compare) return ShowComparisonEnd();
    const WorkProgress& progress = session_->Progress();
    const auto message = [this](int number) { return Message(number); };
    const bool completed = progress.Finished() && progress.Finished()->result == rrCompleted;
    const bool verify = lastRunVerify_;
    controls_.progressBar->SetPosition(BarPosition(progress));
    controls_.progressBar->SetState(progress.Failures().empty() && completed ? TProgressState::Normal
                                                                             : TProgressState::Error);
    std::string status;
    if (verify) {
        if (completed) verdict_ = VerifyVerdict(progress, message);
        status = completed ? verdict_ : session_->Log().Lines().back();
        if (!completed) details_.push_back(StoppedCheckCounts(progress, message));
    } else {
        status = RestorationSummary(progress);
        details_.push_back(status);
    }
    if (recovered_) details_.push_back(Message(kMsgRecoveredArchive));
    for (std::string& line : ReasonLines(progress, message)) details_.push_back(std::move(line));
    controls_.statusLbl->SetCaption(status);
}

void TExtrMainForm::ShowLog() {
    std::vector<std::string> lines = session_->Log().Lines();
    if (!verdict_.empty() && !lines.empty()) lines.back() = verdict_;
    lines.insert(lines.end(), details_.begin(), details_.end());
    // Only the lines that differ reach the memo: while files go by, that is the last one.
    TStrings& shown = controls_.logMemo->Lines();
    while (shown.Count() > static_cast<int>(lines.size())) shown.Delete(shown.Count() - 1);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        if (i >= shown.Count()) {
            shown.Add(line);
        } else if (shown[i] != line) {
            shown.Set(i, line);
        }
    }
}

void TExtrMainForm::SaveLogActnExecute() {
    auto& dialog = *controls_.saveLogDialog;
    dialog.SetFilter(Message(kMsgTextFilesFilter) + " (*.txt)|*.txt|" + Message(kMsgAllFilesFilter) + " (*.*)|*.*");
    if (!dialog.Execute()) return;
    const std::string path = dialog.FileName();
    std::string text;
    const TStrings& lines = controls_.logMemo->Lines();
    for (int i = 0; i < lines.Count(); ++i) text += lines[i] + "\r\n";
    auto file = platform::File::CreateForWriting(path);
    if (!file || !file->Write(text.data(), text.size())) {
        ShowBox(FillPath(Message(kMsgCannotWriteLog), path), Message(kMsgError), mbIconWarning, true);
    }
}
