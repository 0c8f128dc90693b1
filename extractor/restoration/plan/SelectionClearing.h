// Which folders clearing empties when a selection takes only some items of an
// element: the folders it takes whole, and never one it takes only in part,
// so that the user's other files beside the chosen items stay.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct RestoreRequest;

// Below the chosen folder element (which the request's selection takes only
// in part), the topmost folders the selection takes whole, as targets ending
// with the separator, in the order of the data. Only folders that are there
// now and are reached from the destination through folders, never through a
// link, are named: clearing never leaves the destination.
std::vector<std::string> FoldersTakenWholeBelow(const RestoreRequest& request, std::size_t element);
