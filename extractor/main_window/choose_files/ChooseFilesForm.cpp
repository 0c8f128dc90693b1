/*
 * Runs the "Choose files" dialog over a BackupTree. Choose saves the tree's check states, shows
 * the roots and waits modally, then puts the saved states back unless OK ends it. The tree control
 * is filled only as needed: AddNode stores each BackupTree node number in the control node's data,
 * and MakeChildren adds a folder's children when it expands. A change in the search edit starts a
 * TreeSearch, which SearchSlice advances on a timer until it is done; ShowTree then rebuilds the
 * control from the search's Shown set. Check clicks and "Tick all shown" change the BackupTree
 * first, then refresh the check boxes of the made nodes and the chosen-files label from it.
 */
#include "main_window/choose_files/ChooseFilesForm.h"

#include "localisation/WindowLangResDesign.h"
#include "localisation/messages/MessageLists.h"
#include "resources/ProgramFont.h"

using namespace ui;
using choosefiles::GroupedNumber;

namespace {

// A search showing no more nodes than this opens every folder on the way to
// its matches; a larger one leaves them to the user.
constexpr std::size_t kExpandShownUpTo = 500;

TCheckState CheckStateOf(BackupTree::Check check) {
    switch (check) {
        case BackupTree::Check::All:
            return TCheckState::Checked;
        case BackupTree::Check::Some:
            return TCheckState::Partial;
        case BackupTree::Check::None:
            break;
    }
    return TCheckState::Unchecked;
}

// Reads back the BackupTree node number that AddNode stored as the control node's data.
BackupTree::Node NodeOf(const TTreeNode& node) { return static_cast<BackupTree::Node>(node.Data()); }

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Built once, on first use; every form made later shares this same static design.
const FormDesign& ChooseFilesFormDesign() {
    static const FormDesign design{
        .caption = "Choose files",
        .clientSize = {520, 420},
        .minSize = {400, 300},
        .borderStyle = TBorderStyle::bsSizeable,
        .borderIcons = biSystemMenu | biMaximize,
        .position = TPosition::poOwnerFormCenter,
        .showHint = true,
        .font = kProgramWindowFont,
        .components = {
            {.kind = Kind::Label, .name = "cffSearchLbl", .caption = "Search:", .bounds = {8, 12, 52, 13}},
            {.kind = Kind::Edit, .name = "SearchEdit",
             .hint = "A part of a name, or a pattern: * and ? within a name, ** across folders",
             .bounds = {64, 8, 324, 21}, .anchors = akLeft | akTop | akRight},
            {.kind = Kind::Button, .name = "TickShownBtn", .bounds = {396, 6, 116, 25}, .anchors = akTop | akRight,
             .action = "TickShownActn"},
            {.kind = Kind::Label, .name = "cffMatchLbl", .bounds = {64, 34, 448, 13},
             .anchors = akLeft | akTop | akRight},
            {.kind = Kind::TreeView, .name = "FilesTreeView",
             .hint = "Every folder and file of the backup; tick what to restore", .bounds = {8, 52, 504, 324},
             .anchors = akLeft | akTop | akRight | akBottom,
             .options = opt::ReadOnly | opt::KeepSelection | opt::CheckBoxes},
            {.kind = Kind::Label, .name = "cffChosenLbl", .bounds = {8, 390, 332, 13},
             .anchors = akLeft | akRight | akBottom},
            {.kind = Kind::Button, .name = "OKBtn", .caption = "OK", .bounds = {348, 384, 78, 25},
             .anchors = akRight | akBottom, .options = opt::Default, .modalResult = mrOk},
            {.kind = Kind::Button, .name = "CancelBtn", .caption = "Cancel", .bounds = {434, 384, 78, 25},
             .anchors = akRight | akBottom, .options = opt::Cancel, .modalResult = mrCancel},
            {.kind = Kind::ActionList, .name = "ActionList"},
            {.kind = Kind::Action, .name = "TickShownActn", .parent = "ActionList", .caption = "Tick all shown",
             .hint = "Choose every file and folder the tree shows"},
            localisation::FormLangResDesign(),
        }};
    return design;
}

TExtrChooseFilesForm::TExtrChooseFilesForm(Application& app, Component* owner, const std::string& langFileName,
                                           choosefiles::MessageText message)
    : TForm(app, owner, "ExtrChooseFilesForm", "TExtrChooseFilesForm"), message_(std::move(message)) {
    Build(ChooseFilesFormDesign());
    controls_ = FindControls();
    controls_.searchEdit->OnChange = [this] { SearchEditChange(); };
    TTreeView& tree = *controls_.filesTreeView;
    tree.OnExpanding = [this](TTreeNode& node) { MakeChildren(node); };
    tree.OnCheckClick = [this](TTreeNode& node) { FilesTreeViewCheckClick(node); };
    TAction& tick = Get<TAction>("TickShownActn");
    tick.OnExecute = [this](TAction&) { TickShownActnExecute(); };
    // The action stays disabled while a search runs, because the search's matches are only known
    // once it is done.
    tick.OnUpdate = [this](TAction& action) { action.SetEnabled(tree_ && !Searching()); };
    // Only the search timer drives slices; any other timer id is ignored.
    SetMessageHandler(msg::Timer, [this](TMessage& m) {
        if (m.WParam == kSearchTimer) SearchSlice();
    });
    localisation::PrepareLangRes(localisation::kChooseFilesFormLangRes, controls_.langRes);
    localisation::ActivateLangRes(localisation::kChooseFilesFormLangRes, controls_.langRes, langFileName);
}

TExtrChooseFilesForm::Controls TExtrChooseFilesForm::FindControls() const {
    return {
        .searchEdit = &Get<TEdit>("SearchEdit"),
        .filesTreeView = &Get<TTreeView>("FilesTreeView"),
        .matchLbl = &Get<TLabel>("cffMatchLbl"),
        .chosenLbl = &Get<TLabel>("cffChosenLbl"),
        .langRes = localisation::FindLangRes(*this),
    };
}

bool TExtrChooseFilesForm::Choose(BackupTree& tree) {
    tree_ = &tree;
    // Saved before anything can change, so that Cancel or closing the window puts every check
    // state back.
    std::vector<std::uint8_t> saved = tree.SavedChoice();
    search_.reset();
    controls_.searchEdit->SetText("");
    controls_.matchLbl->SetCaption("");
    ShowTree();
    ShowChosen();
    if (OnShown) OnShown();
    const bool chosen = ShowModal() == mrOk;
    // Stops a pending slice so that no timer message reaches the search after the dialog has
    // closed.
    KillTimer(kSearchTimer);
    if (!chosen) tree.RestoreChoice(std::move(saved));
    search_.reset();
    controls_.filesTreeView->Items().Clear();
    // With tree_ null, the expand, check-click, tick and search-edit handlers return at once if an
    // event arrives after the dialog.
    tree_ = nullptr;
    return chosen;
}

// The roots the search shows (all of them without one), each folder's
// children made when it opens.
void TExtrChooseFilesForm::ShowTree() {
    TTreeNodes& items = controls_.filesTreeView->Items();
    items.BeginUpdate();
    items.Clear();
    std::vector<TTreeNode*> made;
    for (BackupTree::Node root : tree_->Roots()) {
        if (!search_ || search_->Shown(root)) made.push_back(&AddNode(nullptr, root));
    }
    if (search_ && !search_->Empty()) {
        // Open the way to a few matches at once; many wait for the user.
        std::size_t shown = 0;
        // Counts the shown nodes but stops at kExpandShownUpTo + 1: with 501 shown the scan ends
        // there, and nothing is opened, however many nodes follow.
        for (BackupTree::Node n = 0; n < tree_->NodeCount() && shown <= kExpandShownUpTo; ++n) {
            shown += search_->Shown(n) ? 1 : 0;
        }
        // Breadth-first: expanding a folder makes its shown children, which are appended to made,
        // so the loop opens them in turn; made holds pointers, so growing it leaves node valid.
        for (std::size_t i = 0; shown <= kExpandShownUpTo && i < made.size(); ++i) {
            TTreeNode& node = *made[i];
            if (tree_->IsFolder(NodeOf(node))) {
                node.Expand();
                for (int c = 0; c < node.Count(); ++c) made.push_back(&node.Item(c));
            }
        }
    }
    items.EndUpdate();
    // The keyboard starts at the first node (a tree without a selection takes no keys).
    if (items.TopCount() > 0) controls_.filesTreeView->SetSelected(&items.Top(0));
}

TTreeNode& TExtrChooseFilesForm::AddNode(TTreeNode* parent, BackupTree::Node node) {
    const auto prepare = [&](TTreeNode& shown) {
        shown.SetData(static_cast<std::intptr_t>(node));
        shown.SetCheckState(CheckStateOf(tree_->CheckOf(node)));
        // Taken from the backup's children, not only the shown ones, so the expand button appears
        // before any child is made.
        shown.SetHasChildren(!tree_->Children(node).empty());
    };
    return controls_.filesTreeView->Items().AddChild(parent, choosefiles::NodeText(*tree_, node), prepare);
}

void TExtrChooseFilesForm::MakeChildren(TTreeNode& node) {
    // Without a tree (before Choose or after it returns) there is nothing to make.
    if (!tree_) return;
    const auto start = std::chrono::steady_clock::now();
    TTreeNodes& items = controls_.filesTreeView->Items();
    items.BeginUpdate();
    for (BackupTree::Node child : tree_->Children(NodeOf(node))) {
        // Under a search, only the children it shows are made, so the control holds no hidden
        // nodes.
        if (!search_ || search_->Shown(child)) AddNode(&node, child);
    }
    items.EndUpdate();
    if (OnTimed) OnTimed("expand", SecondsSince(start));
}

void TExtrChooseFilesForm::ShowChecks(TTreeNode& node) {
    // Recurses only through children already made; the others take their state from the tree in
    // AddNode when they are made.
    node.SetCheckState(CheckStateOf(tree_->CheckOf(NodeOf(node))));
    for (int i = 0; i < node.Count(); ++i) ShowChecks(node.Item(i));
}

void TExtrChooseFilesForm::ShowChecksAbove(TTreeNode& node) {
    // A folder's check depends on the chosen counts below it, so every made ancestor is refreshed
    // after a change.
    for (TTreeNode* up = node.Parent(); up; up = up->Parent()) {
        up->SetCheckState(CheckStateOf(tree_->CheckOf(NodeOf(*up))));
    }
}

void TExtrChooseFilesForm::ShowChosen() { controls_.chosenLbl->SetCaption(choosefiles::ChosenText(*tree_, message_)); }

TTreeNode* TExtrChooseFilesForm::ShownNode(const std::string& path) const {
    const TTreeNodes& items = controls_.filesTreeView->Items();
    // Scans every made node and builds each one's full path, so the cost grows with the number of
    // nodes opened.
    for (int i = 0; i < items.Count(); ++i) {
        TTreeNode* node = items.Item(i);
        if (tree_->PathOf(NodeOf(*node)) == path) return node;
    }
    return nullptr;
}

// Each change starts a new search; the first slice runs at once, the rest on
// the timer, and the tree changes when the search is through.
void TExtrChooseFilesForm::SearchEditChange() {
    if (!tree_) return;
    // Stops the previous search's pending slices; assigning search_ below then destroys that
    // search.
    KillTimer(kSearchTimer);
    searchStart_ = std::chrono::steady_clock::now();
    search_ = std::make_unique<TreeSearch>(*tree_, controls_.searchEdit->Text());
    // A refused pattern empties the tree control and shows the reason, while search_ keeps the
    // refused search.
    if (!search_->Error().empty()) {
        controls_.matchLbl->SetCaption(
            localisation::FillNumbered(message_(localisation::kMsgSearchRefused), {search_->Error()}));
        controls_.filesTreeView->Items().Clear();
        return;
    }
    // A search short enough to end in this first slice shows its result at once, with no
    // "Searching" caption and no timer.
    SearchSlice();
    if (Searching()) {
        controls_.matchLbl->SetCaption(message_(localisation::kMsgSearching));
        // Further slices come on the timer, so the window handles input between them.
        SetTimer(kSearchTimer, 1);
    }
}

void TExtrChooseFilesForm::SearchSlice() {
    if (!search_) return;
    const auto start = std::chrono::steady_clock::now();
    // The time is checked only after each Step, so every slice runs at least one step of
    // kSearchStep nodes; with searchSliceTime at 0 it runs exactly one.
    while (!search_->Step(kSearchStep)) {
        if (std::chrono::steady_clock::now() - start >= searchSliceTime) return;
    }
    KillTimer(kSearchTimer);
    // An empty search text gets no count; otherwise the matching and total file counts are filled
    // in with grouped digits.
    controls_.matchLbl->SetCaption(
        search_->Empty() ? std::string()
                         : localisation::FillNumbered(message_(localisation::kMsgMatchingFiles),
                                                      {GroupedNumber(search_->MatchingFiles()),
                                                       GroupedNumber(tree_->TotalFiles())}));
    // Rebuilds the control from the finished search, dropping every node made before.
    ShowTree();
    if (OnTimed) OnTimed("search", SecondsSince(searchStart_));
}

void TExtrChooseFilesForm::FilesTreeViewCheckClick(TTreeNode& node) {
    if (!tree_) return;
    // Toggle decides from the current state: a node with none or some chosen becomes all, and an
    // all-chosen one becomes none; then the node, what is made below it, its ancestors and the
    // label are refreshed.
    tree_->Toggle(NodeOf(node));
    ShowChecks(node);
    ShowChecksAbove(node);
    ShowChosen();
}

// What the search shows, with everything below each match; without a
// search, everything.
void TExtrChooseFilesForm::TickShownActnExecute() {
    // No ticking while a search runs, because its matches are only known once it is done.
    if (!tree_ || Searching()) return;
    if (search_) {
        tree_->ChooseAll(search_->Matches());
    } else {
        tree_->SetAllChosen(true);
    }
    TTreeNodes& items = controls_.filesTreeView->Items();
    items.BeginUpdate();
    // Only the made nodes are refreshed, each top node recursing down; unmade ones read the tree
    // when they are made.
    for (int i = 0; i < items.TopCount(); ++i) ShowChecks(items.Top(i));
    items.EndUpdate();
    ShowChosen();
}
