#include "ItemListing.h"

#include <cinttypes>
#include <cstdio>

#include "CalendarText.h"
#include "JsonWriter.h"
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

std::string Padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

struct Totals {
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    std::uint64_t compressed = 0;

    void Add(const DataItem& item) {
        if (item.kind != DataItem::Kind::File) return;
        ++files;
        bytes += item.size;
        if (item.zip) compressed += item.zip->compressedSize;
    }
};

// Each format writes the items as they come, so that no listing is held whole.
class JsonListing {
public:
    JsonListing(const std::string& dataPath, bool recovered, Console& console) : writer_(console.out) {
        writer_.BeginObject().Key("archive").String(dataPath);
        if (recovered) writer_.Key("recovered").Boolean(true).Key("warning").String(kRecoveredWarning);
        writer_.Key("items").BeginArray();
    }

    void Row(const DataItem& item) {
        writer_.BeginObject().Key("name").String(item.name).Key("kind").String(KindText(item.kind));
        writer_.Key("size").Integer(static_cast<std::int64_t>(item.size));
        writer_.Key("modified");
        if (item.modified) {
            writer_.String(CalendarText(*item.modified, 'T', true));
        } else {
            writer_.Null();
        }
        if (item.zip) {
            char crc[9];
            std::snprintf(crc, sizeof crc, "%08" PRIx32, item.zip->crc32);
            writer_.Key("method").String(CompressionMethodName(item.zip->method));
            writer_.Key("method_code").Integer(item.zip->method);
            writer_.Key("compressed_size").Integer(static_cast<std::int64_t>(item.zip->compressedSize));
            writer_.Key("crc32").String(crc).Key("encrypted").Boolean(item.zip->encrypted);
        }
        writer_.EndObject();
    }

    void End(const Totals& totals, const std::vector<std::string>& unreadFolders) {
        writer_.EndArray();
        writer_.Key("files").Integer(static_cast<std::int64_t>(totals.files));
        writer_.Key("bytes").Integer(static_cast<std::int64_t>(totals.bytes));
        writer_.Key("unread_folders").BeginArray();
        for (const std::string& folder : unreadFolders) writer_.String(folder);
        writer_.EndArray().EndObject().Finish();
    }

private:
    JsonWriter writer_;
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
        if (!headed_) Head(item.zip.has_value());
        const bool file = item.kind == DataItem::Kind::File;
        std::string name = Readable(item.name);
        if (item.zip && item.zip->encrypted) name += "  (encrypted)";
        Columns(file ? std::to_string(item.size) : std::string("<") + KindText(item.kind) + ">",
                item.zip && file ? std::to_string(item.zip->compressedSize) : "",
                item.zip ? CompressionMethodName(item.zip->method) : "", DateText(item.modified), name);
    }

    void End(const Totals& totals) {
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
                     Console& console) {
    if (recovered) WarnRecovered(console.err, dataPath);
    Totals totals;
    DataItems list;
    if (json) {
        JsonListing listing(dataPath, recovered, console);
        list = VisitDataItems(dataPath, openArchive, [&](const DataItem& item) {
            totals.Add(item);
            listing.Row(item);
        });
        listing.End(totals, list.unreadFolders);
    } else {
        TableListing listing(dataPath, console);
        list = VisitDataItems(dataPath, openArchive, [&](const DataItem& item) {
            totals.Add(item);
            listing.Row(item);
        });
        listing.End(totals);
    }
    for (const std::string& folder : list.unreadFolders) {
        console.err << "extractor-cli: " << Readable(folder) << ": the folder cannot be read; its content is not listed\n";
    }
    return list.unreadFolders.empty() ? kExitOk : kExitItemsFailed;
}

}  // namespace cli
