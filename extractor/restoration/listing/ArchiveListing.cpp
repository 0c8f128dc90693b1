#include "restoration/listing/ArchiveListing.h"

#include <new>
#include <unordered_set>

#include "platform/FolderEntries.h"
#include "platform/KnownFolders.h"
#include "platform/Path.h"
#include "restoration/listing/DataKind.h"
#include "restoration/zip/ItemName.h"
#include "restoration/zip/TUnZipper.h"

namespace {

using platform::kPathSeparator;

// The listing's own rule, not a safety check (the extraction refuses unsafe
// names itself): a first level that is empty, "." or ".." would name the
// destination or its parent and is no element. An element whose items are all
// refused is still listed, so that restoring it names each refused item.
bool IsElementName(const std::string& top) { return !top.empty() && top != "." && top != ".."; }

// Each top-level folder once (in the order first met), then the files.
std::vector<std::string> ListZipElements(TUnZipper& archive) {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::unordered_set<std::string> seen;
    for (int index = 0; index < archive.GetCount(); ++index) {
        const std::string name = zip::NormalisedItemName(archive.GetItem(index).FileName());
        const auto slash = name.find('/');
        std::string top = name.substr(0, slash);
        if (!IsElementName(top)) continue;
        if (slash == std::string::npos) {
            files.push_back(std::move(top));
        } else if (top += kPathSeparator; seen.insert(top).second) {
            folders.push_back(std::move(top));
        }
    }
    folders.insert(folders.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    return folders;
}

}  // namespace

std::string DefaultDestination() { return platform::WithTrailingSeparator(platform::DocumentsFolder()); }

std::vector<std::string> ListFolderCopyElements(const std::string& folder) {
    const auto entries = platform::FindEntries(folder + "*.*");
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        if (entry.isFolder) names.push_back(entry.name + kPathSeparator);
    }
    for (const auto& entry : entries) {
        if (!entry.isFolder) names.push_back(entry.name);
    }
    return names;
}

ListingOutcome ListArchive(const std::string& archivePath, OpenedBackup& backup) {
    OpenedBackup fresh;
    fresh.listing.archivePath = archivePath;
    fresh.listing.defaultDestination = DefaultDestination();
    if (IsFolderCopy(archivePath)) {
        fresh.listing.elementNames = ListFolderCopyElements(archivePath);
    } else {
        fresh.archive.reset(new (std::nothrow) TUnZipper());
        if (!fresh.archive) return ListingOutcome::NoUnzipper;
        fresh.archive->ExtractOptions = eoCreateDirs | eoRestorePath;
        fresh.archive->OpenArchive(archivePath);
        fresh.listing.recovered = fresh.archive->Recovered();
        try {
            fresh.listing.elementNames = ListZipElements(*fresh.archive);
        } catch (const std::bad_alloc&) {
            const int count = fresh.archive->GetCount();
            fresh = {};  // what the message needs
            throw ENotEnoughMemory(static_cast<std::uint64_t>(count));
        }
    }
    if (fresh.listing.elementNames.empty()) return ListingOutcome::Empty;
    fresh.listing.destinationFolders.assign(fresh.listing.elementNames.size(), fresh.listing.defaultDestination);
    backup = std::move(fresh);
    return ListingOutcome::Listed;
}
