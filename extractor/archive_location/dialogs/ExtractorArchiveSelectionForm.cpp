/*
 * Lets the user choose one of several backup index files from a tree. FillIndexTree reads each
 * candidate with ImportIndexFile and skips those that fail. For each one that reads, it adds a top
 * node with the file's shell icon, two marked label nodes for the archive name and last update,
 * and one node per element. The tree's handlers keep the selection on top nodes and draw marked
 * nodes in bold. The texts come from the message translator, which is prepared with the built-in
 * index-selection list.
 */
#include "archive_location/dialogs/ExtractorArchiveSelectionForm.h"

#include "backup_index/Backupproindex.h"
#include "backup_index/DateTimeValue.h"
#include "localisation/Langroutines.h"
#include "localisation/messages/MessageLists.h"
#include "localisation/WindowLangResDesign.h"
#include "resources/ProgramFont.h"
#include "platform/DateTimeText.h"
#include "platform/TextEncoding.h"

using namespace ui;
using namespace localisation;

namespace {

// The state index that marks the archive-name and last-update nodes; it only
// makes them bold.
constexpr int kMarked = 1;

}  // namespace

// Built once on the first call and shared by every instance. The explanation label has no caption
// here, because FillIndexTree sets it.
const FormDesign& ArchiveSelectionFormDesign() {
    static const FormDesign design{
        .caption = "Select archive to open",
        .size = {390, 255},
        .borderStyle = TBorderStyle::bsSizeToolWin,
        .position = TPosition::poOwnerFormCenter,
        .font = kProgramWindowFont,
        .components = {
            {.kind = Kind::GroupBox, .name = "GroupBox", .bounds = {4, 4, 374, 180},
             .anchors = akLeft | akTop | akRight | akBottom},
            {.kind = Kind::Label, .name = "asfExplanationLbl", .parent = "GroupBox", .bounds = {8, 16, 358, 39},
             .anchors = akLeft | akTop | akRight, .options = opt::WordWrap},
            {.kind = Kind::Label, .name = "asfExplanation2Lbl", .parent = "GroupBox",
             .caption = "Click on a '+' sign to examine the contents of archive.", .bounds = {8, 57, 358, 13}},
            {.kind = Kind::TreeView, .name = "TreeView", .parent = "GroupBox", .bounds = {8, 73, 358, 99},
             .anchors = akLeft | akTop | akRight | akBottom, .options = opt::ReadOnly | opt::ShowHint,
             .images = "TreeViewImageList", .indent = 19},
            {.kind = Kind::Button, .name = "OkBtn", .bounds = {216, 192, 75, 25}, .anchors = akRight | akBottom,
             .options = opt::Default, .action = "OKActn"},
            {.kind = Kind::Button, .name = "CancelBtn", .caption = "Cancel", .bounds = {300, 192, 75, 25},
             .anchors = akRight | akBottom, .options = opt::Cancel, .modalResult = mrCancel},
            {.kind = Kind::ActionList, .name = "ActionList"},
            {.kind = Kind::Action, .name = "OKActn", .parent = "ActionList", .caption = "OK"},
            {.kind = Kind::ImageList, .name = "TreeViewImageList", .options = opt::ShareImages},
            FormLangResDesign(),
            MsgLangResDesign(),
        }};
    return design;
}

TExtrArchiveSelectionForm::TExtrArchiveSelectionForm(Application& app, Component* owner,
                                                     const std::string& langFileName)
    : TForm(app, owner, "ExtrArchiveSelectionForm", "TExtrArchiveSelectionForm") {
    // Build must come before FindControls, since Get finds components by their design names.
    // Handlers are bound only after the components are found.
    Build(ArchiveSelectionFormDesign());
    controls_ = FindControls();
    auto& ok = *controls_.okActn;
    ok.OnUpdate = [this](TAction& action) { OKActnUpdate(action); };
    ok.OnExecute = [this](TAction& action) { OKActnExecute(action); };
    TreeView().OnChanging = [this](TTreeNode* node) { return TreeViewChanging(node); };
    TreeView().OnCustomDrawItem = [this](const TTreeNode& node, TTreeNodeStyle& style) {
        TreeViewCustomDrawItem(node, style);
    };
    // The tree's image list gets the system small images before any node's image index is set in
    // FillIndexTree.
    controls_.treeViewImageList->AssignSystemSmallImages();
    const WindowLangRes langRes = LangRes();
    // IndexSelectionMessages supplies the built-in texts of the message translator that Message
    // reads.
    PrepareLangRes(kArchiveSelectionFormLangRes, langRes, IndexSelectionMessages());
    ActivateLangRes(kArchiveSelectionFormLangRes, langRes, langFileName);
}

