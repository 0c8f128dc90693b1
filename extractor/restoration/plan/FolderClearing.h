// Clearing a folder destination before it is restored: everything below it
// is deleted, hidden and system entries included, then the folder itself when
// it is empty. A symbolic link, junction or other reparse point is removed
// itself, never followed: the content of its target stays, also when the
// folder itself is such a link. A read-only file stays, and so do the folders
// above it. The dry run walks the same way without deleting.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"

class PlannedTree;
struct RestoreRequest;

// The folders a request clears: the destination of each chosen folder element
// (file elements are never cleared) where something is there now; with a
// selection, only the folders it takes whole. The dry run plans their
// clearing, the worker clears them.
std::vector<std::string> FoldersCleared(const RestoreRequest& request);

// Deletes as described, stopping before the next entry once the event is
// signalled. Entries that cannot be deleted stay, silently. folder ends with
// the separator.
void ClearFolder(const std::string& folder, const platform::ManualResetEvent& stopEvent);

// What ClearFolder would delete, in the order it deletes (each folder after its
// content), recorded in tree as gone.
void PlanClearing(const std::string& folder, PlannedTree& tree, std::vector<std::string>& deletions);
