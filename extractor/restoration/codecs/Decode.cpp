/*
 * Decodes one ZIP item by sending its compressed data to the decoder for its method code, and
 * sorts method codes into those decoded here and those that are only assigned. The free Decode
 * keeps no buffers: Inflate makes its own scratch for each call and stored data gets a buffer
 * sized for the item. Decoder creates an InflateScratch and a stored-copy buffer the first time a
 * Deflate or stored item needs them, then reuses them for every later item. Both paths meet in
 * DecodeItem, which applies the same size rules.
 */
#include "restoration/codecs/Decode.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "restoration/codecs/DataChecks.h"
#include "restoration/codecs/Explode.h"
#include "restoration/codecs/Inflate.h"
#include "restoration/codecs/Inflate64.h"
#include "restoration/codecs/Unreduce.h"
#include "restoration/codecs/Unshrink.h"

namespace codecs {

// The nine codes accepted here are the ones DecodeItem has a case for. The two lists must change
// together, or an accepted method reaches the UnsupportedMethod throw.
bool IsSupportedMethod(std::uint16_t method) {
    switch (method) {
    case kStored:
    case kShrunk:
    case kReducedFactor1:
    case kReducedFactor2:
    case kReducedFactor3:
    case kReducedFactor4:
    case kImploded:
    case kDeflated:
    case kDeflate64: return true;
    default: return false;
    }
}

bool IsAssignedMethod(std::uint16_t method) {
    if (IsSupportedMethod(method)) return true;
    // Assigned codes that nothing here names are given as numbers.
    static constexpr std::uint16_t kNotRead[] = {10, kBzip2, kLzma, 18, 19, 20, kZstandard, 94, kXz, 96, 97, kPpmd,
                                                 kAesEncrypted};
    // A supported code also counts as assigned, so only codes that appear in neither list come
    // back false.
    return std::find(std::begin(kNotRead), std::end(kNotRead), method) != std::end(kNotRead);
}

namespace {

// Used only by Decoder's kept buffer. Each read and write of stored data then moves at most 1 MiB
// at a time.
constexpr std::size_t kStoredChunk = 1 << 20;  // stored data per read and write

void CopyStoredThrough(ByteSource& source, ByteSink& sink, std::uint64_t size, std::span<std::uint8_t> buffer) {
    // Each pass asks for min(remaining, buffer size). With a 1 MiB buffer, a 2.5 MiB item is read
    // as 1 MiB, 1 MiB and then 0.5 MiB. A short read simply leaves more for the next pass.
    while (size > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
        const std::size_t got = ReadSourceBeforeEnd(source, buffer.data(), want, DataKind::kStored);
        sink.Write(buffer.data(), got);
        size -= got;
    }
}

// Stored data without a kept buffer: one as large as needed, up to a bound.
void CopyStored(ByteSource& source, ByteSink& sink, std::uint64_t size) {
    constexpr std::size_t kChunk = 256 * 1024;
    // The buffer is never larger than the item. A 10 KiB item gets 10 KiB and a 0-byte item gets
    // an empty buffer, so the loop never runs.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, kChunk)));
    CopyStoredThrough(source, sink, size, buffer);
}

void DecodeItem(std::uint16_t method, std::uint16_t generalPurposeFlags, ByteSource& source, ByteSink& sink,
                std::uint64_t compressedSize, std::uint64_t uncompressedSize, InflateScratch* scratch,
                std::span<std::uint8_t> copyBuffer) {
    switch (method) {
    case kStored:
        // For stored data the compressed size is used only for this check; the copy itself follows
        // uncompressedSize.
        Require(compressedSize == uncompressedSize, "stored item whose two sizes differ");
        // An empty span means no kept buffer exists, which is the free Decode path.
        if (copyBuffer.empty()) {
            CopyStored(source, sink, uncompressedSize);
        } else {
            CopyStoredThrough(source, sink, uncompressedSize, copyBuffer);
        }
        return;
    case kShrunk: Unshrink(source, sink, uncompressedSize); return;
    case kReducedFactor1:
    case kReducedFactor2:
    case kReducedFactor3:
    // Maps the code to its factor: code 2 gives 1 and code 5 gives 4.
    case kReducedFactor4: Unreduce(source, sink, uncompressedSize, method - kReducedFactor1 + 1); return;
    case kImploded: Explode(source, sink, uncompressedSize, generalPurposeFlags); return;
    // Only Inflate receives the compressed size and the scratch, because it chooses its decoding
    // path from the two sizes.
    case kDeflated: Inflate(source, sink, compressedSize, uncompressedSize, scratch); return;
    case kDeflate64: Inflate64(source, sink, uncompressedSize); return;
    default: throw UnsupportedMethod("compression method " + std::to_string(method) + " is not supported");
    }
}

}  // namespace

void Decode(std::uint16_t method, std::uint16_t generalPurposeFlags, ByteSource& source, ByteSink& sink,
            std::uint64_t compressedSize, std::uint64_t uncompressedSize) {
    // A null scratch and an empty span mean every call allocates its own memory.
    DecodeItem(method, generalPurposeFlags, source, sink, compressedSize, uncompressedSize, nullptr, {});
}

Decoder::Decoder() = default;
Decoder::~Decoder() = default;

void Decoder::Decode(std::uint16_t method, std::uint16_t generalPurposeFlags, ByteSource& source, ByteSink& sink,
                     std::uint64_t compressedSize, std::uint64_t uncompressedSize) {
    // Created on the first Deflate item and kept for all later ones.
    if (method == kDeflated && !inflateScratch_) inflateScratch_ = std::make_unique<InflateScratch>();
    // The bytes are left unset, which is fine because every read fills them before they are
    // written.
    if (method == kStored && !copyBuffer_) copyBuffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kStoredChunk);
    const std::span<std::uint8_t> copyBuffer =
        copyBuffer_ ? std::span<std::uint8_t>(copyBuffer_.get(), kStoredChunk) : std::span<std::uint8_t>();
    DecodeItem(method, generalPurposeFlags, source, sink, compressedSize, uncompressedSize, inflateScratch_.get(),
               copyBuffer);
}


}  // namespace codecs
