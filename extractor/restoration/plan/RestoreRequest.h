// What a front end asks the engine to restore: the elements with their
// destinations, the backup's data and the options.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "restoration/listing/DataKind.h"
#include "restoration/plan/ExistingFiles.h"
#include "restoration/plan/ItemSelection.h"
#include "restoration/reports/RestoreReports.h"

class TUnZipper;

struct RestoreRequest {
    // Clear the destination folders of folder elements first.
    bool clearFolders = false;
    // The elements in list order, and the destination of each (ending with the
    // separator). The lists belong to the caller and stay unchanged while a
    // worker uses them.
    const std::vector<std::string>* elementNames = nullptr;
    const std::vector<std::string>* destinationFolders = nullptr;
    // A folder copy (ending with the separator) or a ZIP archive open in archive.
    std::string archivePath;
    TUnZipper* archive = nullptr;
    // Which elements are restored (one flag per element); none: all of them.
    // The others are left alone: nothing of theirs is written or reported.
    const std::vector<bool>* chosen = nullptr;
    // Within the chosen elements, the items taken; none or empty: all of
    // them. Belongs to the caller like the lists above.
    const ItemSelection* selection = nullptr;
    // Missing destination folders are made, with the folders above them,
    // before anything is written.
    bool makeDestinations = true;
    // What happens to files already at their targets that are not identical.
    ExistingFiles existingFiles = ExistingFiles::Replace;
    // Asked once on the worker, after planning and before anything is
    // written, when the policy is Replace and files on disk are newer than
    // the backup's copies: the policy to use, or nothing to end the run.
    std::function<std::optional<ExistingFiles>(const NewerFilesFound&)> askAboutNewerFiles{};

    std::size_t ElementCount() const {
        return elementNames && destinationFolders ? std::min(elementNames->size(), destinationFolders->size()) : 0;
    }
    bool Chosen(std::size_t element) const { return !chosen || element >= chosen->size() || (*chosen)[element]; }
    // Whether the run takes anything of the element: it is chosen, and the
    // selection (if any) takes something of it.
    bool Takes(std::size_t element) const {
        if (!Chosen(element) || !selection || selection->Empty()) return Chosen(element);
        const std::string& name = (*elementNames)[element];
        if (!IsFolderElement(name)) return selection->TakesFile(SelectionPathOf(name));
        return selection->TakesFolder(SelectionPathOf(name)) != ItemSelection::Take::None;
    }
    // The folders the run restores into: the destinations of the elements it
    // takes anything of, each once, in name order.
    std::vector<std::string> ChosenDestinations() const {
        std::set<std::string> folders;
        for (std::size_t i = 0; i < ElementCount(); ++i) {
            if (Takes(i)) folders.insert((*destinationFolders)[i]);
        }
        return {folders.begin(), folders.end()};
    }
};
