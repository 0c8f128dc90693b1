// The "Choose files" dialog: the backup as a tree with a check box on every
// folder and file, and a search that narrows the tree to what matches. It
// shows a BackupTree and changes a copy of it; OK hands the copy back.
//
// The tree control holds only what the user has opened: a folder's children
// are made when it is first expanded, and a search runs a slice at a time on
// a timer, so a backup of millions of items neither waits nor freezes.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "localisation/WindowLangResSettings.h"
#include "main_window/choose_files/BackupTree.h"
#include "main_window/choose_files/TreeTexts.h"
#include "ui/Toolkit.h"

const ui::FormDesign& ChooseFilesFormDesign();

class TExtrChooseFilesForm : public ui::TForm {
public:
    // The timer of the search's slices; a slice goes on in steps of
    // kSearchStep nodes until searchSliceTime has passed (0: one step).
    static constexpr unsigned kSearchTimer = 1;
    static constexpr std::size_t kSearchStep = 65536;
    std::chrono::milliseconds searchSliceTime{40};

    TExtrChooseFilesForm(ui::Application& app, ui::Component* owner, const std::string& langFileName,
                         choosefiles::MessageText message);

    // Shows the dialog over tree, which it changes as the user chooses; on
    // OK true is returned, otherwise tree's choice is put back as it was.
    bool Choose(BackupTree& tree);
    // Told when the tree is shown, before the dialog waits for the user.
    std::function<void()> OnShown;
    // Told how long opening a folder ("expand") and a search ("search") took.
    std::function<void(const char* what, double seconds)> OnTimed;

    // What is shown, for the window's tests.
    const BackupTree& Tree() const { return *tree_; }
    ui::TEdit& SearchEdit() const { return *controls_.searchEdit; }
    ui::TTreeView& FilesTreeView() const { return *controls_.filesTreeView; }
    ui::TLabel& MatchLbl() const { return *controls_.matchLbl; }
    ui::TLabel& ChosenLbl() const { return *controls_.chosenLbl; }
    bool Searching() const { return search_ && !search_->Done(); }
    // The node of the tree control showing path ("Docs/sub"), or null when
    // it is not made (not expanded, or not matching the search).
    ui::TTreeNode* ShownNode(const std::string& path) const;

private:
    struct Controls {
        ui::TEdit* searchEdit = nullptr;
        ui::TTreeView* filesTreeView = nullptr;
        ui::TLabel* matchLbl = nullptr;
        ui::TLabel* chosenLbl = nullptr;
        localisation::WindowLangRes langRes;
    };
    Controls FindControls() const;

    void ShowTree();
    ui::TTreeNode& AddNode(ui::TTreeNode* parent, BackupTree::Node node);
    void MakeChildren(ui::TTreeNode& node);
    void ShowChecks(ui::TTreeNode& node);
    void ShowChecksAbove(ui::TTreeNode& node);
    void ShowChosen();

    // Events.
    void SearchEditChange();
    void SearchSlice();
    void FilesTreeViewCheckClick(ui::TTreeNode& node);
    void TickShownActnExecute();

    Controls controls_;
    choosefiles::MessageText message_;
    BackupTree* tree_ = nullptr;
    std::unique_ptr<TreeSearch> search_;
    std::chrono::steady_clock::time_point searchStart_{};
};
