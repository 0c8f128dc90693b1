// The keys that the translators of the program's four windows read, in reading
// order (form translator, then menu translator; message keys are "Str" + N).
// Shared by the tests of stand-in windows here and of the real windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace loctest {

// Each key is a component name, an underscore and a property; the form's own font, caption and
// hint keys come first, and each list view column carries its index in brackets.
inline const std::vector<std::string> kMainFormFormKeys{
    "ExtrMainForm_FontName", "ExtrMainForm_FontSize", "ExtrMainForm_FontCharset", "ExtrMainForm_Caption",
    "ExtrMainForm_Hint", "RestorationOptionsGbox_Caption", "RestorationOptionsGbox_Hint", "CommonFolderRbtn_Caption",
    "CommonFolderRbtn_Hint", "SeparateFoldersRbtn_Caption", "SeparateFoldersRbtn_Hint", "ClearFoldersChkbx_Caption",
    "ClearFoldersChkbx_Hint", "ListView_ColumnCaption[0]", "ListView_ColumnCaption[1]",
    "ListView_ColumnCaption[2]", "StatusLbl_Caption",
    "StatusLbl_Hint", "ProgressBar_Hint", "OpenDialog_Title", "SaveLogDialog_Title",
    "SetFolderForSelectedItemsActn_Caption", "SetFolderForSelectedItemsActn_Hint", "RestoreActn_Caption",
    "RestoreActn_Hint", "CancelActn_Caption", "CancelActn_Hint", "CloseActn_Caption", "CloseActn_Hint",
    "OpenActn_Caption", "OpenActn_Hint", "VerifyActn_Caption", "VerifyActn_Hint", "CompareActn_Caption",
    "CompareActn_Hint", "SaveLogActn_Caption", "SaveLogActn_Hint", "ChooseFilesActn_Caption", "ChooseFilesActn_Hint",
};

// Menu item keys have no window prefix and follow the main window's form keys.
inline const std::vector<std::string> kMainFormMenuKeys{
    "File_Caption", "Open_Caption", "Verify_Caption", "Compare_Caption", "SaveLog_Caption", "ChooseFiles_Caption",
    "Exit_Caption", "Help_Caption", "About_Caption",
};

// Names such as CancelBtn_Caption and OKActn_Caption appear in more than one window's list, so
// each list belongs with its own window.
inline const std::vector<std::string> kArchiveSelectionFormKeys{
    "ExtrArchiveSelectionForm_FontName", "ExtrArchiveSelectionForm_FontSize", "ExtrArchiveSelectionForm_FontCharset",
    "ExtrArchiveSelectionForm_Caption", "ExtrArchiveSelectionForm_Hint", "asfExplanation2Lbl_Caption",
    "asfExplanation2Lbl_Hint", "CancelBtn_Caption", "CancelBtn_Hint", "OKActn_Caption", "OKActn_Hint",
};

// Besides its own controls, this window reads a two-column list view, giving ColumnCaption[0] and
// [1].
inline const std::vector<std::string> kArchiveVariantSelectionFormKeys{
    "ExtrArchiveVariantSelectionForm_FontName", "ExtrArchiveVariantSelectionForm_FontSize",
    "ExtrArchiveVariantSelectionForm_FontCharset", "ExtrArchiveVariantSelectionForm_Caption",
    "ExtrArchiveVariantSelectionForm_Hint", "CancelBtn_Caption", "CancelBtn_Hint", "avsfInvitationLbl_Caption",
    "avsfInvitationLbl_Hint", "avsfExplanationLbl_Caption", "avsfExplanationLbl_Hint", "avListView_ColumnCaption[0]",
    "avListView_ColumnCaption[1]", "OKActn_Caption", "OKActn_Hint",
};

// Only form keys appear here: the about dialog has no menu translator.
inline const std::vector<std::string> kAboutDlgKeys{
    "ExtrAboutDlg_FontName", "ExtrAboutDlg_FontSize", "ExtrAboutDlg_FontCharset", "ExtrAboutDlg_Caption",
    "ExtrAboutDlg_Hint", "Label2_Caption", "Label2_Hint", "Label3_Caption", "Label3_Hint", "Label4_Caption",
    "Label4_Hint", "Label5_Caption", "Label5_Hint",
};

// "Str0" to "Str<count-1>".
inline std::vector<std::string> MessageKeys(int count) {
    std::vector<std::string> keys;
    // A count of zero or less gives an empty vector; MessageKeys(3) gives Str0, Str1 and Str2, the
    // names under which message number N is looked up.
    for (int i = 0; i < count; ++i) keys.push_back("Str" + std::to_string(i));
    return keys;
}

// Joins the parts in the order given and keeps duplicates, so a key found in two parts appears
// twice; each part is copied.
inline std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace loctest
