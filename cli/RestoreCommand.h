// extractor-cli restore [--to DIR] [--dest ELEMENT=DIR]... [--clear-folders]
//                       [--version N] [--json] INDEX
// Restores every element of a backup with the program's own worker and prints
// the log as the window shows it at the end: the failure lines, then the outcome.
#pragma once

#include "Command.h"
#include "ExistingFilesOption.h"

struct ArchiveListing;

namespace cli {

inline constexpr OptionSpec kRestoreOptions[] = {
    {"to", true, false, "DIR", "restore into DIR, made when missing (default: the documents folder)"},
    {"dest", true, true, "ELEMENT=DIR", "restore ELEMENT into DIR instead (repeatable, once per element)"},
    {"only", true, true, "ELEMENT", "restore only ELEMENT (repeatable); the others are left alone"},
    {"clear-folders", false, false, "", "empty the destinations of folder elements first"},
    {"dry-run", false, false, "",
     "write nothing: print each file that would be written, replaced or deleted and each item that would fail; "
     "only what needs the data itself (damaged data, a read error, a full disk) can still fail"},
    kVersionOption,
    kJsonOption,
    kExistingOption};

int RunRestore(const ParsedArguments& arguments, Console& console);

// The destination of each element and which are chosen, by --to, --dest and
// --only (restore, compare).
struct ElementTargets {
    std::vector<std::string> destinations;
    std::vector<bool> chosen;
};
ElementTargets ElementTargetsOf(const ParsedArguments& arguments, const ArchiveListing& listing);

}  // namespace cli
