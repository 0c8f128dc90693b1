// The main window's question before a restoration that would replace files
// newer than their copies in the backup: asked once, naming how many and the
// newest of them, with Replace, Keep newer files and Cancel.
#include "localisation/messages/MessageLists.h"
#include "main_window/ExtractorMainForm.h"
#include "main_window/NewerFilesForm.h"
#include "platform/DateTimeText.h"

using namespace localisation;

std::optional<ExistingFiles> TExtrMainForm::AskAboutNewerFiles(const NewerFilesFound& found) {
    if (!newerFilesForm_) newerFilesForm_ = new TExtrNewerFilesForm(App(), this);
    const std::string changed = platform::FormatLongDate(found.newestTime).value_or(std::string());
    const int question = found.count == 1 ? kMsgNewerFileQuestion : kMsgNewerFilesQuestion;
    const TExtrNewerFilesForm::Texts texts{
        Message(kMsgNewerFilesCaption),
        FillNumbered(Message(question), {std::to_string(found.count), found.newestName, changed}),
        Message(kMsgReplaceFilesButton),
        Message(kMsgKeepNewerFilesButton),
        Message(kMsgCancelQuestionButton),
    };
    return newerFilesForm_->Ask(texts);
}
