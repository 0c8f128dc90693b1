/*
 * Lists the items of a backup's data, a ZIP archive or a folder copy, as they are visited, either
 * as an aligned table or as a streamed JSON object. WriteItemListing filters each visited item
 * through an optional selection, adds it to Totals and hands it to TableListing or JsonListing,
 * which writes a row at once. After the visit each listing writes its totals. Folders that could
 * not be read are then named on standard error and turn the status to kExitItemsFailed.
 */
#include "ItemListing.h"

#include <cinttypes>
#include <cstdio>

#include "CalendarText.h"
#include "Json.h"
#include "Readable.h"
#include "RecoveryWarning.h"
#include "Summary.h"

namespace cli {
namespace {

// Local time as "2005-03-01 09:30"; "-" for none.
std::string DateText(const std::optional<CalendarTime>& time) { return time ? CalendarText(*time) : "-"; }

const char* KindText(DataItem::Kind kind) {
    switch (kind) {
    case DataItem::Kind::Folder: return "folder";
    case DataItem::Kind::Link: return "link";
    default: return "file";
    }
}

// Pads with spaces to width, on the left when right is set: Padded("42", 12, true) gives ten
// spaces then "42". Text that is already as wide or wider comes back uncut, so a long value pushes
// the later columns along.
std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

struct Totals {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    std::uint64_t compressed = 0;

    // Only files count; folders and links add nothing, and compressed bytes are summed only for
    // items that carry ZIP details.
    void Add(const DataItem& item) {
        if (item.kind != DataItem::Kind::File) return;
        ++files;
        bytes += item.size;
        if (item.zip) compressed += item.zip->compressedSize;
    }
};

Json ItemJson(const DataItem& item) {
    Json json = {{"name", JsonText(item.name)},
                 {"kind", KindText(item.kind)},
                 {"size", item.size},
                 {"modified", item.modified ? Json(CalendarText(*item.modified, 'T', true)) : Json(nullptr)}};
    if (item.zip) {
        char crc[9];
        // Eight lowercase hex digits, zero-filled, plus the terminator fill the nine bytes: a CRC
        // of 0x1a2b becomes "00001a2b".
        std::snprintf(crc, sizeof crc, "%08" PRIx32, item.zip->crc32);
        json["method"] = CompressionMethodName(item.zip->method);
        json["method_code"] = item.zip->method;
        json["compressed_size"] = item.zip->compressedSize;
        json["crc32"] = crc;
        json["encrypted"] = item.zip->encrypted;
    }
    return json;
}

// Each format writes the items as they come, so that no listing is held whole.
class JsonListing {
public:
    JsonListing(const std::string& dataPath, bool recovered, Console& console) : stream_(console.out) {
        Json head = {{"archive", JsonText(dataPath)}};
        if (recovered) AddRecoveredWarning(head);
        // The head, with its recovered warning when set, goes out member by member before the
        // items array opens, so these members come first in the document.
        for (const auto& [key, value] : head.items()) stream_.Member(key, value);
        stream_.BeginArray("items");
    }

    void Row(const DataItem& item) { stream_.Element(ItemJson(item)); }

    // Called after the visit: the array closes, then the totals and the unread folders follow in
    // the same object. No compressed total is written here.
    void End(const Totals& totals, const std::vector<std::string>& unreadFolders) {
        stream_.EndArray();
        stream_.Member("files", totals.files);
        stream_.Member("bytes", totals.bytes);
        Json unread = Json::array();
        for (const std::string& folder : unreadFolders) unread.push_back(JsonText(folder));
        stream_.Member("unread_folders", unread);
        stream_.End();
    }

private:
    JsonObjectStream stream_;
};

// Columns: size, for ZIP items the compressed size and the method, the date,
// the name. A folder or link shows its kind in the size column. The columns
// follow the first item (none: the plain ones).
class TableListing {
public:
    TableListing(const std::string& dataPath, Console& console) : out_(console.out) {
        out_ << "archive: " << Readable(dataPath) << '\n';
    }

    void Row(const DataItem& item) {
        // The first row fixes the layout. When it has ZIP details, every row and the totals line
        // get the compressed and method columns.
        if (!headed_) Head(item.zip.has_value());
        const bool file = item.kind == DataItem::Kind::File;
        std::string name = Readable(item.name);
        if (item.zip && item.zip->encrypted) name += "  (encrypted)";
        // Folders and links show "<folder>" or "<link>" in the size column and leave the
        // compressed column empty.
        Columns(file ? std::to_string(item.size) : std::string("<") + KindText(item.kind) + ">",
                item.zip && file ? std::to_string(item.zip->compressedSize) : "",
                item.zip ? CompressionMethodName(item.zip->method) : "", DateText(item.modified), name);
    }

    void End(const Totals& totals) {
        // With no rows the heading is still written, in the plain layout.
        if (!headed_) Head(false);
        out_ << Counted(totals.files, "file", "files") << ", " << Counted(totals.bytes, "byte", "bytes");
        if (zip_) out_ << " (" << totals.compressed << " compressed)";
        out_ << '\n';
    }

private:
    void Head(bool zip) {
        headed_ = true;
        zip_ = zip;
        Columns("Size", "Compressed", "Method", "Modified", "Name");
    }

    void Columns(const std::string& size, const std::string& compressed, const std::string& method,
                 const std::string& date, const std::string& name) {
        out_ << Padded(size, 12, true) << "  ";
        if (zip_) out_ << Padded(compressed, 12, true) << "  " << Padded(method, 10, false) << "  ";
        out_ << Padded(date, 16, false) << "  " << name << '\n';
    }

    std::ostream& out_;
    bool headed_ = false;
    bool zip_ = false;
};

}  // namespace

int WriteItemListing(const std::string& dataPath, TUnZipper* openArchive, bool recovered, bool json,
                     Console& console, const ItemSelection* selection) {
    if (recovered) WarnRecovered(console.err, dataPath);
    // An empty selection is dropped so that every item is taken.
    if (selection && selection->Empty()) selection = nullptr;
    const auto taken = [selection](const DataItem& item) {
        return !selection || selection->TakesFile(SelectionPathOf(item.name));
    };
    Totals totals;
    DataItems list;
    if (json) {
        JsonListing listing(dataPath, recovered, console);
        list = VisitDataItems(dataPath, openArchive, [&](const DataItem& item) {
            if (!taken(item)) return;
            totals.Add(item);
            listing.Row(item);
        });
        // list holds what VisitDataItems returned, so its unread folders are known only here,
        // after every row has been written.
        listing.End(totals, list.unreadFolders);
    } else {
        TableListing listing(dataPath, console);
        list = VisitDataItems(dataPath, openArchive, [&](const DataItem& item) {
            if (!taken(item)) return;
            totals.Add(item);
            listing.Row(item);
        });
        listing.End(totals);
    }
    for (const std::string& folder : list.unreadFolders) {
        console.err << "extractor-cli: " << Readable(folder) << ": the folder cannot be read; its content is not listed\n";
    }
    // Items left out by the selection do not change the status; only unread folders do.
    return list.unreadFolders.empty() ? kExitOk : kExitItemsFailed;
}

}  // namespace cli
