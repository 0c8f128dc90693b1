// INI files read and written whole by one parser on every platform: each call
// loads the file into a SimpleIni document; a write changes the document and
// saves it whole. The file holds its texts in the machine's ANSI code page, the
// program in its native form (TextEncoding.h), so both directions convert:
// the system's own profile functions would decode such a file in the process's
// code page and lose every byte that is not valid there.
//
// The document is kept in the mode in which duplicate keys survive, so that a
// read returns the first occurrence of a key, as the Windows functions do.
#include "platform/IniFile.h"

// Values are 8-bit text used byte for byte: no character conversion.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION  // the template bodies, compiled here rather than linked
#include <SimpleIni.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

#include "platform/TextEncoding.h"

namespace platform {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

enum class Loaded { Ok, Missing, Unreadable };

// Reads the whole file. A file with a NUL byte counts as unreadable, since the
// parser would stop there and a save would lose the rest.
Loaded LoadBytes(const std::string& path, std::string& bytes) {
    FilePtr file(std::fopen(IniSystemPath(path).c_str(), "rb"));
    if (!file) return errno == ENOENT ? Loaded::Missing : Loaded::Unreadable;
    char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
    if (std::ferror(file.get())) return Loaded::Unreadable;
    return bytes.find('\0') == std::string::npos ? Loaded::Ok : Loaded::Unreadable;
}

// A document with duplicate keys kept (reads then take the first) that saves
// "key=value" lines.
class Document : public CSimpleIniA {
public:
    Document() : CSimpleIniA(/*utf8*/ false, /*multiKey*/ true, /*multiLine*/ false) { SetSpaces(false); }
};

// For reading: whatever cannot be loaded reads as an empty document.
void LoadForReading(const std::string& path, Document& doc) {
    std::string bytes;
    if (LoadBytes(path, bytes) == Loaded::Ok) doc.LoadData(bytes);
}

// For writing: a missing file starts empty; a file that exists but cannot be
// read must not be overwritten.
void LoadForWriting(const std::string& path, Document& doc) {
    std::string bytes;
    switch (LoadBytes(path, bytes)) {
        case Loaded::Missing: break;
        case Loaded::Unreadable: throw IniWriteError(path);
        case Loaded::Ok:
            if (doc.LoadData(bytes) < 0) throw IniWriteError(path);
            break;
    }
}

void Save(const Document& doc, const std::string& path) {
    std::string text;
    if (doc.Save(text) < 0) throw IniWriteError(path);
    FilePtr file(std::fopen(IniSystemPath(path).c_str(), "wb"));
    if (!file) throw IniWriteError(path);
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    if (!written || std::fclose(file.release()) != 0) throw IniWriteError(path);
}

}  // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    Document doc;
    LoadForReading(path_, doc);
    const char* value =
        doc.GetValue(NativeToAnsi(section).c_str(), NativeToAnsi(key).c_str(), nullptr);
    if (!value) return std::string(defaultValue);
    std::string stored(value);
    if (stored.size() > kMaxValueLength) stored.resize(kMaxValueLength);
    return AnsiToNative(stored);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Document doc;
    LoadForWriting(path_, doc);
    const std::string sectionName = NativeToAnsi(section), keyName = NativeToAnsi(key), text = NativeToAnsi(value);
    if (doc.SetValue(sectionName.c_str(), keyName.c_str(), text.c_str(), nullptr, /*forceReplace*/ true) < 0) {
        throw IniWriteError(path_);
    }
    Save(doc, path_);
}

void IniFile::EraseSection(std::string_view section) {
    Document doc;
    LoadForWriting(path_, doc);
    const std::string sectionName = NativeToAnsi(section);
    if (doc.GetSectionSize(sectionName.c_str()) < 0) return;  // nothing to erase
    doc.Delete(sectionName.c_str(), nullptr, true);
    Save(doc, path_);
}

IniWriteError::IniWriteError(const std::string& path) : std::runtime_error("Unable to write to " + path) {}

std::optional<int> ParseIniInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // from_chars accepts no sign or prefix of its own here: the digits must fill the rest.
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    if (magnitude > static_cast<std::uint64_t>(limit)) return std::nullopt;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<int>(value);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    return ParseIniInteger(ReadString(section, key, "")).value_or(defaultValue);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

}  // namespace platform
