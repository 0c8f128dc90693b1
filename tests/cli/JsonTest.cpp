#include "Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "CliTestSupport.h"

namespace {

using cli::Json;
using clitest::JsonString;

// The mark that carries a byte outside UTF-8 through the library (U+10FFFF):
// as text of its own it must come out as it went in.
const std::string kMark = "\xF4\x8F\xBF\xBF";

// An independent reader of one JSON string literal back into bytes, as a
// consumer would do it: \udc80..\udcff alone give the byte; other escapes and
// raw text give UTF-8. Nothing when the literal is not strict JSON or holds
// raw bytes that are not valid UTF-8.
std::optional<std::string> ReadBack(const std::string& literal) {
    // Encodes one code point as one to four UTF-8 bytes, chosen by range; for example 0xE9 is
    // below 0x800, so it becomes 0xC0|3 = 0xC3 followed by 0x80|0x29 = 0xA9.
    auto appendUtf8 = [](std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6), out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12), out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18), out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
        }
    };
    // Only the quoted form counts, so anything shorter than two characters or not opening and
    // closing with a quote is refused before the body is read.
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') return std::nullopt;
    const std::string body = literal.substr(1, literal.size() - 2);
    std::string out;
    // Every branch below advances i on its own, by one whole character or one whole escape, so the
    // loop header has no step.
    for (std::size_t i = 0; i < body.size();) {
        const auto c = static_cast<unsigned char>(body[i]);
        // A bare quote inside the body or any control byte below 0x20 is not strict JSON; 0x7F is
        // let through raw, as the writer's own test case expects.
        if (c == '"' || c < 0x20) return std::nullopt;
        if (c != '\\') {
            // Raw bytes: one whole UTF-8 character, decoded and checked.
            int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            if (length == 0 || i + length > body.size()) return std::nullopt;
            // The mask keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for length 3,
            // 0x07 for length 4.
            std::uint32_t cp = length == 1 ? c : c & (0x7F >> length);
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(body[i + k]);
                if ((next & 0xC0) != 0x80) return std::nullopt;
                cp = cp << 6 | (next & 0x3F);
            }
            // Refuses overlong forms, values past U+10FFFF and encoded surrogates; C0 AF decodes
            // to 0x2F, which is below the two-byte minimum 0x80, and ED A0 80 decodes to 0xD800.
            const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
            if (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
            // Copies the raw bytes as they stand instead of re-encoding cp, so the result holds
            // exactly what the literal held.
            out.append(body, i, length);
            i += length;
            continue;
        }
        // A backslash as the body's last byte is an escape cut off.
        if (i + 1 >= body.size()) return std::nullopt;
        const char e = body[i + 1];
        // The eight one-letter escapes line up position by position with the bytes they stand for.
        const std::string simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
        if (simple.find(e) != std::string::npos) {
            out += meaning[simple.find(e)];
            i += 2;
            continue;
        }
        if (e != 'u' || i + 6 > body.size()) return std::nullopt;
        const std::uint32_t unit = std::stoul(body.substr(i + 2, 4), nullptr, 16);
        i += 6;
        if (unit >= 0xDC80 && unit <= 0xDCFF) {
            out += char(unit - 0xDC00);  // an escaped byte
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return std::nullopt;  // never written for other surrogates
        } else {
            // All other surrogates are refused above, so characters beyond U+FFFF are accepted
            // only as raw UTF-8, never as an escaped pair.
            appendUtf8(out, unit);
        }
    }
    return out;
}

// Each case pairs input bytes with the exact literal expected. "\xE9\xA9" escapes both bytes
// because E9 begins a three-byte sequence that ends after A9, and A9 alone is then a stray
// continuation byte.
TEST(JsonString, EscapesWhatJsonRequiresAndPassesValidUtf8) {
    const struct {
        std::string bytes;
        std::string literal;
    } cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"C:\\new\\\"x\"", "\"C:\\\\new\\\\\\\"x\\\"\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        {"Caf\xE9", "\"Caf\\udce9\""},
        {"\x80\xFF", "\"\\udc80\\udcff\""},
        {"\xC3", "\"\\udcc3\""},                          // cut-off sequence
        {"\xC3\xA9\xC3", "\"\xC3\xA9\\udcc3\""},
        {"\xC0\xAF", "\"\\udcc0\\udcaf\""},               // overlong
        {"\xE0\x80\xAF", "\"\\udce0\\udc80\\udcaf\""},    // overlong
        {"\xED\xA0\x80", "\"\\udced\\udca0\\udc80\""},    // an encoded surrogate
        {"\xF4\x90\x80\x80", "\"\\udcf4\\udc90\\udc80\\udc80\""},  // above U+10FFFF
        {"\xE9\xA9", "\"\\udce9\\udca9\""},
        // The mark in the text stays text, whatever follows it.
        {kMark, "\"" + kMark + "\""},
        {kMark + "e9", "\"" + kMark + "e9\""},
        {kMark + kMark + "\xE9", "\"" + kMark + kMark + "\\udce9\""},
        {"\xE9" + kMark + "\\", "\"\\udce9" + kMark + "\\\\\""},
        {"\xF4\x8F\xBF", "\"\\udcf4\\udc8f\\udcbf\""},  // the mark cut off
    };
    // The expected literal goes into the failure message, so the failing case can be identified.
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.bytes), c.literal) << c.literal;
}

