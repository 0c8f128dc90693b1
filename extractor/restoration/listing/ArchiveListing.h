// Listing a backup's data: its top-level entries, each an element with a
// default destination, and for a ZIP archive the archive itself, opened once
// and kept open for the restoration.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "restoration/zip/TUnZipper.h"

struct ArchiveListing {
    // A folder path ending with the separator, or the path of a ZIP archive.
    std::string archivePath;
    // Top-level entries: folders (ending with the separator) first, then files.
    std::vector<std::string> elementNames;
    // One per element, each the default destination.
    std::vector<std::string> destinationFolders;
    std::string defaultDestination;
    // The ZIP archive's central directory could not be used: its items were
    // read from their local headers.
    bool recovered = false;
};

// An opened backup: its listing and, for a ZIP archive, the open archive.
struct OpenedBackup {
    ArchiveListing listing;
    std::unique_ptr<TUnZipper> archive;
};

enum class ListingOutcome { Listed, Empty, NoUnzipper };

// The user's documents folder with the separator appended.
std::string DefaultDestination();

// A folder copy's elements: its subfolders (ending with the separator), then
// its files, each group in listing order, hidden and system entries included.
std::vector<std::string> ListFolderCopyElements(const std::string& folder);

// Lists the data at archivePath into backup. A ZIP archive lists the top-level
// folders of its items, each once, then its top-level files, each as often as
// it occurs; "\" in stored names counts as "/", and an item whose first part is
// empty, "." or ".." is not listed (no element may name the destination itself
// or its parent). Errors of reading the ZIP archive raise the ZIP component's
// exceptions. Leaves backup untouched unless it returns Listed.
ListingOutcome ListArchive(const std::string& archivePath, OpenedBackup& backup);
