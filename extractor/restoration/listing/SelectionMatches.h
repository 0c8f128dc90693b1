// Whether each entry of a selection takes anything of a backup's data: an
// entry that takes nothing is most likely mistyped, and a front end says so
// before anything is written.
#pragma once

#include <string>
#include <vector>

#include "restoration/plan/ItemSelection.h"

class TUnZipper;

// The entries of the selection (as the user gave them, in their order) that
// take no item of the data at dataPath (see ListDataItems). Errors of reading
// a ZIP archive raise the ZIP component's exceptions.
std::vector<std::string> EntriesTakingNothing(const ItemSelection& selection, const std::string& dataPath,
                                              TUnZipper* openArchive);
