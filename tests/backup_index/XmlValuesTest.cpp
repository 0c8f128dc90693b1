/*
 * Checks three helpers for XML attribute values against tables of cases: reference decoding under
 * each document encoding, integer reading that follows atoi, and detection of UTF-8 documents
 * parsed by tinyxml2. Each case streams its input into the failure message, so a mismatch names
 * the text that caused it.
 */
#include "backup_index/XmlValues.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

namespace {

// In ANSI a numeric reference becomes one byte only up to 0xFF, e.g. &#xFF; gives byte FF but C3
// BF in UTF-8; larger code points stay literal in ANSI. UTF-8 takes up to 0x10FFFF, while
// surrogates, zero and values past 0x10FFFF stay literal in both.
TEST(XmlValues, DecodesReferencesByTheDocumentsEncoding) {
    const struct {
        const char* raw;
        const char* ansi;
        const char* utf8;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'", "<>&\"'"},
        {"&amp;lt;", "&lt;", "&lt;"},  // decoded once
        {"&#72;&#x69;", "Hi", "Hi"},
        {"&#xFF;", "\xFF", "\xC3\xBF"},
        {"&#x100;", "&#x100;", "\xC4\x80"},
        {"&#x10FFFF;", "&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        {"&#x110000;", "&#x110000;", "&#x110000;"},
        {"&#xD800;", "&#xD800;", "&#xD800;"},
        {"&#0;&#x0;", "&#0;&#x0;", "&#0;&#x0;"},
        {"&#X41;", "&#X41;", "&#X41;"},  // only a lower-case x
        {"&#0000000000000000000000000065;", "A", "A"},
        {"&#65", "&#65", "&#65"},
        {"&AMP;", "&AMP;", "&AMP;"},
        {"&", "&", "&"},
        {"a & b; c", "a & b; c", "a & b; c"},
    };
    // Each case is decoded both ways, so one table covers both encodings.
    for (const auto& c : cases) {
        EXPECT_EQ(xmlvalues::DecodeReferences(c.raw, false), c.ansi) << c.raw;
        EXPECT_EQ(xmlvalues::DecodeReferences(c.raw, true), c.utf8) << c.raw;
    }
}

// A value of nothing but "&" stays as it is; that it decodes in time linear in
// its length is measured by bench/xml_values_bench.
TEST(XmlValues, ManyAmpersandsStayAsTheyAre) {
    // Only the last "&" is followed by ";", and "&;" names nothing, so the text is unchanged.
    const std::string raw = std::string(200000, '&') + ";";
    EXPECT_EQ(xmlvalues::DecodeReferences(raw, false), raw);
}

// Values past the int32 range clamp to its limits, a sign counts once, and reading stops at the
// first non-digit.
TEST(XmlValues, IntegersReadLikeAtoi) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0}, {"abc", 0}, {"12abc", 12}, {" -5", -5}, {"\t\n\v\f\r 9", 9}, {"+", 0}, {"-", 0},
        {"--1", 0}, {"+-1", 0}, {"1e3", 1}, {"3.9", 3}, {"2147483647", 2147483647},
        {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1}, {"-2147483649", -2147483647 - 1},
        {"000000000000000000000000042", 42}, {"99999999999999999999999999", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(xmlvalues::ToInteger(c.text), c.value) << '"' << c.text << '"';
}

// A BOM, or a declaration with no encoding, counts as UTF-8; a bare document does not. The
// encoding name ignores case and spaces around "=".
TEST(XmlValues, KnowsWhenADocumentIsUtf8) {
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {
        {"<r/>", false},
        {"\xEF\xBB\xBF<r/>", true},
        {"<?xml version=\"1.0\"?><r/>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>", true},
        {"<?xml version='1.0' encoding = 'utf8'?><r/>", true},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r/>", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>", false},
    };
    for (const auto& c : cases) {
        // Entity processing is off, so tinyxml2 leaves references in the text as written.
        tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
        ASSERT_EQ(document.Parse(c.text), tinyxml2::XML_SUCCESS) << c.text;
        EXPECT_EQ(xmlvalues::IsUtf8Document(document), c.utf8) << c.text;
    }
}

}  // namespace
