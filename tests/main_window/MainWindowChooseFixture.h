// The main window with the sample ZIP backup open, and a "Choose files"
// dialog that unticks what the test names.
#pragma once

#include "MainWindowFixture.h"
#include "main_window/choose_files/ChooseFilesForm.h"

namespace windowtest {

class MainWindowChoose : public MainWindow {
protected:
    void SetUp() override {
        windowtest::WriteZipBackup(programDir);
        Start();
    }
    // The dialog answers with answer after unticking the items at paths
    // (Docs opened first); opened counts its openings.
    void DialogUnticks(std::vector<std::string> paths, int answer = mrOk) {
        backend().OnModal = [this, paths, answer](TForm& shown) {
            auto& dialog = dynamic_cast<TExtrChooseFilesForm&>(shown);
            ++opened;
            dialog.ShownNode("Docs")->Expand();
            for (const std::string& path : paths) {
                TTreeNode* node = dialog.ShownNode(path);
                if (!node) ADD_FAILURE() << "not shown: " << path;
                if (node) dialog.FilesTreeView().PeerCheckClicked(*node);
            }
            return answer;
        };
    }
    TListItem& Row(int i) const { return List().Items()[i]; }
    std::vector<std::string> RowStates() const {
        std::vector<std::string> states;
        for (int i = 0; i < List().Items().Count(); ++i) {
            states.push_back(std::string(Row(i).Partial() ? "partial" : Row(i).Checked() ? "ticked" : "empty") + ": " +
                             Row(i).SubItem(1));
        }
        return states;
    }
    int opened = 0;
};

}  // namespace windowtest
