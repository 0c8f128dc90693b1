// "compare [--only ELEMENT]... [--to DIR | --dest ELEMENT=DIR]... [--extra]
// [--version N] [--json] INDEX": how the folders a restoration would write
// stand against the backup, file by file; reads, never writes.
#pragma once

#include "Command.h"

namespace cli {

inline constexpr OptionSpec kCompareOptions[] = {
    {"to", true, false, "DIR", "compare with the files below DIR (default: the documents folder)"},
    {"dest", true, true, "ELEMENT=DIR", "compare ELEMENT with the files below DIR instead (repeatable)"},
    {"only", true, true, "ELEMENT", "compare only ELEMENT (repeatable)"},
    {"extra", false, false, "", "also list the files in the restored folders that the backup does not hold"},
    kVersionOption,
    kJsonOption};

// Exit: 0 every file identical, 1 anything differs (or is missing, or extra),
// 2 wrong usage, 3 the index or its data could not be opened.
int RunCompare(const ParsedArguments& arguments, Console& console);

}  // namespace cli