// Any bytes at all come back exactly from what is written.
TEST(JsonString, EveryByteStringComesBackExactly) {
    std::mt19937 random(12345);
    std::vector<std::string> samples = {"\xF0\x9F\x98", "\xED\xB2\x80", "\\udce9", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"};
    for (int n = 0; n < 3000; ++n) {
        std::string bytes;
        // The target length, 0 to 11, is drawn once; a piece of the mark can overshoot it by up to
        // three bytes.
        for (std::size_t length = random() % 12; bytes.size() < length;) {
            // Lean towards the bytes that make up UTF-8, so that valid and
            // broken sequences both come up often, and the mark too.
            const unsigned pick = random() % 5;
            // One pick in five appends the first one to four bytes of the mark, so whole and
            // cut-off marks both occur.
            if (pick == 4) {
                bytes += kMark.substr(0, 1 + random() % 4);
                continue;
            }
            // Pick 0 gives any byte, 1 a continuation byte 0x80..0xBF, 2 a byte from 0xC0 up, and
            // 3 a plain 'a'.
            bytes += char(pick == 0 ? random() % 256 : pick == 1 ? 0x80 + random() % 64 : pick == 2 ? 0xC0 + random() % 64 : 'a');
        }
        samples.push_back(bytes);
    }
    for (const auto& bytes : samples) {
        // ReadBack must accept the literal, and what it reads must equal the input byte for byte.
        const auto back = ReadBack(JsonString(bytes));
        ASSERT_TRUE(back) << JsonString(bytes);
        ASSERT_EQ(*back, bytes) << JsonString(bytes);
    }
}

TEST(JsonDocument, KeepsMemberOrderAndIsIndentedByTwo) {
    std::ostringstream out;
    cli::WriteJson(out, {{"n", -7},
                         {"list", {cli::JsonText("a"), Json::object(), Json::array()}},
                         {"flags", {true, false, nullptr}},
                         {"a", {{"z", cli::JsonText("Caf\xE9")}, {"size", std::uint64_t{1} << 40}}}});
    EXPECT_EQ(out.str(),
              "{\n"
              "  \"n\": -7,\n"
              "  \"list\": [\n"
              "    \"a\",\n"
              "    {},\n"
              "    []\n"
              "  ],\n"
              "  \"flags\": [\n"
              "    true,\n"
              "    false,\n"
              "    null\n"
              "  ],\n"
              "  \"a\": {\n"
              "    \"z\": \"Caf\\udce9\",\n"
              "    \"size\": 1099511627776\n"
              "  }\n"
              "}\n");
}

// Whole day counts print without a fraction; other values print in the shortest text that reads
// back exactly; NaN and either infinity print as null.
TEST(JsonDays, WholeDaysAreIntegersOthersShortestExactNonFiniteNull) {
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {-1.0, "-1"},
        {38411.0, "38411"},
        {38411.5, "38411.5"},
        {45356.604166666664, "45356.604166666664"},
        {0.1, "0.1"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::JsonDocumentText(cli::JsonDays(c.days)), c.text) << c.text;
    // Reading the printed text back yields the same double, so the shortest form loses no
    // precision.
    EXPECT_EQ(std::stod(cli::JsonDocumentText(cli::JsonDays(45356.604166666664))), 45356.604166666664);
}

// A listing written member by member and element by element reads exactly as
// the whole document would.
TEST(JsonObjectStream, WritesWhatTheWholeDocumentWouldByteForByte) {
    struct Case {
        const char* what;
        std::vector<Json> elements;
    };
    // A raw E9 byte and the mark together exercise both the escaped path and the raw path in every
    // member that holds this text.
    const std::string oddBytes = "caf\xe9 \xf4\x8f\xbf\xbf";
    const std::vector<Case> cases = {
        {"no element", {}},
        {"one element", {Json{{"name", cli::JsonText("a.txt")}, {"size", 1}}}},
        {"nested values and raw bytes",
         {Json{{"name", cli::JsonText(oddBytes)}, {"list", Json::array({1, 2})}, {"empty", Json::object()}},
          Json(nullptr), Json::array()}},
    };
    // Each case builds the whole object with the same member order the stream uses, then writes it
    // with WriteJson as the expected text.
    for (const Case& c : cases) {
        Json whole = {{"archive", cli::JsonText(oddBytes)}, {"flag", true}};
        whole["items"] = Json::array();
        for (const Json& element : c.elements) whole["items"].push_back(element);
        // The largest uint64 value checks that both paths print the full unsigned range the same
        // way.
        whole["files"] = std::uint64_t{18446744073709551615u};
        whole["unread_folders"] = Json::array();
        std::ostringstream expected;
        cli::WriteJson(expected, whole);

        std::ostringstream streamed;
        // Calls must follow document order: Member adds one member, BeginArray opens a named
        // array, Element appends to it, EndArray closes it, and End closes the object.
        cli::JsonObjectStream stream(streamed);
        stream.Member("archive", cli::JsonText(oddBytes));
        stream.Member("flag", true);
        stream.BeginArray("items");
        for (const Json& element : c.elements) stream.Element(element);
        stream.EndArray();
        stream.Member("files", std::uint64_t{18446744073709551615u});
        stream.Member("unread_folders", Json::array());
        stream.End();
        EXPECT_EQ(streamed.str(), expected.str()) << c.what;
    }
    // An object that gets no members before End must match WriteJson of an empty object.
    std::ostringstream empty;
    cli::JsonObjectStream(empty).End();
    std::ostringstream expected;
    cli::WriteJson(expected, Json::object());
    EXPECT_EQ(empty.str(), expected.str());
}

}  // namespace
