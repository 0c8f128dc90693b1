// The plan of one restoration, worked out before anything is written: each
// file it will write or replace with its size, each entry clearing deletes, and
// each item that will fail with its reason, as far as that can be known
// without decoding data. The worker carries it out item by item; a dry run
// prints it; its totals drive the progress. Only what needs the data itself (a
// damaged item, a read error, a full disk) can end otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/LeftoverFiles.h"
#include "restoration/RestoreReports.h"
#include "restoration/RestoreRequest.h"

class PlannedTree;

enum class PlannedKind {
    File,    // a file written or replaced
    Folder,  // a folder copy's folder reached or made; a ZIP archive's folder entry
};

struct PlannedItem {
    PlannedKind kind = PlannedKind::File;
    // As the reports and the log name it: a folder copy's source path, or a
    // ZIP item's name below its destination.
    std::string name;
    std::uint64_t size = 0;
    std::string source;  // a folder copy's file or folder
    std::string target;  // the file written, or the folder reached
    bool replaces = false;    // a file is at the target now
    bool makesFolder = false; // the folder is made
    // Not empty: the item fails for this reason and nothing is tried for it.
    std::string failure;
    // A ZIP item whose destination folder is missing: the extraction ends
    // with an error here, before the item is reported.
    bool endsRun = false;
    // A folder copy's folder: the index of the first item after its content.
    std::size_t contentEnd = 0;
    // A ZIP item: its index in the archive, and the folder it goes below (the
    // request's destination, which outlives the plan).
    int archiveIndex = -1;
    const std::string* baseFolder = nullptr;

    bool Fails() const { return !failure.empty(); }
};

struct RestorePlan {
    std::vector<std::string> deletions;  // what clearing removes, in order
    std::vector<PlannedItem> items;      // in the order of the work
    WorkAmount total;                    // the files begun (folder entries not counted) and their bytes
    // The folders that files are written into, each once: where temporary
    // files that dead runs left are looked for.
    std::vector<std::string> writeFolders;
};

// Plans the request against the destinations as they are now; with
// simulateClearing the folder destinations are taken as cleared first (a dry
// run), otherwise they must have been cleared already. foldersMadeFirst are
// taken as existing folders (a front end makes missing destinations first).
RestorePlan MakeRestorePlan(const RestoreRequest& request, bool simulateClearing,
                            const std::vector<std::string>& foldersMadeFirst = {});

// The files of a folder copy, each folder before its content, in the order a
// restoration reads them; for a check of the data.
RestorePlan MakeReadingPlan(const std::string& folderCopy);

// What dead runs left in the plan's folders, which the restoration removes.
platform::LeftoverTally LeftoversIn(const RestorePlan& plan);

// The files among the items (folder entries are not counted) and their bytes.
WorkAmount TotalOf(const std::vector<PlannedItem>& items);

// The parts of the planning (PlanFolderCopy.cpp, PlanZipArchive.cpp).
void PlanFolderCopy(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan);
void PlanZipArchive(const RestoreRequest& request, PlannedTree& tree, RestorePlan& plan);
