// list --files: every item of a backup's data in a table like archive tools
// print, or as JSON.
#pragma once

#include <string>

#include "Command.h"
#include "restoration/listing/DataItems.h"
#include "restoration/plan/ItemSelection.h"

namespace cli {

// Writes the items of the data at dataPath as they are read (openArchive: its
// ZIP archive, already open, when there is one; recovered: read from its local
// headers); kExitItemsFailed when folders of a folder copy could not be read
// (each named on standard error), else kExitOk. Errors of opening the ZIP
// archive raise the ZIP component's exceptions before anything is written.
// With a selection, only the items it takes are written and counted.
int WriteItemListing(const std::string& dataPath, TUnZipper* openArchive, bool recovered, bool json,
                     Console& console, const ItemSelection* selection = nullptr);

}  // namespace cli
