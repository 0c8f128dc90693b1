// The small dialog that asks whether files in the destination that are newer
// than their copies in the backup are replaced: Replace, Keep newer files,
// Cancel. Its texts are messages of the main window's list.
#pragma once

#include <optional>
#include <string>

#include "restoration/plan/ExistingFiles.h"
#include "ui/Toolkit.h"

const ui::FormDesign& NewerFilesFormDesign();

class TExtrNewerFilesForm : public ui::TForm {
public:
    struct Texts {
        std::string caption, question, replace, keepNewer, cancel;
    };

    TExtrNewerFilesForm(ui::Application& app, ui::Component* owner);

    // Shows the question; the policy chosen, or nothing for Cancel (and for
    // the dialog closed otherwise).
    std::optional<ExistingFiles> Ask(const Texts& texts);
};
