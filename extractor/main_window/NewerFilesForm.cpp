/*
 * Builds the dialog that asks what to do with destination files newer than their backup copies,
 * and turns its modal result into a policy. The layout is one static design, and the constructor
 * builds the form from it. Ask then fills every caption from the texts it is given and shows the
 * form modally. It maps the button pressed: Replace's mrYes gives Replace and Keep newer files'
 * mrNo gives KeepNewer.
 */
#include "main_window/NewerFilesForm.h"

#include "resources/ProgramFont.h"

using namespace ui;

const FormDesign& NewerFilesFormDesign() {
    // Made once, on first use, and shared by every dialog built from it.
    static const FormDesign design{
        .caption = "Newer files in the destination",
        .clientSize = {460, 118},
        .borderStyle = TBorderStyle::bsDialog,
        .borderIcons = biSystemMenu,
        .position = TPosition::poOwnerFormCenter,
        .font = kProgramWindowFont,
        .components = {
            {.kind = Kind::Label, .name = "QuestionLbl", .bounds = {12, 12, 436, 60}, .options = opt::WordWrap},
            {.kind = Kind::Button, .name = "ReplaceBtn", .caption = "Replace", .bounds = {96, 82, 100, 25},
             .options = opt::Default, .modalResult = mrYes},
            {.kind = Kind::Button, .name = "KeepNewerBtn", .caption = "Keep newer files", .bounds = {204, 82, 140, 25},
             .modalResult = mrNo},
            {.kind = Kind::Button, .name = "CancelBtn", .caption = "Cancel", .bounds = {352, 82, 96, 25},
             .options = opt::Cancel, .modalResult = mrCancel},
        }};
    return design;
}

TExtrNewerFilesForm::TExtrNewerFilesForm(Application& app, Component* owner)
    : TForm(app, owner, "ExtrNewerFilesForm", "TExtrNewerFilesForm") {
    Build(NewerFilesFormDesign());
}

std::optional<ExistingFiles> TExtrNewerFilesForm::Ask(const Texts& texts) {
    // Captions are set on each call, so the texts given replace the design's English captions
    // every time the dialog is asked.
    SetCaption(texts.caption);
    Get<TLabel>("QuestionLbl").SetCaption(texts.question);
    Get<TButton>("ReplaceBtn").SetCaption(texts.replace);
    Get<TButton>("KeepNewerBtn").SetCaption(texts.keepNewer);
    Get<TButton>("CancelBtn").SetCaption(texts.cancel);
    switch (ShowModal()) {
        case mrYes: return ExistingFiles::Replace;
        case mrNo: return ExistingFiles::KeepNewer;
        default: return std::nullopt;
    }
}
