// The main window's part of "Choose files": the backup's tree, made from the
// listing when the dialog first opens, kept with the choice while the backup
// is open; each element row shows what is chosen of it (its check box full,
// partly ticked or empty, and "12 of 340 files, 48.0 MiB"), and a run takes
// the choice as its selection.
#include <chrono>
#include <exception>

#include "localisation/messages/MessageLists.h"
#include "main_window/ExtractorMainForm.h"
#include "main_window/choose_files/ChooseFilesForm.h"
#include "main_window/RunTexts.h"
#include "main_window/choose_files/TreeTexts.h"

using namespace ui;
using namespace localisation;

namespace {

// The "Chosen" column's share of the list's width, in percent: as the list
// and its font grow with the display's density, so does the column.
constexpr int kChosenColumnShare = 30;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void TExtrMainForm::BindChooseFiles() {
    TAction& choose = *controls_.chooseFilesActn;
    choose.OnUpdate = [this](TAction& a) { a.SetEnabled(controls_.listView->Items().Count() > 0 && !Restoring()); };
    choose.OnExecute = [this](TAction&) { ChooseFilesActnExecute(); };
    controls_.listView->OnItemChecked = [this](TListItem& row) { ListViewItemChecked(row); };
}

// The element and destination columns share the width the "Chosen" column
// leaves; until a choice is made that column is hidden (width 0) and the
// list looks as it always has.
void TExtrMainForm::ShareColumnWidths() {
    TListView& list = *controls_.listView;
    const int chosen = tree_ ? list.ClientSize().Width * kChosenColumnShare / 100 : 0;
    const int share = (list.ClientSize().Width - chosen) / 2;
    for (int column = 0; column < list.Columns().Count(); ++column) {
        list.Columns()[column].SetWidth(column < 2 ? share : chosen);
    }
}

// A new backup: whole elements again, and no tree until the dialog opens.
void TExtrMainForm::ForgetChoice() {
    tree_.reset();
    selection_ = ItemSelection();
    ShareColumnWidths();
}

std::optional<BackupTree::Node> TExtrMainForm::RootOfRow(int row) const {
    if (!tree_ || row < 0 || row >= static_cast<int>(elementNames_.size())) return std::nullopt;
    return tree_->RootNamed(elementNames_[static_cast<std::size_t>(row)]);
}

bool TExtrMainForm::MakeChoiceTree() {
    if (tree_) return true;
    const auto start = std::chrono::steady_clock::now();
    try {
        tree_ = std::make_unique<BackupTree>(BackupTree::FromData(archivePath_, &Unzipper()));
    } catch (const std::exception&) {
        ShowBox(FillPath(Message(kMsgErrorReading), archivePath_), Message(kMsgError), mbIconWarning, true);
        return false;
    }
    if (environment_.timings) {
        environment_.timings("tree", SecondsSince(start));
        environment_.timings("tree-bytes", static_cast<double>(tree_->MemoryBytes()));
    }
    // The rows unticked so far stay out.
    const TListItems& rows = controls_.listView->Items();
    for (int i = 0; i < rows.Count(); ++i) {
        if (const auto root = RootOfRow(i); root && !rows[i].Checked()) tree_->SetChosen(*root, false);
    }
    return true;
}

void TExtrMainForm::ChooseFilesActnExecute() {
    const auto start = std::chrono::steady_clock::now();
    if (!MakeChoiceTree()) return;
    if (!chooseFilesForm_) {
        chooseFilesForm_ = new TExtrChooseFilesForm(App(), this, environment_.languageFileName,
                                                    [this](int number) { return Message(number); });
        chooseFilesForm_->OnTimed = environment_.timings;
    }
    chooseFilesForm_->OnShown = [this, start] {
        if (environment_.timings) environment_.timings("open", SecondsSince(start));
    };
    if (chooseFilesForm_->Choose(*tree_)) ShowChoice();
}

// Each row from the tree: ticked when anything of its element is chosen,
// partly when not all of it is.
void TExtrMainForm::ShowChoice() {
    TListItems& rows = controls_.listView->Items();
    rows.BeginUpdate();
    for (int i = 0; i < rows.Count(); ++i) {
        const auto root = RootOfRow(i);
        if (!root) continue;
        const BackupTree::Check check = tree_->CheckOf(*root);
        // Partial first: the handler of the check box leaves a partial row alone.
        rows[i].SetPartial(check == BackupTree::Check::Some);
        rows[i].SetChecked(check != BackupTree::Check::None);
        rows[i].SetSubItem(1, choosefiles::ChosenText(*tree_, *root, [this](int n) { return Message(n); }));
    }
    rows.EndUpdate();
    ShareColumnWidths();
}

// A row's check box chooses its element whole or not at all (a click on a
// partly ticked box clears its partial state first).
void TExtrMainForm::ListViewItemChecked(TListItem& row) {
    const auto root = RootOfRow(row.Index());
    if (!root || row.Partial()) return;
    const BackupTree::Check wanted = row.Checked() ? BackupTree::Check::All : BackupTree::Check::None;
    if (tree_->CheckOf(*root) == wanted) return;
    tree_->SetChosen(*root, row.Checked());
    ShowChoice();
}

const ItemSelection* TExtrMainForm::RunSelection() {
    selection_ = tree_ ? tree_->Selection() : ItemSelection();
    return selection_.Empty() ? nullptr : &selection_;
}

// "Restored 12 of 16,589 files (...)" when the run took a selection.
std::string TExtrMainForm::RestorationSummary(const WorkProgress& progress) const {
    const auto message = [this](int number) { return Message(number); };
    const auto elapsed = environment_.now() - runStart_;
    if (selection_.Empty() || !tree_) return RestoredSummary(progress, WrittenFolders(), elapsed, message);
    return RestoredChosenSummary(progress, tree_->TotalFiles(), WrittenFolders(), elapsed, message);
}
