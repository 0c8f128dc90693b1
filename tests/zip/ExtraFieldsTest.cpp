// The one walk of extra fields, as the central directory and the local-header
// scan each read it: which ZIP64 values it takes, when a field is damage, and
// when a Unicode path name replaces the stored one.
#include <gtest/gtest.h>

#include <optional>

#include "ZipWriter.h"
#include "restoration/zip/ExtraFields.h"
#include "restoration/zip/ZipErrors.h"

namespace {

using zip::HeaderKind;

// A fixed header field holding this value says the real value is in the ZIP64 field.
constexpr std::uint32_t kMarker = 0xFFFFFFFFu;  // "the value is in the ZIP64 field"

// Writes the lowest bytes of value, least significant first; Le(0x7075, 2) gives the two bytes
// 0x75, 0x70.
std::string Le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// One extra field: 2-byte ID, 2-byte data length, then the data; the length keeps only its low 16
// bits.
std::string Field(std::uint16_t id, const std::string& data) { return Le(id, 2) + Le(data.size(), 2) + data; }

// A ZIP64 field (ID 0x0001) holding each value as 8 bytes in the order given.
std::string Zip64(std::initializer_list<std::uint64_t> values) {
    std::string data;
    for (std::uint64_t v : values) data += Le(v, 8);
    return Field(0x0001, data);
}

// A Unicode path field: version byte 1, the CRC-32 of the name it is meant for, then the UTF-8
// name; the cases expect the name replaced only when that CRC matches the stored name.
std::string UnicodePath(const std::string& forName, const std::string& utf8) {
    return Field(0x7075, "\x01" + Le(ziptest::Crc32(forName), 4) + utf8);
}

// The three values a ZIP64 field may replace; the defaulted == lets EXPECT_EQ compare them as a
// whole.
struct Values {
    std::uint64_t uncompressed, compressed, offset;
    bool operator==(const Values&) const = default;
};

struct ExtraCase {
    const char* name;
    HeaderKind kind;
    Values fixed;                    // as the header's fixed fields hold them
    std::string extra;
    std::optional<Values> expected;  // nothing: the fields are damage
    std::string expectedName = "stored.txt";
};

class ExtraFields : public testing::TestWithParam<ExtraCase> {};

// Each case starts from an entry named "stored.txt" whose fixed values are the case's, applies the
// extra bytes, and checks values, name and the UTF-8 flag.
TEST_P(ExtraFields, AddWhatTheHeaderKindReads) {
    const ExtraCase& c = GetParam();
    zip::DirectoryEntry entry;
    entry.name = "stored.txt";
    entry.record.uncompressedSize = c.fixed.uncompressed;
    entry.record.compressedSize = c.fixed.compressed;
    entry.record.localHeaderOffset = c.fixed.offset;
    // The bytes go in as pointer and length, so the extra string may hold zero bytes.
    const auto* extra = reinterpret_cast<const std::uint8_t*>(c.extra.data());
    const auto apply = [&] { zip::ApplyExtraFields(c.kind, "stored.txt", extra, c.extra.size(), entry); };
    if (!c.expected) {
        EXPECT_THROW(apply(), zip::DamagedArchive);
        return;
    }
    apply();
    const Values got{entry.record.uncompressedSize, entry.record.compressedSize, entry.record.localHeaderOffset};
    EXPECT_EQ(got, *c.expected);
    EXPECT_EQ(entry.name, c.expectedName);
    // The UTF-8 flag must be set exactly when a Unicode path replaced the name.
    EXPECT_EQ(entry.utf8, c.expectedName != "stored.txt");
}

// Above the largest 32-bit value, 4'294'967'295, so it can only have come from a ZIP64 field.
constexpr std::uint64_t kBig = 5'000'000'000;

// Central headers read the ZIP64 values only for marked fields, in the order uncompressed,
// compressed, offset: {kMarker, 10, kMarker} with {kBig, kBig+1} gives offset kBig+1; a field
// shorter than the marks need is damage. Local headers take both sizes by position whether or not
// the uncompressed one is marked, and a short field just supplies what it has.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraFields,
    testing::Values(
        ExtraCase{"CentralTakesOnlyTheMarkedValuesInOrder", HeaderKind::Central, {kMarker, 10, kMarker},
                  Zip64({kBig, kBig + 1}), Values{kBig, 10, kBig + 1}},
        ExtraCase{"CentralReadsTheFirstZip64FieldOnly", HeaderKind::Central, {kMarker, 10, 20},
                  Zip64({kBig}) + Zip64({kBig + 7}), Values{kBig, 10, 20}},
        ExtraCase{"CentralFieldTooShortIsDamage", HeaderKind::Central, {kMarker, kMarker, 0}, Zip64({kBig}),
                  std::nullopt},
        ExtraCase{"CentralLeavesUnmarkedValuesAlone", HeaderKind::Central, {1, 2, 3}, Zip64({kBig, kBig, kBig}),
                  Values{1, 2, 3}},
        ExtraCase{"LocalHoldsBothSizesUncompressedFirst", HeaderKind::Local, {kMarker, kMarker, 0},
                  Zip64({kBig, kBig + 1}), Values{kBig, kBig + 1, 0}},
        ExtraCase{"LocalSkipsAnUnmarkedUncompressedSize", HeaderKind::Local, {30, kMarker, 0}, Zip64({kBig, kBig + 1}),
                  Values{30, kBig + 1, 0}},
        ExtraCase{"LocalTakesWhatAShortFieldHolds", HeaderKind::Local, {kMarker, kMarker, 0}, Zip64({kBig}),
                  Values{kBig, kMarker, 0}},
        ExtraCase{"ADamagedTailIsIgnored", HeaderKind::Central, {kMarker, 10, 20},
                  Zip64({kBig}) + Le(0x7075, 2) + Le(400, 2) + "short", Values{kBig, 10, 20}},
        ExtraCase{"AMatchingUnicodePathNamesTheItem", HeaderKind::Local, {1, 2, 3},
                  UnicodePath("stored.txt", "st\xC3\xB6red.txt"), Values{1, 2, 3}, "st\xC3\xB6red.txt"},
        ExtraCase{"AUnicodePathForAnotherNameIsIgnored", HeaderKind::Central, {1, 2, 3},
                  UnicodePath("other.txt", "other.txt"), Values{1, 2, 3}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
