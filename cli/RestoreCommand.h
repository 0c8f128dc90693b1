// extractor-cli restore [--to DIR] [--dest ELEMENT=DIR]... [--only PATH]... [--clear-folders]
//                       [--version N] [--json] INDEX
// Restores every element of a backup with the program's own worker and prints
// the log as the window shows it at the end: the failure lines, then the outcome.
#pragma once

#include "Command.h"
#include "ExistingFilesOption.h"
#include "OnlyOption.h"

#include "restoration/listing/ArchiveListing.h"

namespace cli {

inline constexpr OptionSpec kRestoreOptions[] = {
    {"to", true, false, "DIR", "restore into DIR, made when missing (default: the documents folder)"},
    {"dest", true, true, "ELEMENT=DIR", "restore ELEMENT into DIR instead (repeatable, once per element)"},
    kOnlyOption,
    {"clear-folders", false, false, "", "empty the destinations of folder elements first (with --only: the folders taken whole)"},
    {"dry-run", false, false, "",
     "write nothing: print each file that would be written, replaced or deleted and each item that would fail; "
     "only what needs the data itself (damaged data, a read error, a full disk) can still fail"},
    kVersionOption,
    kJsonOption,
    kExistingOption};

int RunRestore(const ParsedArguments& arguments, Console& console);

// The destination of each element, which are chosen and the items taken in
// them, by --to, --dest and --only (restore, compare).
struct ElementTargets {
    std::vector<std::string> destinations;
    std::vector<bool> chosen;
    ItemSelection items;
};
ElementTargets ElementTargetsOf(const ParsedArguments& arguments, const ArchiveListing& listing);

// Opens the backup of indexPath and reads the targets the options give, each
// --only taking something (restore, compare); not kExitOk: the backup could
// not be opened, and that has been reported.
int OpenChosen(const ParsedArguments& arguments, const std::string& indexPath, bool json, Console& console,
               OpenedBackup& backup, ElementTargets& chosen);

}  // namespace cli
