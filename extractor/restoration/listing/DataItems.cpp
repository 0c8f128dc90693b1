/*
 * Lists a backup's data item by item, handing each item to a visitor: a ZIP archive's directory
 * (from the archive already open, or from one opened here), or a folder copy walked depth first.
 * VisitDataItems returns only what the walk learns besides the items (recovered, unreadFolders),
 * and ListDataItems keeps a copy of each visited item in the result's items. CompressionMethodName
 * turns a ZIP method number into the name a listing prints.
 */
#include "restoration/listing/DataItems.h"

#include "platform/FileSystem.h"
#include "platform/FolderEntries.h"
#include "platform/Path.h"
#include "restoration/codecs/Decode.h"
#include "restoration/zip/ItemName.h"
#include "restoration/listing/DataKind.h"
#include "restoration/zip/TUnZipper.h"

namespace {

constexpr char kSep = platform::kPathSeparator;

// One DataItem is reused for every entry, and each of its five fields is set anew each time, so
// nothing from the previous item carries over. The result holds only the recovered flag; its items
// stay empty.
DataItems ListZipItems(TUnZipper& zipper, const DataItemVisitor& visit) {
    DataItems list;
    list.recovered = zipper.Recovered();
    DataItem listed;
    for (int i = 0; i < zipper.GetCount(); ++i) {
        const TZipItem& item = zipper.GetItem(i);
        // The stored name goes through NormalisedItemName ("\" read as "/") and then gets the
        // platform's separators, unsafe names included.
        listed.name = platform::WithPlatformSeparators(zip::NormalisedItemName(item.FileName()));
        listed.kind = item.IsFolder() ? DataItem::Kind::Folder : DataItem::Kind::File;
        listed.size = item.UncompressedSize();
        listed.modified = item.ModificationTime();
        listed.zip = DataItem::Zip{item.CompressionMethod(), item.CompressedSize(), item.Crc32(), item.Encrypted()};
        visit(listed);
    }
    return list;
}

// The relative path is empty or ends with the separator, so root + relative always forms a folder
// path. A folder that cannot be opened is recorded by its full path and its content is skipped,
// while the walk goes on with its siblings.
void ListFolder(const std::string& root, const std::string& relative, DataItems& list, const DataItemVisitor& visit) {
    bool opened = false;
    const auto entries = platform::FindEntries(root + relative + "*", &opened);
    if (!opened) {
        list.unreadFolders.push_back(root + relative);
        return;
    }
    for (const platform::FolderEntry& entry : entries) {
        DataItem item;
        item.name = relative + entry.name;
        item.kind = entry.isLink ? DataItem::Kind::Link
                                 : entry.isFolder ? DataItem::Kind::Folder : DataItem::Kind::File;
        if (item.kind == DataItem::Kind::Folder) item.name += kSep;
        // When the facts cannot be read, the item is still visited with size 0 and no date.
        if (const auto facts = platform::FactsOf(root + relative + entry.name)) {
            item.size = facts->size;
            item.modified = facts->modified;
        }
        visit(item);
        // Recursing after visit puts each folder before its content. The name, which ends with the
        // separator, becomes the next relative path. Links are never descended.
        if (item.kind == DataItem::Kind::Folder) ListFolder(root, item.name, list, visit);
    }
}

}  // namespace

DataItems VisitDataItems(const std::string& dataPath, TUnZipper* openArchive, const DataItemVisitor& visit) {
    if (!IsFolderCopy(dataPath)) {
        if (openArchive) return ListZipItems(*openArchive, visit);
        // With no archive open, a local unzipper is opened for this one listing. Its errors
        // propagate to the caller.
        TUnZipper zipper;
        zipper.OpenArchive(dataPath);
        return ListZipItems(zipper, visit);
    }
    DataItems list;
    ListFolder(dataPath, "", list, visit);
    return list;
}

DataItems ListDataItems(const std::string& dataPath, TUnZipper* openArchive) {
    std::vector<DataItem> items;
    // Each item is copied, because the item passed to the visitor is reused or goes out of scope
    // after the call.
    DataItems list = VisitDataItems(dataPath, openArchive, [&items](const DataItem& item) { items.push_back(item); });
    list.items = std::move(items);
    return list;
}
std::string CompressionMethodName(std::uint16_t method) {
    using namespace codecs;
    switch (method) {
    case kStored: return "Stored";
    case kShrunk: return "Shrunk";
    case kReducedFactor1: case kReducedFactor2: case kReducedFactor3: case kReducedFactor4:
        // The level is the distance from kReducedFactor1 plus one, so kReducedFactor1 gives
        // "Reduced1".
        return "Reduced" + std::to_string(method - kReducedFactor1 + 1);
    case kImploded: return "Imploded";
    case kDeflated: return "Deflated";
    case kDeflate64: return "Deflate64";
    // Methods the decoders do not read, named so that a listing says what they are.
    case kBzip2: return "BZip2";
    case kLzma: return "LZMA";
    case kZstandard: return "Zstandard";
    case kXz: return "XZ";
    case kPpmd: return "PPMd";
    case kAesEncrypted: return "AES";
    // Any other number is shown as is, for example 99 gives "method 99".
    default: return "method " + std::to_string(method);
    }
}
