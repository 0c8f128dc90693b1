/*
 * Walks a header's extra data as a chain of fields, each a little-endian 16-bit id and 16-bit size
 * followed by that many bytes of data. ZIP64 fields replace the record's 32-bit sizes and offset
 * with 64-bit ones, by different rules for central and local headers. A Unicode path field
 * replaces the entry's name when its CRC matches the stored name. Fields with other ids are
 * skipped.
 */
#include "restoration/zip/ExtraFields.h"

#include <optional>
#include <string>
#include <utility>

#include "restoration/codecs/Crc32.h"
#include "restoration/zip/ZipErrors.h"
#include "restoration/zip/ZipFormat.h"

namespace zip {
namespace {

constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kUnicodePathExtraId = 0x7075;
constexpr std::uint32_t kInZip64Field = 0xFFFFFFFFu;

// The UTF-8 name of a Unicode path field (its data, without the field
// header), when it is valid for the stored name it stands for.
std::optional<std::string> UnicodePathName(std::string_view storedName, const std::uint8_t* data, std::size_t size) {
    // The field needs a version byte of 1 and a CRC-32 of the stored name bytes, 5 bytes in all;
    // the rest is the UTF-8 name. A field whose CRC does not match the stored name is ignored.
    if (size < 5 || data[0] != 1) return std::nullopt;
    const std::uint32_t nameCrc =
        codecs::Crc32(0, reinterpret_cast<const std::uint8_t*>(storedName.data()), storedName.size());
    if (Le32(data + 1) != nameCrc) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data + 5), size - 5);
}

void ApplyCentralZip64(EntryRecord& record, const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    // Only values that hold the 0xFFFFFFFF marker take 8 bytes, in the fixed order; if only
    // compressedSize is marked, its value is at data offset 0.
    const auto take = [&](std::uint64_t& value) {
        if (value != kInZip64Field) return;
        if (at + 8 > size) FailDamaged("a ZIP64 extra field is too short");
        value = Le64(data + at);
        at += 8;
    };
    take(record.uncompressedSize);
    take(record.compressedSize);
    take(record.localHeaderOffset);
}

void ApplyLocalZip64(EntryRecord& record, const std::uint8_t* data, std::size_t size) {
    std::size_t field = 0;
    // The compressed size sits at offset 8 when the uncompressed size is marked or the field is at
    // least 16 bytes long, and at 0 otherwise. With an 8-byte field and an unmarked uncompressed
    // size, a marked compressed size is read from offset 0.
    if (record.uncompressedSize == kInZip64Field) {
        if (size >= 8) record.uncompressedSize = Le64(data);
        field = 8;
    } else if (size >= 16) {
        field = 8;
    }
    if (record.compressedSize == kInZip64Field && field + 8 <= size) record.compressedSize = Le64(data + field);
}

}  // namespace

void ApplyExtraFields(HeaderKind kind, std::string_view storedName, const std::uint8_t* extra, std::size_t size,
                      DirectoryEntry& entry) {
    bool zip64Seen = false;
    for (std::size_t at = 0; at + 4 <= size;) {
        const std::uint16_t id = Le16(extra + at);
        const std::size_t fieldSize = Le16(extra + at + 2);
        const std::uint8_t* data = extra + at + 4;
        // A field that runs past the end stops the walk, so the rest is ignored and nothing is
        // read beyond size.
        if (at + 4 + fieldSize > size) break;
        if (id == kZip64ExtraId && kind == HeaderKind::Local) {
            ApplyLocalZip64(entry.record, data, fieldSize);
        } else if (id == kZip64ExtraId && !zip64Seen) {
            ApplyCentralZip64(entry.record, data, fieldSize);
        } else if (id == kUnicodePathExtraId) {
            if (std::optional<std::string> name = UnicodePathName(storedName, data, fieldSize)) {
                entry.name = std::move(*name);
                entry.utf8 = true;
            }
        }
        zip64Seen = zip64Seen || id == kZip64ExtraId;
        at += 4 + fieldSize;
    }
}

}  // namespace zip
