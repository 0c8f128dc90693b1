// The small text parsers that read user data: the date and time of an XML
// index (in each kind of locale convention), the time stamp of archive and
// folder names, the references and integers of XML attribute values, the
// integers of language files, and the command line of extractor-cli. The
// first byte picks the parser, the rest is its text. Beyond memory errors it
// checks their promises: a date read is a real calendar date, a stamp is
// read only from digits, a decoded value is never longer than its text, and
// a command line is either parsed or refused with a usage error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "backup_index/ArchiveTimestamp.h"
#include "backup_index/XmlValues.h"
#include "platform/DateTimeText.h"
#include "platform/IniFile.h"

namespace {

using Order = platform::DateTimeConventions::Order;

platform::DateTimeConventions Conventions(std::uint8_t pick) {
    platform::DateTimeConventions c;
    c.order = pick % 3 == 0 ? Order::DayMonthYear : pick % 3 == 1 ? Order::MonthDayYear : Order::YearMonthDay;
    static const char* const kSeparators[] = {"/", ".", "-", ". ", ""};
    c.dateSeparators = {kSeparators[(pick >> 2) % 5], kSeparators[(pick >> 2) % 5]};
    if (pick & 0x20) c.dateSuffix = ".";
    if (pick & 0x40) c.timeSeparator = ".";
    if (pick & 0x80) {
        c.amDesignator = "vorm.";
        c.pmDesignator = "nachm.";
    }
    return c;
}

void DateTime(std::string_view text, std::uint8_t pick) {
    if (const auto time = platform::ParseDateTimeText(text, Conventions(pick))) {
        if (!IsValidCalendarTime(*time)) std::abort();
    }
}

void Stamp(std::string_view text) {
    CalendarTime stamp;
    if (!ParseTimestamp(text, stamp)) return;
    if (text.size() < kTimestampLength || stamp.year > 9999 || stamp.month > 99 || stamp.day > 99 ||
        stamp.hour > 99 || stamp.minute > 99)
        std::abort();
}

void XmlValue(std::string_view text, bool utf8) {
    // A reference never decodes to more bytes than it is written with.
    if (xmlvalues::DecodeReferences(text, utf8).size() > text.size()) std::abort();
    (void)xmlvalues::ToInteger(text);
}

void CommandLine(std::string_view text) {
    std::vector<std::string> arguments;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('\0', begin), text.size());
        arguments.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    static constexpr cli::OptionSpec kOptions[] = {
        cli::kJsonOption, cli::kVersionOption, {"to", true, true, "DIR", ""}, {"dry-run"}};
    (void)cli::AsksForHelp(arguments);
    try {
        const cli::ParsedArguments parsed = cli::ParseArguments(arguments, kOptions);
        if (parsed.Positionals().size() > arguments.size()) std::abort();
        if (parsed.Has("version") && !parsed.Value("version")) std::abort();
    } catch (const cli::UsageError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0: DateTime(text, data[0] / 5); break;
        case 1: Stamp(text); break;
        case 2: XmlValue(text, (data[0] & 0x80) != 0); break;
        case 3: (void)platform::ParseIniInteger(text); break;
        default: CommandLine(text); break;
    }
    return 0;
}
