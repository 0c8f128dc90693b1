// The main window's design: its controls and components in creation order.
#include "localisation/WindowLangResDesign.h"
#include "main_window/ExtractorMainForm.h"
#include "platform/TextEncoding.h"
#include "resources/ProgramFont.h"

using namespace ui;
using namespace localisation;

namespace {

// Used by the destinations group box and the list inside it, so both stretch in width and height
// as the window grows within the upper share.
constexpr TAnchors kAllSides = akLeft | akTop | akRight | akBottom;
// Buttons with these anchors keep their distance to the right and bottom edges and move rather
// than stretch: for example, the Close button spans 400 to 506, keeping an 8-pixel margin to the
// 514-wide client area at every window size.
constexpr TAnchors kBottomRight = akRight | akBottom;
// The options (with the list) and the log share the height the window gains.
constexpr TAnchors kUpperShare = akLeft | akTop | akRight | akBottomHalf;
// Only the log memo uses this, and only the options group box uses kUpperShare, so the two are the
// pair that divides the gained height between them.
constexpr TAnchors kLowerShare = akLeft | akRight | akBottom | akTopHalf;

// The program's own texts are written in the Western ANSI code page, as a
// language file's are; the window shows them in the platform's form.
std::string BuiltInText(std::string_view text) { return platform::AnsiToNative(text); }

// The controls, in creation order.
std::vector<ComponentDesign> MainFormControls() {
    // A child names its parent by name, and each parent comes before its children in this list.
    // The three 106-wide buttons at the foot sit at 176, 288 and 400, with a 6-pixel gap between
    // them. The widths of the Chosen column and of the two other columns given here are replaced
    // at run time by ShareColumnWidths, which gives Chosen a 30 percent share only once a tree
    // exists.
    return {
        {.kind = Kind::GroupBox, .name = "RestorationOptionsGbox", .caption = "Restoration options",
         .bounds = {8, 4, 498, 280}, .anchors = kUpperShare},
        {.kind = Kind::RadioButton, .name = "CommonFolderRbtn", .parent = "RestorationOptionsGbox",
         .caption = "Extract all files to a next folder:", .bounds = {8, 16, 300, 17}, .options = opt::Checked},
        {.kind = Kind::Edit, .name = "CommonFolderEdit", .parent = "RestorationOptionsGbox",
         .bounds = {24, 36, 400, 21}, .anchors = akLeft | akTop | akRight, .options = opt::ReadOnly},
        {.kind = Kind::Button, .name = "FolderSelectionBtn", .parent = "RestorationOptionsGbox",
         .bounds = {432, 36, 57, 21}, .anchors = akTop | akRight, .options = opt::Default,
         .action = "SetFolderForAllActn"},
        {.kind = Kind::RadioButton, .name = "SeparateFoldersRbtn", .parent = "RestorationOptionsGbox",
         .caption = "Select destination folder separately for each element (multiple selection is possible):",
         .bounds = {8, 60, 480, 26}, .anchors = akLeft | akTop | akRight, .options = opt::WordWrap},
        {.kind = Kind::CheckBox, .name = "ClearFoldersChkbx", .parent = "RestorationOptionsGbox",
         .caption = "Clear existing folders' content before restoring backup", .bounds = {8, 256, 480, 17},
         .anchors = akLeft | akBottom},
        {.kind = Kind::GroupBox, .name = "DestinationsSelectionsGbox", .parent = "RestorationOptionsGbox",
         .bounds = {8, 88, 482, 164}, .anchors = kAllSides},
        {.kind = Kind::ListView, .name = "ListView", .parent = "DestinationsSelectionsGbox",
         .hint = "List of current archive elements and its destination folders", .bounds = {8, 16, 466, 112},
         .anchors = kAllSides,
         .options = opt::ReadOnly | opt::MultiSelect | opt::RowSelect | opt::KeepSelection | opt::CheckBoxes,
         .images = "ListViewImageList",
         .columns = {{.caption = "Backup element", .width = 240}, {.caption = "Destination folder", .autoSize = true},
                     {.caption = "Chosen", .width = 120}}},
        {.kind = Kind::Button, .name = "SetFolderForSelectedBtn", .parent = "DestinationsSelectionsGbox",
         .bounds = {392, 132, 82, 25}, .anchors = kBottomRight, .action = "SetFolderForSelectedItemsActn"},
        {.kind = Kind::Button, .name = "ChooseFilesBtn", .parent = "DestinationsSelectionsGbox",
         .bounds = {290, 132, 94, 25}, .anchors = kBottomRight, .action = "ChooseFilesActn"},
        {.kind = Kind::Memo, .name = "LogMemo", .bounds = {8, 288, 498, 64},
         .anchors = kLowerShare, .options = opt::ReadOnly | opt::VertScroll},
        {.kind = Kind::Label, .name = "StatusLbl", .bounds = {8, 358, 498, 40},
         .anchors = akLeft | akRight | akBottom, .options = opt::WordWrap},
        {.kind = Kind::ProgressBar, .name = "ProgressBar", .bounds = {8, 406, 160, 17},
         .anchors = akLeft | akRight | akBottom},
        {.kind = Kind::Button, .name = "ExtractBtn", .bounds = {176, 402, 106, 25}, .anchors = kBottomRight,
         .action = "RestoreActn"},
        {.kind = Kind::Button, .name = "CancelBtn", .bounds = {288, 402, 106, 25}, .anchors = kBottomRight,
         .action = "CancelActn"},
        {.kind = Kind::Button, .name = "CloseBtn", .bounds = {400, 402, 106, 25}, .anchors = kBottomRight,
         .action = "CloseActn"},
    };
}

// The menu, the dialog, the actions and the other components without a window.
std::vector<ComponentDesign> MainFormOtherComponents() {
    // Menu items name an action rather than a caption, so their text and shortcut come from the
    // action entries below (Choose files... with Ctrl+F, for example). The open dialog's title
    // alone goes through BuiltInText, since its literal is written in the Western ANSI code page.
    // The three language resource designs come last.
    return {
        {.kind = Kind::MainMenu, .name = "MainMenu"},
        {.kind = Kind::MenuItem, .name = "File", .parent = "MainMenu", .caption = "&File"},
        {.kind = Kind::MenuItem, .name = "Open", .parent = "File", .action = "OpenActn"},
        {.kind = Kind::MenuItem, .name = "Verify", .parent = "File", .action = "VerifyActn"},
        {.kind = Kind::MenuItem, .name = "Compare", .parent = "File", .action = "CompareActn"},
        {.kind = Kind::MenuItem, .name = "SaveLog", .parent = "File", .action = "SaveLogActn"},
        {.kind = Kind::MenuItem, .name = "ChooseFiles", .parent = "File", .action = "ChooseFilesActn"},
        {.kind = Kind::MenuItem, .name = "N1", .parent = "File", .caption = "-"},
        {.kind = Kind::MenuItem, .name = "Exit", .parent = "File", .action = "CloseActn"},
        {.kind = Kind::MenuItem, .name = "Help", .parent = "MainMenu", .caption = "&Help"},
        {.kind = Kind::MenuItem, .name = "About", .parent = "Help", .caption = "&About..."},
        {.kind = Kind::OpenDialog, .name = "OpenDialog", .title = BuiltInText("Open backup index file\x85"),
         .defaultExt = "lxi",
         .openOptions = ofHideReadOnly | ofPathMustExist | ofFileMustExist | ofEnableSizing},
        {.kind = Kind::OpenDialog, .name = "SaveLogDialog", .title = "Save log as", .defaultExt = "txt",
         .openOptions = ofSave | ofHideReadOnly | ofPathMustExist | ofEnableSizing},
        {.kind = Kind::ActionList, .name = "ActionList"},
        {.kind = Kind::Action, .name = "SetFolderForAllActn", .parent = "ActionList", .caption = "..."},
        {.kind = Kind::Action, .name = "SetFolderForSelectedItemsActn", .parent = "ActionList",
         .caption = "Set folder", .hint = "Set destination folder for selected list item(s)"},
        {.kind = Kind::Action, .name = "RestoreActn", .parent = "ActionList", .caption = "Restore",
         .hint = "Restore current backup", .shortcut = "Ctrl+R"},
        {.kind = Kind::Action, .name = "CancelActn", .parent = "ActionList", .caption = "Cancel",
         .hint = "Cancel the current operation"},
        {.kind = Kind::Action, .name = "CloseActn", .parent = "ActionList", .caption = "Exit"},
        {.kind = Kind::Action, .name = "OpenActn", .parent = "ActionList", .caption = "Open...",
         .shortcut = "Ctrl+O"},
        {.kind = Kind::Action, .name = "VerifyActn", .parent = "ActionList", .caption = "Verify backup",
         .hint = "Read every item of the backup and write nothing", .shortcut = "Ctrl+K"},
        {.kind = Kind::Action, .name = "CompareActn", .parent = "ActionList", .caption = "Compare with destination",
         .hint = "Compare the files in the destination folders with the backup and write nothing"},
        {.kind = Kind::Action, .name = "SaveLogActn", .parent = "ActionList", .caption = "Save log as...",
         .hint = "Write the log to a text file", .shortcut = "Ctrl+S"},
        {.kind = Kind::Action, .name = "ChooseFilesActn", .parent = "ActionList", .caption = "Choose files...",
         .hint = "Choose folders and files of the backup to restore", .shortcut = "Ctrl+F"},
        {.kind = Kind::ImageList, .name = "ListViewImageList", .options = opt::ShareImages},
        FormLangResDesign(),
        MsgLangResDesign(),
        MenuLangResDesign(),
    };
}

// The first vector is taken by value, so the controls' temporary is moved in and extended in
// place. The controls keep their places ahead of the other components, which preserves the
// creation order.
std::vector<ComponentDesign> Joined(std::vector<ComponentDesign> first, const std::vector<ComponentDesign>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// A function-local static is initialised once, even if several threads call at the same time, so
// both design lists are built and BuiltInText converts once per process. Every caller gets the
// same object.
const FormDesign& MainFormDesign() {
    // The controls fit this client size: the bottom buttons end at 402 + 25 = 427, leaving the
    // same 8-pixel margin as on the left.
    static const FormDesign design{
        .caption = "Lumavex backup restoration utility",
        .clientSize = {514, 435},
        .minSize = {420, 440},
        .position = TPosition::poScreenCenter,
        .showHint = true,
        .font = kProgramWindowFont,
        .components = Joined(MainFormControls(), MainFormOtherComponents()),
    };
    return design;
}
