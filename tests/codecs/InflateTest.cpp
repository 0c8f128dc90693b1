// Deflate: zlib-made streams of every block kind through both decoding paths.
#include <zlib.h>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "CodecTestSupport.h"
#include "ReferenceDeflate.h"
#include "restoration/codecs/Decode.h"
#include "restoration/codecs/Inflate.h"

namespace {

using namespace codectest;
using sampledata::ZlibDeflate;

// Whole and Streaming call one decoding path each; Chosen calls Inflate, which picks between them
// by the whole-buffer budget.
enum class Path { Whole, Streaming, Chosen };

// Decodes through the chosen path, reading at most piece bytes per read, and returns the sink's
// bytes. A DataError reaches the caller unchanged. The streaming path is given only the declared
// size, not the compressed size.
Bytes Inflated(Path path, const Bytes& compressed, std::uint64_t size, std::size_t piece = SIZE_MAX) {
    MemorySource source(compressed, piece);
    MemorySink sink;
    switch (path) {
    case Path::Whole: codecs::InflateWholeBuffer(source, sink, compressed.size(), size); break;
    case Path::Streaming: codecs::InflateStreaming(source, sink, size); break;
    case Path::Chosen: codecs::Inflate(source, sink, compressed.size(), size); break;
    }
    return sink.bytes;
}

const Path kPaths[] = {Path::Whole, Path::Streaming, Path::Chosen};

struct RoundTrip {
    const char* name;
    std::size_t size;
    bool random;
    int level;
    int strategy;
};

// Each case makes zlib emit one kind of block. Level 0 gives stored blocks, Z_FIXED gives fixed
// Huffman codes and level 9 on text gives dynamic codes. Random input stays incompressible, and
// Z_RLE gives matches over long runs.
const RoundTrip kRoundTrips[] = {
    {"OneByte", 1, false, 6, Z_DEFAULT_STRATEGY},
    {"StoredBlocks", 150'000, true, 0, Z_DEFAULT_STRATEGY},      // several 64 KiB stored blocks
    {"FixedBlocks", 40'000, false, 6, Z_FIXED},
    {"DynamicBlocks", 300'000, false, 9, Z_DEFAULT_STRATEGY},
    {"IncompressibleData", 70'000, true, 6, Z_DEFAULT_STRATEGY},
    {"RunsOfOneByte", 200'000, false, 6, Z_RLE},
};

class InflateRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(InflateRoundTrip, BothPathsGiveTheOriginalBytes) {
    const RoundTrip& c = GetParam();
    Bytes data = c.random ? RandomBytes(c.size, 7) : TextLikeBytes(c.size, 7);
    // All but the first and last 100 bytes become 'x', so Z_RLE has one long run to encode.
    if (c.strategy == Z_RLE) std::fill(data.begin() + 100, data.end() - 100, 'x');
    Bytes compressed = ZlibDeflate(data, c.level, c.strategy);
    for (Path path : kPaths) {
        EXPECT_EQ(Inflated(path, compressed, data.size()), data);
        // Reads of 999 bytes split the input at points that have nothing to do with block
        // boundaries.
        EXPECT_EQ(Inflated(path, compressed, data.size(), 999), data);
    }
}

INSTANTIATE_TEST_SUITE_P(Zlib, InflateRoundTrip, testing::ValuesIn(kRoundTrips),
                         testsupport::CaseName());

TEST(Inflate, ByteByByteInputIsDecoded) {
    Bytes data = TextLikeBytes(20'000, 3);
    Bytes compressed = ZlibDeflate(data, 6);
    for (Path path : kPaths) EXPECT_EQ(Inflated(path, compressed, data.size(), 1), data);
}

// Records how much input had been read when the first output arrived.
class WatchingSink : public codecs::ByteSink {
public:
    // Holds a reference to the source, so the source must outlive the sink. It keeps no bytes; it
    // only counts them and notes consumed() at the first write.
    explicit WatchingSink(const MemorySource& source) : source_(source) {}
    void Write(const std::uint8_t*, std::size_t size) override {
        if (written == 0) consumedAtFirstWrite = source_.consumed();
        written += size;
    }
    std::size_t consumedAtFirstWrite = 0;
    std::uint64_t written = 0;

private:
    const MemorySource& source_;
};

// Whether an item was decoded in one piece shows in when output starts: after all input was read, or before.
TEST(Inflate, ItemsBeyondTheBudgetAreDecodedAsAStream) {
    const std::size_t budget = static_cast<std::size_t>(codecs::kInflateWholeBufferBudget);
    struct Case {
        const char* name;
        Bytes data;
        bool onePiece;
    };
    // The budget must hold the compressed plus the uncompressed size. Text of two thirds of the
    // budget compresses well enough to stay under it. Random data of half the budget plus 1000
    // compresses to about its own size, so the sum goes over.
    const Case cases[] = {
        {"Small", TextLikeBytes(100'000, 11), true},
        {"CompressibleAboveHalfTheBudget", TextLikeBytes(budget * 2 / 3, 12), true},
        {"IncompressibleAboveHalfTheBudget", RandomBytes(budget / 2 + 1000, 13), false},
        {"LargerThanTheBudget", TextLikeBytes(budget + 1, 14), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes compressed = ZlibDeflate(c.data, 1);
        EXPECT_EQ(codecs::FitsWholeBufferBudget(compressed.size(), c.data.size()), c.onePiece);
        // Reads of 16 KiB make the source's consumption advance in steps that the sink can
        // observe.
        MemorySource source(compressed, 16 * 1024);
        WatchingSink sink(source);
        codecs::Inflate(source, sink, compressed.size(), c.data.size());
        EXPECT_EQ(sink.written, c.data.size());
        // One-piece decoding writes nothing until all the compressed bytes are read. Streaming
        // output must begin before half of them are read.
        if (c.onePiece)
            EXPECT_EQ(sink.consumedAtFirstWrite, compressed.size());
        else
            EXPECT_LT(sink.consumedAtFirstWrite, compressed.size() / 2);
    }
    EXPECT_FALSE(codecs::FitsWholeBufferBudget(UINT64_MAX, 1));  // sizes from a header must not overflow the sum
    EXPECT_FALSE(codecs::FitsWholeBufferBudget(1, UINT64_MAX));
}

TEST(Inflate, ADecoderReusesItsBuffersAcrossItems) {
    // One Decoder handles a large item, then a tiny one, then a mid-sized one, then one larger
    // than the first. Its reused buffers must give exact output each time, both after shrinking
    // and after growing.
    codecs::Decoder decoder;
    for (std::size_t size : {std::size_t{3'000'000}, std::size_t{10}, std::size_t{500'000}, std::size_t{3'500'000}}) {
        Bytes data = TextLikeBytes(size, static_cast<std::uint32_t>(size));
        Bytes compressed = ZlibDeflate(data, 6);
        MemorySource source(compressed);
        MemorySink sink;
        decoder.Decode(codecs::kDeflated, 0, source, sink, compressed.size(), data.size());
        EXPECT_EQ(sink.bytes, data);
    }
    // After those successes, the same decoder must still report an invalid one-byte stream as a
    // DataError.
    Bytes bad = {0x07};
    MemorySource source(bad);
    MemorySink sink;
    EXPECT_THROW(decoder.Decode(codecs::kDeflated, 0, source, sink, 1, 10), codecs::DataError);
}

TEST(Inflate, EmptyItems) {
    const Bytes nothing;
    // zlib's output for empty input still holds a final block, so this stream is not empty.
    const Bytes emptyStream = ZlibDeflate({}, 6);
    for (Path path : kPaths) {
        EXPECT_TRUE(Inflated(path, nothing, 0).empty());      // some writers store no stream at all
        EXPECT_TRUE(Inflated(path, emptyStream, 0).empty());
        // No data at all cannot give the 5 declared bytes.
        EXPECT_THROW(Inflated(path, nothing, 5), codecs::DataError);
    }
}

TEST(Inflate, BytesAfterTheFinalBlockAreIgnored) {
    Bytes data = TextLikeBytes(5000, 1);
    Bytes compressed = ZlibDeflate(data, 6);
    // These four bytes after the final block are never decoded, and the declared size still
    // matches.
    compressed.insert(compressed.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    for (Path path : kPaths) EXPECT_EQ(Inflated(path, compressed, data.size()), data);
}

TEST(Inflate, SizeMismatchesAreDataErrors) {
    Bytes data = TextLikeBytes(50'000, 2);
    Bytes compressed = ZlibDeflate(data, 6);
    for (Path path : kPaths) {
        EXPECT_THROW(Inflated(path, compressed, data.size() + 1), codecs::DataError);  // stream ends short
        EXPECT_THROW(Inflated(path, compressed, data.size() - 1), codecs::DataError);  // stream gives more
        // A non-empty stream declared as 0 bytes gives more than declared.
        EXPECT_THROW(Inflated(path, compressed, 0), codecs::DataError);
    }
}

// The stream holds 600000 bytes but declares only half. Both paths must throw, and the sink may
// have received at most 300000 bytes by then.
TEST(Inflate, NeverPassesMoreThanTheDeclaredSize) {
    Bytes data = TextLikeBytes(600'000, 2);
    Bytes compressed = ZlibDeflate(data, 6);
    const std::uint64_t declared = 300'000;
    for (Path path : {Path::Whole, Path::Streaming}) {
        MemorySource source(compressed);
        MemorySink sink;
        EXPECT_THROW(path == Path::Streaming ? codecs::InflateStreaming(source, sink, declared)
                                             : codecs::InflateWholeBuffer(source, sink, compressed.size(), declared),
                     codecs::DataError);
        EXPECT_LE(sink.bytes.size(), declared);
    }
}

TEST(Inflate, TruncatedStreamsAreDataErrors) {
    Bytes data = TextLikeBytes(30'000, 4);
    Bytes compressed = ZlibDeflate(data, 6);
    // Keeps nothing, one byte, half the stream, and all but the last byte.
    for (std::size_t keep : {std::size_t{0}, std::size_t{1}, compressed.size() / 2, compressed.size() - 1}) {
        SCOPED_TRACE(keep);
        Bytes cut(compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(keep));
        for (Path path : kPaths) EXPECT_THROW(Inflated(path, cut, data.size()), codecs::DataError);
    }
}

TEST(Inflate, InvalidStreamsAreDataErrors) {
    const Bytes cases[] = {
        {0x07},                          // final block of the reserved type 3
        {0x00, 0x05, 0x00, 0x05, 0x00},  // stored block whose length check does not match
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (const Bytes& bad : cases)
        for (Path path : kPaths) EXPECT_THROW(Inflated(path, bad, 10), codecs::DataError);
}

// Abort has nothing in common with DataError, so it passes only if the decoders let exceptions
// from the sink and the source through unchanged.
TEST(Inflate, ExceptionsFromTheStreamsPassThrough) {
    struct Abort {};
    struct AbortingSink : codecs::ByteSink {
        void Write(const std::uint8_t*, std::size_t) override { throw Abort{}; }
    };
    struct FailingSource : codecs::ByteSource {
        std::size_t Read(std::uint8_t*, std::size_t) override { throw Abort{}; }
    };
    Bytes data = TextLikeBytes(10'000, 9);
    Bytes compressed = ZlibDeflate(data, 6);
    for (Path path : kPaths) {
        MemorySource source(compressed);
        AbortingSink sink;
        EXPECT_THROW(path == Path::Streaming ? codecs::InflateStreaming(source, sink, data.size())
                                             : codecs::InflateWholeBuffer(source, sink, compressed.size(), data.size()),
                     Abort);
        FailingSource failing;
        MemorySink any;
        // A source that throws on its first read also covers Inflate, the call that picks the
        // path.
        EXPECT_THROW(codecs::Inflate(failing, any, compressed.size(), data.size()), Abort);
    }
}

}  // namespace

namespace {

// Finding where a stream of unknown sizes ends, as the archive scan needs.
TEST(MeasureDeflate, FindsTheExactEndOfAStreamFollowedByOtherBytes) {
    Bytes data(300000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 7919) >> 5);
    const Bytes compressed = ZlibDeflate(data, 6);
    Bytes followed = compressed;
    // The stream is followed by bytes that begin with 'P' and 'K'. The measured end must stop at
    // the final block and leave them out.
    const Bytes after = {'P', 'K', 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    followed.insert(followed.end(), after.begin(), after.end());
    for (const std::size_t piece : {std::size_t{1}, std::size_t{1000}, SIZE_MAX}) {
        SCOPED_TRACE(piece);
        MemorySource source(followed, piece);
        // Needs no declared size: it returns the compressed bytes up to the end of the final block
        // together with the decoded size.
        const auto extent = codecs::MeasureDeflate(source);
        ASSERT_TRUE(extent.has_value());
        EXPECT_EQ(extent->compressedSize, compressed.size());
        EXPECT_EQ(extent->uncompressedSize, data.size());
    }
}

TEST(MeasureDeflate, DamagedOrCutStreamsHaveNoEnd) {
    const Bytes compressed = ZlibDeflate(Bytes(5000, 'x'), 9);
    const Bytes cut(compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(compressed.size() / 2));
    const Bytes invalid = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // block type 3 does not exist
    // A cut, an invalid and an empty stream each give an empty result rather than an exception.
    for (const Bytes& bytes : {cut, invalid, Bytes()}) {
        MemorySource source(bytes);
        EXPECT_FALSE(codecs::MeasureDeflate(source).has_value());
    }
}

}  // namespace