TExtrArchiveSelectionForm::Controls TExtrArchiveSelectionForm::FindControls() const {
    return {
        .treeView = &Get<TTreeView>("TreeView"),
        .explanationLbl = &Get<TLabel>("asfExplanationLbl"),
        .okActn = &Get<TAction>("OKActn"),
        .treeViewImageList = &Get<TImageList>("TreeViewImageList"),
        .langRes = FindLangRes(*this),
    };
}

WindowLangRes TExtrArchiveSelectionForm::LangRes() const { return controls_.langRes; }

// This throws std::runtime_error when the window has no message translator.
std::string TExtrArchiveSelectionForm::Message(int number) const { return GetLangMessage(LangRes().messages, number); }

std::string TExtrArchiveSelectionForm::LastUpdateText(double lastUpdate) const {
    // -1.0 means that no update was recorded. That case, a value that does not decode, and a
    // failed formatting all fall back to the "unknown" message.
    if (lastUpdate != -1.0) {
        if (const auto time = DecodeDateTime(lastUpdate)) {
            if (auto text = platform::FormatLongDateAndTime(*time)) return *text;
        }
    }
    return Message(kSelUnknown);
}

bool TExtrArchiveSelectionForm::FillIndexTree(const std::vector<std::string>& candidates, TIndexChoiceMode mode) {
    TTreeNodes& nodes = TreeView().Items();
    nodes.BeginUpdate();
    nodes.Clear();
    int counted = 0;
    try {
        for (const std::string& path : candidates) {
            // A fresh index is made for each candidate, so a failed or partial read leaves nothing
            // behind for the next candidate.
            VUvivuzOvuDodid index;
            // Any nonzero result skips the candidate silently. An EConvertError from the XML
            // reader is not a result code, so it leaves the loop and reaches the catch below.
            if (ImportIndexFile(index, path) != 0) continue;
            TTreeNode& top = nodes.Add(path);
            const int icon = App().ShellSmallIconIndex(path);
            top.SetImageIndex(icon);
            top.SetSelectedIndex(icon);
            // Only this node and the last-update node get kMarked. The top node and the element
            // nodes keep their default state index, so only the two label nodes are drawn bold.
            TTreeNode& name = nodes.AddChild(&top, Message(kSelArchiveNameLabel) + index.NameInPaths());
            name.SetStateIndex(kMarked);
            TTreeNode& update = nodes.AddChild(&top, Message(kSelLastUpdateLabel) + LastUpdateText(index.last_update));
            update.SetStateIndex(kMarked);
            for (const CBackupElement& element : index.elements) {
                // Index texts are in the writing machine's ANSI code page.
                const std::string elementName = platform::AnsiToNative(element.name);
                TTreeNode& child = nodes.AddChild(&top, elementName);
                const int elementIcon = App().ShellSmallIconIndex(elementName);
                child.SetImageIndex(elementIcon);
                child.SetSelectedIndex(elementIcon);
            }
            ++counted;
        }
    } catch (...) {
        // EndUpdate must balance BeginUpdate before the exception is rethrown. The nodes added
        // before the failing candidate stay in the tree.
        nodes.EndUpdate();
        throw;
    }
    nodes.EndUpdate();
    // For example, three candidates of which one fails to read give two top nodes and true. If
    // none reads, the tree is left empty and the label and hint keep their previous texts.
    if (counted == 0) return false;
    const bool scan = mode == TIndexChoiceMode::Scan;
    controls_.explanationLbl->SetCaption(Message(scan ? kSelSeveralFoundByScan : kSelSeveralDropped));
    TreeView().SetHint(Message(scan ? kSelFoundByScanCaption : kSelAvailableCaption));
    return true;
}

void TExtrArchiveSelectionForm::OKActnUpdate(TAction& action) {
    const TTreeNode* selected = TreeView().Selected();
    // Only a top-level node, which is an index file, can be accepted. Selecting the name, date or
    // element nodes disables OK.
    action.SetEnabled(selected != nullptr && selected->Parent() == nullptr);
}

void TExtrArchiveSelectionForm::OKActnExecute(TAction&) { SetModalResult(mrOk); }

bool TExtrArchiveSelectionForm::TreeViewChanging(const TTreeNode* node) const {
    // Returning false refuses the selection change, so clicking a child node leaves the selection
    // where it was. A null node is refused too.
    return node != nullptr && node->Parent() == nullptr;
}

void TExtrArchiveSelectionForm::TreeViewCustomDrawItem(const TTreeNode& node, TTreeNodeStyle& style) const {
    // The style is set on every draw, so nodes without the mark go back to normal weight.
    style.bold = node.StateIndex() == kMarked;
}
