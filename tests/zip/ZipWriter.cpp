/*
 * Builds ZIP archives byte by byte for tests, plus zlib helpers for raw Deflate data and CRC-32
 * values. Add collects entries, and Build turns them into pieces, each preceded by a gap of zeros.
 * The pieces are the prefix, one local header with its data per entry, and a tail holding the
 * central directory, optional ZIP64 end record and locator, and end record. Bytes joins the pieces
 * with the gaps filled, while WriteTo seeks over the gaps. Recorded offsets exclude the prefix, so
 * a reader must account for the stub itself.
 */
#include "ZipWriter.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace ziptest {
namespace {

// Little-endian, as ZIP fields are stored; each helper keeps only its own bits, so Put16 of
// 0x12345 writes 0x45 0x23 and drops the rest.
void Put16(std::string& out, std::uint64_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint64_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, (v >> 16) & 0xFFFF);
}
void Put64(std::string& out, std::uint64_t v) {
    Put32(out, v & 0xFFFFFFFFu);
    Put32(out, v >> 32);
}

// Both a threshold and a marker: a value at or above it goes into a ZIP64 field and its 32-bit
// field holds 0xFFFFFFFF, so 0xFFFFFFFF itself also needs ZIP64.
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

}  // namespace

std::string Deflate(std::string_view data) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // Negative window bits above give raw Deflate with no zlib wrapper, as ZIP stores it;
    // deflateBound plus slack lets one Z_FINISH call end the stream.
    std::string out(deflateBound(&stream, data.size()) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string DeflateZeroMebibytes(std::uint64_t count) {
    // After a full flush the compressor starts afresh, so every further MiB
    // of zeros compresses to the same byte-aligned piece.
    const std::string zeros(1 << 20, '\0');
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // Two consecutive MiB are compressed and compared; only if both flushed pieces match is
    // repeating the first piece count times a valid stream.
    std::string pieces[2];
    for (std::string& piece : pieces) {
        piece.assign(1 << 16, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = static_cast<uInt>(piece.size());
        // 64 KiB of output must hold one flushed MiB of zeros, and all input must be consumed, or
        // the piece would be incomplete.
        if (deflate(&stream, Z_FULL_FLUSH) != Z_OK || stream.avail_in != 0) throw std::runtime_error("deflate");
        piece.resize(piece.size() - stream.avail_out);
    }
    deflateEnd(&stream);
    if (pieces[0] != pieces[1]) throw std::runtime_error("flushed pieces differ");
    std::string out;
    // Space for count pieces plus the two closing bytes, e.g. 4097 copies for the 4097 MiB item of
    // the ZIP64 test.
    out.reserve(pieces[0].size() * count + 2);
    for (std::uint64_t i = 0; i < count; ++i) out += pieces[0];
    out += std::string("\x03\x00", 2);  // a final empty block with fixed codes
    return out;
}

std::uint32_t Crc32(std::string_view data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::uint32_t CrcOfZeroMebibytes(std::uint64_t count) {
    const std::string zeros(1 << 20, '\0');
    const uLong piece = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    uLong crc = 0;
    // crc32_combine gives the CRC of two concatenated blocks, so after i steps crc covers i MiB; a
    // count of zero returns 0.
    for (std::uint64_t i = 0; i < count; ++i) crc = crc32_combine(crc, piece, static_cast<z_off_t>(zeros.size()));
    return static_cast<std::uint32_t>(crc);
}

ZipWriter& ZipWriter::Add(Entry entry) {
    entries_.push_back(std::move(entry));
    // Returns the writer so calls chain, as TwoItems does.
    return *this;
}

ZipWriter& ZipWriter::Add(std::string name, std::string data, std::uint16_t method) {
    Entry entry;
    entry.name = std::move(name);
    entry.data = std::move(data);
    entry.method = method;
    return Add(std::move(entry));
}

std::vector<ZipWriter::Piece> ZipWriter::Build() const {
    std::vector<Piece> pieces;
    pieces.push_back({prefix, 0});
    // The prefix is not counted, so every offset written below is relative to the byte after the
    // stub.
    std::uint64_t offset = 0;  // counted from the archive's start, after the prefix
    std::string central;

    for (const Entry& e : entries_) {
        // Given compressed bytes win; otherwise only kDeflated is compressed, and any other method
        // stores data unchanged.
        const std::string stored =
            e.compressed ? *e.compressed : (e.method == codecs::kDeflated ? Deflate(e.data) : e.data);
        const std::uint64_t size = e.uncompressedSize ? *e.uncompressedSize : e.data.size();
        const std::uint32_t crc = e.crc ? *e.crc : Crc32(e.data);
        // The gap is added before localOffset is taken, so the header's recorded offset lies after
        // its hole.
        offset += e.gapBefore;
        const std::uint64_t localOffset = offset;
        const bool zip64Sizes = e.zip64 || size >= kMax32 || stored.size() >= kMax32;
        const bool zip64Offset = e.zip64 || localOffset >= kMax32;

        std::string local;
        Put32(local, 0x04034b50);
        Put16(local, e.versionNeeded);
        Put16(local, e.flags);
        Put16(local, e.method);
        Put16(local, e.dosTime);
        Put16(local, e.dosDate);
        std::string localExtra;
        if (zip64Sizes) {
            Put16(localExtra, 1);
            Put16(localExtra, 16);
            // With a data descriptor even the ZIP64 sizes in the local header are zero, matching
            // the zeroed 32-bit fields.
            Put64(localExtra, e.dataDescriptor ? 0 : size);
            Put64(localExtra, e.dataDescriptor ? 0 : stored.size());
        }
        Put32(local, e.dataDescriptor ? 0 : crc);
        // Under ZIP64 the local 32-bit sizes are 0xFFFFFFFF even when a data descriptor follows.
        Put32(local, zip64Sizes ? kMax32 : (e.dataDescriptor ? 0 : stored.size()));
        Put32(local, zip64Sizes ? kMax32 : (e.dataDescriptor ? 0 : size));
        Put16(local, e.name.size());
        Put16(local, localExtra.size());
        local += e.name;
        local += localExtra;
        local += stored;
        if (e.dataDescriptor) {
            Put32(local, 0x08074b50);
            Put32(local, crc);
            // The descriptor's sizes are 8 bytes each only when the entry uses ZIP64 sizes, so
            // descriptor length is 16 or 24 bytes including signature.
            if (zip64Sizes) {
                Put64(local, stored.size());
                Put64(local, size);
            } else {
                Put32(local, stored.size());
                Put32(local, size);
            }
        }
        pieces.push_back({std::move(local), e.gapBefore});
        // The gap was already counted above, so only the header, name, extra field, data and
        // descriptor are added here.
        offset += pieces.back().bytes.size();

        std::string extra;
        if (zip64Sizes || zip64Offset) {
            std::string fields;
            // ZIP64 values follow a fixed order (uncompressed, compressed, offset), each only when
            // needed; an offset alone gives a field of 8 bytes.
            if (zip64Sizes) {
                Put64(fields, size);
                Put64(fields, stored.size());
            }
            if (zip64Offset) Put64(fields, localOffset);
            Put16(extra, 1);
            Put16(extra, fields.size());
            extra += fields;
        }
        // Extra fields from the test follow the ZIP64 field, so a reader must walk past it to find
        // them.
        extra += e.centralExtra;
        Put32(central, 0x02014b50);
        // Version made by: host system in the high byte, 30 in the low byte.
        Put16(central, (e.host << 8) | 30);
        Put16(central, e.versionNeeded);
        Put16(central, e.flags);
        Put16(central, e.method);
        Put16(central, e.dosTime);
        Put16(central, e.dosDate);
        Put32(central, crc);
        Put32(central, zip64Sizes ? kMax32 : stored.size());
        Put32(central, zip64Sizes ? kMax32 : size);
        Put16(central, e.name.size());
        Put16(central, extra.size());
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, e.externalAttributes);
        Put32(central, zip64Offset ? kMax32 : localOffset);
        central += e.name;
        central += extra;
    }

    const std::uint64_t directoryOffset = offset;
    const std::uint64_t count = entries_.size();
    std::string tail = central;
    // A count of 0xFFFF or more, such as 70000 items, forces ZIP64 because the end record's 16-bit
    // count would overflow or be taken as the marker.
    const bool needZip64 = zip64End || count >= 0xFFFF || directoryOffset >= kMax32 || central.size() >= kMax32;
    if (needZip64) {
        // The ZIP64 end record starts right after the directory; the locator below points there,
        // and 44 is the record's size after its size field.
        const std::uint64_t recordOffset = directoryOffset + central.size();
        Put32(tail, 0x06064b50);
        Put64(tail, 44);
        Put16(tail, 45);
        Put16(tail, 45);
        Put32(tail, 0);
        Put32(tail, 0);
        Put64(tail, count);
        Put64(tail, count);
        Put64(tail, central.size());
        Put64(tail, directoryOffset);
        Put32(tail, 0x07064b50);
        Put32(tail, 0);
        Put64(tail, recordOffset);
        Put32(tail, 1);
    }
    // recordedCount overrides only the end record's count; the directory and any ZIP64 record keep
    // the true count.
    const std::uint64_t shownCount = recordedCount ? *recordedCount : (needZip64 ? 0xFFFF : count);
    Put32(tail, 0x06054b50);
    Put16(tail, 0);
    Put16(tail, 0);
    Put16(tail, shownCount);
    Put16(tail, shownCount);
    Put32(tail, needZip64 ? kMax32 : central.size());
    Put32(tail, needZip64 ? kMax32 : directoryOffset);
    Put16(tail, comment.size());
    tail += comment;
    pieces.push_back({std::move(tail), 0});
    return pieces;
}

std::string ZipWriter::Bytes() const {
    std::string out;
    for (const Piece& piece : Build()) {
        out.append(piece.gap, '\0');
        out += piece.bytes;
    }
    return out;
}

void ZipWriter::WriteTo(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    std::uint64_t position = 0;
    for (const Piece& piece : Build()) {
        position += piece.gap;
        // Seeking only over nonzero gaps leaves holes in the file; position counts from the file's
        // start, prefix included.
        if (piece.gap) out.seekp(static_cast<std::streamoff>(position));
        out.write(piece.bytes.data(), static_cast<std::streamsize>(piece.bytes.size()));
        position += piece.bytes.size();
    }
    // The stream state is checked once at the end, which catches a failure in any earlier seek or
    // write.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace ziptest
