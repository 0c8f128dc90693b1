/*
 * Holds each window's localisation settings as constant data, and applies them to the translator
 * components. The stored values are applied with the component kept inactive. ActivateLangRes then
 * names the language file for all of a window's components before activating any of them, in the
 * window's order. Property and ignore lists are kept as string_view arrays and copied into string
 * vectors only when a component takes them.
 */
#include "localisation/WindowLangResSettings.h"

#include "localisation/SMLFormLangRes.h"
#include "localisation/SMLMenuLangRes.h"
#include "localisation/SMLMsgLangRes.h"
#include "platform/ProgramPath.h"

namespace localisation {
namespace {

// These are the single-text properties that form translators translate. The main window also
// translates Title.
constexpr std::string_view kCaptionHintTitle[] = {"Caption", "Hint", "Title"};
constexpr std::string_view kCaptionHint[] = {"Caption", "Hint"};
// These are the list-valued properties, handed to the form translators' SetStringsProperties.
constexpr std::string_view kTabsItems[] = {"Tabs", "Items"};

// These are the controls each form translator leaves untouched, named as in the window's design.
constexpr std::string_view kMainFormIgnored[] = {
    "MainMenu",       "File",           "Exit",       "N1",         "Open",
    "Help",           "About",          "Unzipper",   "CommonFolderEdit",
    "FolderSelectionBtn", "SetFolderForSelectedBtn", "ActionList", "SetFolderForAllActn",
    "ListViewImageList", "CloseBtn",    "ExtractBtn", "CancelBtn",  "DestinationsSelectionsGbox",
    "LogMemo",        "ChooseFilesBtn",
};
constexpr std::string_view kArchiveSelectionIgnored[] = {
    "asfExplanationLbl", "GroupBox", "TreeView", "ActionList", "TreeViewImageList", "OkBtn",
};
constexpr std::string_view kArchiveVariantSelectionIgnored[] = {"ActionList", "GroupBox", "OKBtn"};
constexpr std::string_view kAboutDlgIgnored[] = {"OkBtn", "Image", "Label1", "Label6"};
constexpr std::string_view kChooseFilesIgnored[] = {"ActionList", "OKBtn", "cffMatchLbl",
                                                    "cffChosenLbl", "TickShownBtn"};

// This is the order in which ActivateLangRes activates a window's components, and so the order in
// which their passes run.
constexpr LangResRole kFormMessagesMenu[] = {LangResRole::Form, LangResRole::Messages, LangResRole::Menu};
constexpr LangResRole kFormMessages[] = {LangResRole::Form, LangResRole::Messages};
constexpr LangResRole kFormOnly[] = {LangResRole::Form};

// This copy is needed because the component setters take vectors of std::string rather than views.
std::vector<std::string> Lines(std::span<const std::string_view> names) {
    return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

// The boolean fields are, in order: ignoreFormCaption, includeListViewHead, includeListViewItems
// and includeTreeViewItems. Here the list view header is translated.
const WindowLangResSettings kMainFormLangRes{
    "TExtrMainForm",
    {kCaptionHintTitle, kTabsItems, kMainFormIgnored, false, true, false, false},
    kFormMessagesMenu,
    "MainMenu",
};

// Tree view items are not included, so the index nodes that FillIndexTree builds are not touched
// by the form translator.
const WindowLangResSettings kArchiveSelectionFormLangRes{
    "TExtrArchiveSelectionForm",
    {kCaptionHint, kTabsItems, kArchiveSelectionIgnored, false, false, false, false},
    kFormMessages,
    {},
};

const WindowLangResSettings kArchiveVariantSelectionFormLangRes{
    "TExtrArchiveVariantSelectionForm",
    {kCaptionHint, kTabsItems, kArchiveVariantSelectionIgnored, false, true, false, false},
    kFormOnly,
    {},
};

const WindowLangResSettings kChooseFilesFormLangRes{
    "TExtrChooseFilesForm",
    {kCaptionHint, kTabsItems, kChooseFilesIgnored, false, false, false, false},
    kFormOnly,
    {},
};

const WindowLangResSettings kAboutDlgLangRes{
    "TExtrAboutDlg",
    {kCaptionHint, kTabsItems, kAboutDlgIgnored, false, false, false, false},
    kFormOnly,
    {},
};

void ApplyStoredSettings(TsmlLangRes& component) {
    const StoredLangResSettings& stored = kStoredLangResSettings;
    // The component is deactivated first, so the changes below do not start a pass on a
    // half-configured component. The final SetActive restores the stored value, which is false, so
    // it stays inactive.
    component.SetActive(false);
    component.SetLangFileName(std::string(stored.langFileName));
    component.SetIgnoreEmptyString(stored.ignoreEmptyString);
    component.SetAutoCreateMode(stored.autoCreateMode);
    component.SetAddBracket(stored.addBracket);
    component.SetActive(stored.active);
}

void ApplyStoredSettings(TsmlFormLangRes& component, const WindowLangResSettings& window) {
    // The shared stored values are applied first. The window's lists and flags are then applied on
    // top of them.
    ApplyStoredSettings(static_cast<TsmlLangRes&>(component));
    const FormLangResSettings& form = window.form;
    component.SetStringProperties(Lines(form.stringProperties));
    component.SetStringsProperties(Lines(form.stringsProperties));
    component.SetIgnoreControls(Lines(form.ignoreControls));
    component.SetIgnoreFormCaption(form.ignoreFormCaption);
    component.SetIncludeListViewHead(form.includeListViewHead);
    component.SetIncludeListViewItems(form.includeListViewItems);
    component.SetIncludeTreeViewItems(form.includeTreeViewItems);
}

void ApplyStoredSettings(TsmlMenuLangRes& component, const WindowLangResSettings& window) {
    ApplyStoredSettings(static_cast<TsmlLangRes&>(component));
    // An empty menuName gives a null menu. Otherwise the menu is looked up by name among the
    // components of the translator's owner.
    component.SetMenu(window.menuName.empty() ? nullptr : component.Owner()->FindComponent(window.menuName));
}

void ActivateLangRes(const WindowLangResSettings& window, const WindowLangRes& components, const std::string& fileName) {
    auto componentOf = [&](LangResRole role) -> TsmlLangRes* {
        switch (role) {
            case LangResRole::Form: return components.form;
            case LangResRole::Messages: return components.messages;
            case LangResRole::Menu: return components.menu;
        }
        return nullptr;
    };
    // File names are set on every component in a first pass, so no component activates while
    // another still lacks its file. Roles the window does not have are null and are skipped.
    for (LangResRole role : window.activationOrder) {
        if (TsmlLangRes* component = componentOf(role)) component->SetLangFileName(fileName);
    }
    // The activation runs each component's pass immediately, in the order of activationOrder.
    for (LangResRole role : window.activationOrder) {
        if (TsmlLangRes* component = componentOf(role)) component->SetActive(true);
    }
}

// For example, a title of "Tool" gives "Tool.lng".
std::string LanguageFileName() { return platform::ApplicationTitle() + ".lng"; }

std::vector<std::string> MessageListLines(std::span<const std::string_view> texts) {
    std::vector<std::string> lines;
    lines.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Index i becomes the key "Str" followed by i, the same key that GetLangMessage builds.
        // For example, {"Error", "Read error"} gives "Str0=Error" and "Str1=Read error".
        lines.push_back("Str" + std::to_string(i) + "=" + std::string(texts[i]));
    }
    return lines;
}

}  // namespace localisation
