/*
 * Builds the About dialog from one static design, then finds the link label and the
 * language-resource component by name and wires the label's click to open the product site. Order
 * matters in the constructor: the components exist only after Build, the click handler needs the
 * label that was found, and the translation is prepared before the given language file is
 * activated, so the design's captions are the built-in texts that a language file may replace.
 */
#include "main_window/ExtractorAboutDlg.h"

#include "localisation/WindowLangResDesign.h"
#include "resources/ProgramFont.h"

using namespace ui;

namespace {

// Link colour for Label6. In the byte order given by the trailing note, this value sets only the
// blue byte.
constexpr int kLinkBlue = 0xFF0000;  // 0x00BBGGRR

}  // namespace

// The design is a function-local static, built on the first call and shared by every dialog.
// Label3's caption joins EXTRACTOR_VERSION by literal concatenation, so that macro must expand to
// a string literal.
const FormDesign& AboutDlgDesign() {
    static const FormDesign design{
        .caption = "About",
        .clientSize = {367, 179},
        .borderStyle = TBorderStyle::bsDialog,
        .borderIcons = biSystemMenu,
        .position = TPosition::poOwnerFormCenter,
        .font = kProgramWindowFont,
        .components = {
            {.kind = Kind::Image, .name = "Image", .bounds = {8, 8, 129, 89}, .picture = "ABOUTPICTURE"},
            {.kind = Kind::Label, .name = "Label1", .caption = "Norvane Lumavex", .bounds = {144, 12, 216, 16},
             .options = opt::AlignCenter, .font = FontDesign{.name = kProgramWindowFont.name, .size = 10, .style = fsBold}},
            {.kind = Kind::Label, .name = "Label2",
             .caption = "This program is a part of Norvane Lumavex program package", .bounds = {144, 72, 216, 26},
             .options = opt::AlignCenter | opt::WordWrap},
            {.kind = Kind::Label, .name = "Label3", .caption = "Version " EXTRACTOR_VERSION, .bounds = {144, 52, 216, 13},
             .options = opt::AlignCenter},
            {.kind = Kind::Label, .name = "Label4", .caption = "backup restoration utility", .bounds = {144, 32, 216, 13},
             .options = opt::AlignCenter},
            {.kind = Kind::Label, .name = "Label5", .caption = "Newest version available at ",
             .bounds = {8, 116, 196, 13}, .options = opt::AlignRight},
            {.kind = Kind::Label, .name = "Label6", .caption = kProductSiteHost, .bounds = {204, 116, 156, 13},
             .options = opt::HandCursor,
             .font = FontDesign{.name = kProgramWindowFont.name, .style = fsBold | fsUnderline, .color = kLinkBlue}},
            {.kind = Kind::Button, .name = "OkBtn", .caption = "OK", .bounds = {146, 144, 75, 25},
             .options = opt::Default | opt::Cancel, .modalResult = mrOk},
            localisation::FormLangResDesign(),
        }};
    return design;
}

TExtrAboutDlg::TExtrAboutDlg(Application& app, Component* owner, const std::string& langFileName)
    : TForm(app, owner, "ExtrAboutDlg", "TExtrAboutDlg") {
    Build(AboutDlgDesign());
    controls_ = FindControls();
    controls_.label6->OnClick = [this] { Label6Click(); };
    const localisation::WindowLangRes langRes = LangRes();
    localisation::PrepareLangRes(localisation::kAboutDlgLangRes, langRes);
    localisation::ActivateLangRes(localisation::kAboutDlgLangRes, langRes, langFileName);
}

TExtrAboutDlg::Controls TExtrAboutDlg::FindControls() const {
    return {.label6 = &Get<TLabel>("Label6"), .langRes = localisation::FindLangRes(*this)};
}

localisation::WindowLangRes TExtrAboutDlg::LangRes() const { return controls_.langRes; }

// Label6 shows only the host, but a click opens the full address.
void TExtrAboutDlg::Label6Click() { App().OpenUrl(kProductSiteAddress); }
