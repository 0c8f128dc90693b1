/*
 * Shows a modal list of archive versions and returns the one the user picks as a path. The
 * constructor builds the shared design, finds the list view and the OK action by name, binds the
 * action's handlers and then activates the form translator with the given language file.
 * ChooseVersion fills the rows, preselects the first one and runs the dialog. While it runs,
 * OKActnUpdate keeps OK enabled only while a row is selected, and OKActnExecute ends the dialog
 * with mrOk.
 */
#include "archive_location/dialogs/ExtractorAVSelectionForm.h"

#include "localisation/WindowLangResDesign.h"
#include "resources/ProgramFont.h"

using namespace ui;

// The function-local static is built on the first call and then shared by every instance of the
// dialog.
const FormDesign& ArchiveVariantSelectionFormDesign() {
    static const FormDesign design{
        .caption = "Select the desired archive version",
        .size = {480, 266},
        .minSize = {480, 266},
        .borderStyle = TBorderStyle::bsSizeToolWin,
        .borderIcons = biSystemMenu,
        .position = TPosition::poOwnerFormCenter,
        .showHint = true,
        .font = kProgramWindowFont,
        .components = {
            {.kind = Kind::Button, .name = "CancelBtn", .caption = "Cancel", .bounds = {389, 204, 75, 25},
             .anchors = akRight | akBottom, .options = opt::Cancel, .modalResult = mrCancel},
            {.kind = Kind::Button, .name = "OKBtn", .bounds = {305, 204, 75, 25}, .anchors = akRight | akBottom,
             .options = opt::Default, .action = "OKActn"},
            {.kind = Kind::GroupBox, .name = "GroupBox", .bounds = {4, 4, 460, 192},
             .anchors = akLeft | akTop | akRight | akBottom},
            {.kind = Kind::Label, .name = "avsfInvitationLbl", .parent = "GroupBox",
             .caption = "Please select which one do you prefer to work with:", .bounds = {8, 60, 443, 13}},
            {.kind = Kind::Label, .name = "avsfExplanationLbl", .parent = "GroupBox",
             .caption = "The lastest version of archive was not found. But there are several files and/or folders "
                        "that seems to be the previous versions of the same archive.",
             .bounds = {8, 16, 443, 41}, .anchors = akLeft | akTop | akRight, .options = opt::WordWrap},
            {.kind = Kind::ListView, .name = "avListView", .parent = "GroupBox",
             .hint = "List of available archive versions, its locations relative to current folder and its "
                     "creation times (uncertain; based upon names)",
             .bounds = {8, 76, 443, 108}, .anchors = akLeft | akTop | akRight | akBottom,
             .options = opt::ReadOnly | opt::RowSelect | opt::KeepSelection,
             .columns = {{.caption = "Archive location and name", .autoSize = true},
                         {.caption = "Creation date", .width = 215}}},
            {.kind = Kind::ActionList, .name = "ActionList"},
            {.kind = Kind::Action, .name = "OKActn", .parent = "ActionList", .caption = "OK"},
            localisation::FormLangResDesign(),
        }};
    return design;
}

TExtrArchiveVariantSelectionForm::TExtrArchiveVariantSelectionForm(Application& app, Component* owner,
                                                                   const std::string& langFileName)
    : TForm(app, owner, "ExtrArchiveVariantSelectionForm", "TExtrArchiveVariantSelectionForm") {
    // Build must come before FindControls, because Get finds components by the names the design
    // gives them. The handlers can only be bound once okActn has been found.
    Build(ArchiveVariantSelectionFormDesign());
    controls_ = FindControls();
    auto& ok = *controls_.okActn;
    ok.OnUpdate = [this](TAction& action) { OKActnUpdate(action); };
    ok.OnExecute = [this](TAction& action) { OKActnExecute(action); };
    const localisation::WindowLangRes langRes = LangRes();
    // No message list is passed here: the dialog only has a form translator, which matches
    // kFormOnly in its settings.
    localisation::PrepareLangRes(localisation::kArchiveVariantSelectionFormLangRes, langRes);
    localisation::ActivateLangRes(localisation::kArchiveVariantSelectionFormLangRes, langRes, langFileName);
}

// Every name here must match a component name in ArchiveVariantSelectionFormDesign.
TExtrArchiveVariantSelectionForm::Controls TExtrArchiveVariantSelectionForm::FindControls() const {
    return {
        .avListView = &Get<TListView>("avListView"),
        .okActn = &Get<TAction>("OKActn"),
        .langRes = localisation::FindLangRes(*this),
    };
}

localisation::WindowLangRes TExtrArchiveVariantSelectionForm::LangRes() const { return controls_.langRes; }

std::string TExtrArchiveVariantSelectionForm::ChooseVersion(const std::string& indexFolder,
                                                            const std::vector<ArchiveVersion>& versions,
                                                            const std::string& unknownText) {
    TListItems& rows = avListView().Items();
    // BeginUpdate and EndUpdate bracket the refill so the list view is not redrawn once for each
    // added row.
    rows.BeginUpdate();
    rows.Clear();
    for (const ArchiveVersion& version : versions) {
        TListItem& row = rows.Add();
        row.SetCaption(version.location);
        row.AddSubItem(ArchiveVersionDateText(version.stamp, unknownText));
    }
    rows.EndUpdate();
    // Preselecting row 0 lets the user accept the first version at once. With no versions there is
    // no row to select, so OK stays disabled.
    if (rows.Count() > 0) rows[0].SetSelected(true);
    // Cancel, closing the window, or any other result that is not mrOk gives "/".
    if (ShowModal() != mrOk) return "/";
    const TListItem* chosen = avListView().Selected();
    // The two strings are joined as they are, with no separator added. For example, "D:\Backups\"
    // and "old\Data" give "D:\Backups\old\Data". A missing selection also gives "/".
    return chosen ? indexFolder + chosen->Caption() : "/";
}

void TExtrArchiveVariantSelectionForm::OKActnUpdate(TAction& action) {
    // The action list calls this again and again while the dialog runs, so OK follows the current
    // selection.
    action.SetEnabled(avListView().Selected() != nullptr);
}

void TExtrArchiveVariantSelectionForm::OKActnExecute(TAction&) { SetModalResult(mrOk); }
