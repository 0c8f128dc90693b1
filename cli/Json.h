// The command line's JSON documents, built with the JSON library. Two rules
// are ours: strings are made from raw bytes, and documents are written
// indented by two spaces with a line feed at the end.
//
// Strings: valid UTF-8 passes through unchanged; '"', '\' and control
// characters are escaped; every byte that is not part of valid UTF-8 is
// written as the escape of a lone low surrogate, \udc80..\udcff for the bytes
// 0x80..0xff. Valid UTF-8 never holds a surrogate, so the bytes come back
// exactly: read the string, turn each \udcXX back into the byte XX and
// encode everything else as UTF-8 (in Python: s.encode("utf-8", "surrogateescape")).
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace cli {

// Objects keep their members in the order they were added.
using Json = nlohmann::ordered_json;

// A string value holding any bytes. Every text of a document is made with
// it: the library alone would refuse bytes that are not UTF-8.
Json JsonText(std::string_view bytes);

// A date-time value (days since 1899-12-30): whole days as an integer, other
// values as the shortest number that reads back the same, null when not finite.
Json JsonDays(double value);

// The document as the command line writes it, without the final line feed.
std::string JsonDocumentText(const Json& document);

// Writes the document and a line feed.
void WriteJson(std::ostream& out, const Json& document);

// An object written as it is made, for a listing too long to hold whole: its
// members come one by one, and one of them may be an array whose elements come
// one by one. The text is WriteJson's of the same document, byte for byte.
class JsonObjectStream {
public:
    explicit JsonObjectStream(std::ostream& out) : out_(out) { out_ << '{'; }
    void Member(std::string_view key, const Json& value);
    void BeginArray(std::string_view key);
    void Element(const Json& value);
    void EndArray();
    // Closes the object and ends the line.
    void End();

private:
    void Key(std::string_view key);

    std::ostream& out_;
    bool firstMember_ = true;
    bool firstElement_ = true;
};

}  // namespace cli
