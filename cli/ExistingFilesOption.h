// The command line's words for files already at their targets: the
// --existing option and the counts of what a run left alone.
#pragma once

#include <ostream>

#include "Arguments.h"
#include "Json.h"
#include "restoration/plan/ExistingFiles.h"
#include "restoration/reports/RestoreReports.h"

namespace cli {

inline constexpr OptionSpec kExistingOption{
    "existing", true, false, "replace|keep-newer|skip",
    "what to do with a file already there that is not identical to the backup's copy: replace it (the default), "
    "keep it when it is newer than the backup's copy, or skip every existing file; identical files are always "
    "left alone"};

// The policy --existing names; Replace without it. Throws UsageError for another word.
ExistingFiles ExistingFilesOf(const ParsedArguments& arguments);

// "extractor-cli: 3 files already there; kept 12 newer files; skipped 1 file",
// nothing when the run left nothing alone.
void WriteLeftAlone(std::ostream& err, const LeftAlone& leftAlone);
void AddLeftAloneJson(Json& document, const LeftAlone& leftAlone);

}  // namespace cli
