/*
 * Runs extractor-cli's info command on index files built by the test writer and checks its output
 * to the byte: the JSON object on standard output and the aligned text for people. One set of
 * index contents, Contents(), is written in binary and in XML form so the two readers can be
 * compared, while hand-built binaries cover a missing or non-numeric date and an unusual method
 * number. Reader failures, a bad date in XML, usage mistakes and help are checked for their exit
 * statuses (0, 2 and 3) and for which stream carries the text.
 */
#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "IndexFileWriter.h"
#include "TempDir.h"

namespace {

using clitest::RunCli;
using testsupport::TempDir;

// An index whose texts hold a quote, a backslash, a tab and a byte of the
// system code page that is not UTF-8.
indexwriter::IndexContents Contents() {
    indexwriter::IndexContents c;
    c.version = 7;
    c.name = "Caf\xE9 \"Q\"\t1";
    c.last_update = {2005, 2, 28, 12, 0, 0, 0};
    // Two elements: a folder with two exclusions, a path and a mask, and a file marked excluded
    // with no exclusions. Both outputs list them in this order.
    c.elements = {{"C:\\Docs\\", false, {"C:\\Docs\\tmp\\", "*.bak"}}, {"D:\\a.txt", true, {}}};
    c.include_mask = "*.*";
    c.exclude_mask = "";
    c.apply_masks_to_folders = true;
    c.device = "E:";
    c.backup_folder = "Backups\\";
    c.writing_speed = -1;
    c.use_compression = false;
    c.compression_level = 2;
    c.use_timestamps = true;
    c.timestamps_using_method = 1;
    return c;
}

TEST(InfoCommand, JsonHoldsExactlyTheIndexFields) {
    TempDir dir;
    dir.write("index.lxi", indexwriter::BinaryIndex(Contents()).bytes());
    const auto outcome = RunCli({"info", "--json", dir.file("index.lxi")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    // The keys come in a fixed order that differs from the order in which the fields are set
    // above, with version and elements last. JSON escaping doubles each backslash in the paths.
    EXPECT_EQ(outcome.out,
              "{\n"
              "  \"name\": \"Caf\\udce9 \\\"Q\\\"\\t1\",\n"
              "  \"last_update\": 38411.5,\n"
              "  \"include_mask\": \"*.*\",\n"
              "  \"exclude_mask\": \"\",\n"
              "  \"apply_masks_to_folders\": true,\n"
              "  \"device\": \"E:\",\n"
              "  \"backup_folder\": \"Backups\\\\\",\n"
              "  \"writing_speed\": -1,\n"
              "  \"compression_level\": 2,\n"
              "  \"use_timestamps\": true,\n"
              "  \"timestamps_using_method\": 1,\n"
              "  \"use_compression\": false,\n"
              "  \"version\": 7,\n"
              "  \"elements\": [\n"
              "    {\n"
              "      \"name\": \"C:\\\\Docs\\\\\",\n"
              "      \"is_excluded\": false,\n"
              "      \"exclusions\": [\n"
              "        \"C:\\\\Docs\\\\tmp\\\\\",\n"
              "        \"*.bak\"\n"
              "      ]\n"
              "    },\n"
              "    {\n"
              "      \"name\": \"D:\\\\a.txt\",\n"
              "      \"is_excluded\": true,\n"
              "      \"exclusions\": []\n"
              "    }\n"
              "  ]\n"
              "}\n");
}

TEST(InfoCommand, PrintsEveryFieldForPeople) {
    TempDir dir;
    dir.write("index.lxi", indexwriter::BinaryIndex(Contents()).bytes());
    const auto outcome = RunCli({"info", dir.file("index.lxi")});
    EXPECT_EQ(outcome.status, 0);
    // In the text output, yes/no replaces true/false, and the tab becomes \x09 followed by the 1.
    // The date is shown both as a date and as the stored number, and method 1 and the disabled
    // compression each get a gloss.
    EXPECT_EQ(outcome.out,
              "index file:               " + dir.file("index.lxi") + "\n"
              "name:                     Caf\xE9 \"Q\"\\x091\n"
              "last_update:              2005-02-28 12:00:00 (38411.5)\n"
              "include_mask:             *.*\n"
              "exclude_mask:             \n"
              "apply_masks_to_folders:   yes\n"
              "device:                   E:\n"
              "backup_folder:            Backups\\\n"
              "writing_speed:            -1\n"
              "compression_level:        2\n"
              "use_timestamps:           yes\n"
              "timestamps_using_method:  1 (as a folder level)\n"
              "use_compression:          no (folder copy)\n"
              "version:                  7\n"
              "elements:                 2\n"
              "  1. C:\\Docs\\\n"
              "       excludes C:\\Docs\\tmp\\\n"
              "       excludes *.bak\n"
              "  2. D:\\a.txt  (excluded)\n");
}

TEST(InfoCommand, ReadsTheXmlFormToo) {
    TempDir dir;
    // The same contents are written in XML and in binary, then read back by the same command so
    // their JSON can be compared.
    dir.write("index.lxi", indexwriter::XmlIndex(Contents(), platform::UserDateTimeConventions()));
    dir.write("binary.lxi", indexwriter::BinaryIndex(Contents()).bytes());
    const auto xml = RunCli({"info", "--json", dir.file("index.lxi")});
    const auto binary = RunCli({"info", "--json", dir.file("binary.lxi")});
    EXPECT_EQ(xml.status, 0);
    // The XML form has no version: the index keeps its initial 100.
    std::string expected = binary.out;
    // "\"version\": 7" is 12 characters long, so exactly that key and value are swapped for the
    // XML's 100.
    expected.replace(expected.find("\"version\": 7"), 12, "\"version\": 100");
    EXPECT_EQ(xml.out, expected);
}

TEST(InfoCommand, NoDateAndOddValuesAreShownPlainly) {
    TempDir dir;
    indexwriter::BinaryBuilder b;
    // A minimal index with every text empty. Double(-1.0) is the date, shown as none recorded, and
    // the final Int32(5) is the time stamp method, which the text output says acts as no time
    // stamp.
    b.Raw("LXBI").Int32(100).Text("").Double(-1.0).Int32(0).Text("").Text("").Flag(0).Text("").Text("");
    b.Int32(0).Flag(1).Int32(0).Flag(0).Int32(5);
    dir.write("none.lxi", b.bytes());
    auto outcome = RunCli({"info", dir.file("none.lxi")});
    EXPECT_NE(outcome.out.find("last_update:              none recorded (-1)\n"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("timestamps_using_method:  5 (acts as no time stamp)\n"), std::string::npos);
    EXPECT_NE(outcome.out.find("elements:                 0\n"), std::string::npos);

    indexwriter::BinaryBuilder nan;
    // Raw bytes stand where the date's Double goes, and the reader gets a value that JSON writes
    // as null and the text output as nan.
    nan.Raw("LXBI").Int32(100).Text("").Raw(std::string("\0\0\0\0\0\0\xF8\x7F", 8)).Int32(0).Text("").Text("");
    nan.Flag(0).Text("").Text("").Int32(0).Flag(1).Int32(0).Flag(0).Int32(0);
    dir.write("nan.lxi", nan.bytes());
    outcome = RunCli({"info", "--json", dir.file("nan.lxi")});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("\"last_update\": null,"), std::string::npos) << outcome.out;
    outcome = RunCli({"info", dir.file("nan.lxi")});
    EXPECT_NE(outcome.out.find("last_update:              not a date (nan)\n"), std::string::npos) << outcome.out;
}

TEST(InfoCommand, AReaderFailureShowsTheWindowsMessageAndExits3) {
    TempDir dir;
    // For each failure: the file's bytes, the reader's numeric code, and the caption and text that
    // both outputs carry.
    const struct {
        const char* file;
        std::string bytes;
        int code;
        std::string caption;
        std::string text;  // "%s" stands for the path
    } cases[] = {
        {"empty.lxi", "", -3, "Wrong file format", "%s is either wrong or corruted file."},
        {"long.lxi", std::string("LXBI\x64\0\0\0\x00\x10\0\0", 12), -4, "Wrong data length",
         "%s contains wrong field length record.\nThis file is either broken or it is not Lumavex backup index "
         "file. It cannot be imported."},
        {"missing.lxi", "", -5, "Error importing file", "Cannot open file %s for reading."},
        {"other.lxi", "<settings/>", -6, "Wrong file format", "%s is not a Lumavex backup index file."},
        {"newer.lxi", std::string("LXBI\x65\0\0\0", 8), -7, "Wrong file version",
         "It is a file from a newer version of Lumavex. Cannot read it with this version."},
    };
    for (const auto& c : cases) {
        // missing.lxi is never written, so its case is the failure to open the file.
        if (c.code != -5) dir.write(c.file, c.bytes);
        const std::string path = dir.file(c.file);
        std::string text = c.text;
        // A text that does not name the file is led by its path (in JSON: "path").
        const bool named = text.find("%s") != std::string::npos;
        if (named) text.replace(text.find("%s"), 2, path);

        auto outcome = RunCli({"info", path});
        EXPECT_EQ(outcome.status, 3) << c.file;
        EXPECT_EQ(outcome.out, "") << c.file;
        // Text mode leaves out empty and writes the message to err on one line, after the caption
        // and a colon.
        EXPECT_EQ(outcome.err, c.caption + ": " + (named ? "" : path + ": ") + text + "\n") << c.file;

        outcome = RunCli({"info", "--json", path});
        EXPECT_EQ(outcome.status, 3) << c.file;
        EXPECT_EQ(outcome.err, "") << c.file;
        // JSON mode puts the object alone on out, with code set to the reader's negative number.
        EXPECT_EQ(outcome.out, "{\n  \"error\": {\n    \"code\": " + std::to_string(c.code) +
                                   ",\n    \"caption\": " + clitest::JsonString(c.caption) +
                                   ",\n    \"text\": " + clitest::JsonString(text) +
                                   (named ? "" : ",\n    \"path\": " + clitest::JsonString(path)) + "\n  }\n}\n")
            << c.file;
    }
}

TEST(InfoCommand, TheDateConversionErrorIsReportedWithItsOwnText) {
    TempDir dir;
    // A valid XML record whose last_update cannot be parsed as a date. This failure has no reader
    // code, so JSON gives code null, and the caption is the plain Error.
    dir.write("index.lxi", "<Lumavex_backup_index_record type=\"backup\" last_update=\"Caf\xE9\"/>");
    auto outcome = RunCli({"info", dir.file("index.lxi")});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.err, "Error: 'Caf\xE9' is not a valid date and time\n");
    outcome = RunCli({"info", "--json", dir.file("index.lxi")});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out,
              "{\n  \"error\": {\n    \"code\": null,\n    \"caption\": \"Error\",\n"
              "    \"text\": \"'Caf\\udce9' is not a valid date and time\"\n  }\n}\n");
}

TEST(InfoCommand, UsageMistakesExit2) {
    // The cases are: no command, an unknown one, info without an index or with two, an unknown
    // option, --json given a value, a command in capitals, and help for an unknown command or for
    // two.
    const std::vector<std::vector<std::string>> mistakes = {
        {}, {"bogus"}, {"info"}, {"info", "a", "b"}, {"info", "--bogus", "a"}, {"info", "--json=yes", "a"},
        {"INFO", "a"}, {"help", "nosuch"}, {"help", "info", "list"},
    };
    for (const auto& arguments : mistakes) {
        const auto outcome = RunCli(arguments);
        EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(arguments);
        EXPECT_EQ(outcome.out, "");
        // Every mistake leaves out empty and writes to err a line led by the program name, with
        // the usage somewhere in the text.
        EXPECT_EQ(outcome.err.rfind("extractor-cli: ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find("usage: extractor-cli "), std::string::npos) << outcome.err;
    }
}

TEST(InfoCommand, HelpGoesToStandardOutput) {
    // --help, help with no command and info --help all print to out the help that shows info's
    // usage, and exit 0.
    for (const auto& arguments : std::vector<std::vector<std::string>>{{"--help"}, {"help"}, {"info", "--help"}}) {
        const auto outcome = RunCli(arguments);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_NE(outcome.out.find("info [--json] INDEX"), std::string::npos);
        EXPECT_EQ(outcome.err, "");
    }
    // "help COMMAND" is that command's --help.
    const auto own = RunCli({"restore", "--help"});
    EXPECT_NE(own.out.find("restore [--to DIR]"), std::string::npos) << own.out;
    EXPECT_EQ(RunCli({"help", "restore"}).out, own.out);
    // Each option on a line of its own with its help, then the exit statuses in order.
    for (const char* option : {"\n  --to DIR ", "\n  --dest ELEMENT=DIR ", "\n  --only PATH ", "\n  --dry-run ",
                               "\n  --clear-folders ", "\n  --version N ", "\n  --json ", "\n  --help, -h "}) {
        EXPECT_NE(own.out.find(option), std::string::npos) << option;
    }
    // Only the start of the status list is matched, up to 3, so later statuses may follow it.
    EXPECT_NE(own.out.find("\nexit status: 0 completed, 1 completed with errors, 2 wrong usage, 3 "), std::string::npos);

    const auto version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("extractor-cli ", 0), 0u) << version.out;
    // The version line begins with the program name and holds at least one digit.
    EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos) << version.out;

    // After "--" a path may look like an option.
    const auto outcome = RunCli({"info", "--", "--help"});
    // --help is taken as the index's path. No such file exists, so the reader fails and the status
    // is 3, not the 0 that help gives.
    EXPECT_EQ(outcome.status, 3);
}

}  // namespace
