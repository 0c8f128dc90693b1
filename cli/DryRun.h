// "restore --dry-run": the engine's plan of a restoration, printed.
#pragma once

#include "Command.h"
#include "restoration/plan/RestorePlan.h"

namespace cli {

// Prints each entry --clear-folders would delete ("delete PATH"), each file
// that would be written ("write PATH", or "replace PATH" when a file is there),
// each item that would fail ("fail NAME: reason") and, when a missing
// destination would end the restoration, that item ("error NAME: reason");
// with json one object {"write": [...], "replace": [...], "delete": [...],
// "failed": [...], "error": {...}}. When the folders written to hold temporary
// files of dead runs, one line more says how many and their size
// ("leftovers": {"files": N, "bytes": B} in JSON). Returns the exit status the
// restoration would end with.
int PrintDryRun(const RestorePlan& plan, bool json, Console& console);

}  // namespace cli
