#include "Json.h"

#include <cmath>
#include <cstdint>

namespace cli {
namespace {

// A byte outside UTF-8 cannot travel in the library's strings. It travels as
// kMark and the byte's two hex digits, and a kMark of the text itself as two
// kMarks; the written document gets \udcXX for the first and one kMark for the
// second. kMark (U+10FFFF, a noncharacter) is UTF-8 the library writes as it
// is, like the hex digits, so what follows a mark is never changed.
constexpr std::string_view kMark = "\xF4\x8F\xBF\xBF";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence that starts at i, or 0.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    const std::size_t left = s.size() - i;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && IsContinuation(at(i + 1)) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3) return 0;
        const unsigned char c1 = at(i + 1);
        const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        const unsigned char high = c == 0xED ? 0x9F : 0xBF;  // no surrogates
        return c1 >= low && c1 <= high && IsContinuation(at(i + 2)) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4) return 0;
        const unsigned char c1 = at(i + 1);
        const unsigned char low = c == 0xF0 ? 0x90 : 0x80;   // no overlong forms
        const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        return c1 >= low && c1 <= high && IsContinuation(at(i + 2)) && IsContinuation(at(i + 3)) ? 4 : 0;
    }
    return 0;
}

// The library's text with each mark turned back as JsonText meant it.
std::string Unmarked(std::string dumped) {
    if (dumped.find(kMark) == std::string::npos) return dumped;
    std::string text;
    text.reserve(dumped.size());
    std::size_t from = 0;
    for (auto mark = dumped.find(kMark); mark != std::string::npos; mark = dumped.find(kMark, from)) {
        text.append(dumped, from, mark - from);
        const std::size_t after = mark + kMark.size();
        if (dumped.compare(after, kMark.size(), kMark) == 0) {
            text += kMark;
            from = after + kMark.size();
        } else {
            text += "\\udc";
            text.append(dumped, after, 2);
            from = after + 2;
        }
    }
    text.append(dumped, from);
    return text;
}

}  // namespace

Json JsonText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            text.append(kMark).append({kHex[byte >> 4], kHex[byte & 0xF]});
            ++i;
            continue;
        }
        const std::string_view sequence = bytes.substr(i, length);
        if (sequence == kMark) text += kMark;
        text += sequence;
        i += length;
    }
    return text;
}

Json JsonDays(double value) {
    if (!std::isfinite(value)) return nullptr;
    // The library writes every double with a fraction ("-1.0"); a whole
    // number of days reads better as one ("-1": none recorded).
    constexpr double kWholeNumbersExact = 9007199254740992.0;  // 2^53
    if (std::trunc(value) == value && std::fabs(value) < kWholeNumbersExact) return static_cast<std::int64_t>(value);
    return value;
}

std::string JsonDocumentText(const Json& document) { return Unmarked(document.dump(2)); }

void WriteJson(std::ostream& out, const Json& document) { out << JsonDocumentText(document) << '\n'; }

namespace {

// A value's text as it stands at a depth of the document: the library indents
// a nested value by its depth, two spaces a level, on every line after its first.
std::string TextAtDepth(const Json& value, int depth) {
    const std::string text = JsonDocumentText(value);
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    std::string indented;
    indented.reserve(text.size());
    for (const char c : text) {
        indented += c;
        if (c == '\n') indented += indent;
    }
    return indented;
}

}  // namespace

void JsonObjectStream::Key(std::string_view key) {
    out_ << (firstMember_ ? "\n  " : ",\n  ") << JsonDocumentText(JsonText(key)) << ": ";
    firstMember_ = false;
}

void JsonObjectStream::Member(std::string_view key, const Json& value) {
    Key(key);
    out_ << TextAtDepth(value, 1);
}

void JsonObjectStream::BeginArray(std::string_view key) {
    Key(key);
    out_ << '[';
    firstElement_ = true;
}

void JsonObjectStream::Element(const Json& value) {
    out_ << (firstElement_ ? "\n    " : ",\n    ") << TextAtDepth(value, 2);
    firstElement_ = false;
}

void JsonObjectStream::EndArray() { out_ << (firstElement_ ? "]" : "\n  ]"); }

void JsonObjectStream::End() { out_ << (firstMember_ ? "}\n" : "\n}\n"); }

}  // namespace cli
