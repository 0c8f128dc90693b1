// --only at any depth: what restore, verify and list --files take, and the
// values they refuse before anything is read or written.
#include <gtest/gtest.h>

#include <filesystem>

#include "CliTestSupport.h"
#include "IndexFileWriter.h"
#include "TempDir.h"
#include "ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using clitest::RunCli;
using testsupport::Sep;
using testsupport::TempDir;

// A folder copy "Docs" whose elements are Sub (a folder) and b.txt.
class Only : public ::testing::Test {
protected:
    // The folder copy holds Sub/2019/letter.txt (6 bytes), Sub/2019/photo.jpg (3),
    // Sub/2020/notes.txt (5) and b.txt (1); the byte counts asserted later come from these
    // contents.
    void SetUp() override {
        dir.write("Docs.lxi", indexwriter::BinaryIndex(indexwriter::DocsIndex(false)).bytes());
        dir.write("Docs/Sub/2019/letter.txt", "letter");
        dir.write("Docs/Sub/2019/photo.jpg", "jpg");
        dir.write("Docs/Sub/2020/notes.txt", "notes");
        dir.write("Docs/b.txt", "b");
    }

    std::string Index() const { return dir.file("Docs.lxi"); }

    TempDir dir;
};

// A value --only must refuse, paired with a piece of text its error message has to contain.
struct Refused {
    const char* value;
    const char* messagePart;
};

TEST_F(Only, ValuesThatCannotNameItemsAreUsageErrorsThatWriteNothing) {
    std::vector<Refused> refused = {
        {"", "names nothing"},
        {"**", "would take everything: leave out --only"},
        {"Sub/../../etc", "'..'"},
        {"/Sub", "not with '/'"},
        {"Sub/2019/missing.txt", "--only 'Sub/2019/missing.txt' matches nothing in the backup"},
        {"letter.txt", "'**/letter.txt' finds it at any depth"},
        {"*.png", "--only '*.png' matches nothing"},
    };
    // Only where '/' is the native separator is a backslash taken as part of a name, and refused
    // with a hint.
    if (testsupport::kSep == '/') refused.push_back({"Sub\\2019", "separate names with '/'"});
    // Each bad value is tried with restore, verify and list --files, next to the valid "--only
    // b.txt". The one bad value must still give exit 2, empty standard output and no out folder.
    for (const auto& [value, messagePart] : refused) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"restore", "--to", dir.file("out")}, {"verify"}, {"list", "--files"}}) {
            std::vector<std::string> arguments = command;
            arguments.insert(arguments.end(), {"--only", value, "--only", "b.txt", Index()});
            const auto outcome = RunCli(arguments);
            EXPECT_EQ(outcome.status, 2) << command[0] << " --only '" << value << "'";
            EXPECT_NE(outcome.err.find(messagePart), std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.out, "") << command[0] << " --only '" << value << "'";
        }
        EXPECT_FALSE(dir.exists("out")) << value;
    }
    // list without --files also refuses --only.
    EXPECT_EQ(RunCli({"list", "--only", "b.txt", Index()}).status, 2);
}

// Matching ignores case ("sub/2019/LETTER.TXT"), and "*.jpg" picks photo.jpg two levels down.
// --clear-folders leaves the user's mine.txt beside the selected files.
TEST_F(Only, RestoresItemsAtAnyDepthWhereAFullRestorationPutsThem) {
    dir.write("out/Sub/2019/mine.txt", "the user's");
    const auto outcome = RunCli({"restore", "--to", dir.file("out"), "--dest", "b.txt=" + dir.file("elsewhere"),
                                 "--only", "sub/2019/LETTER.TXT", "--only", "*.jpg", "--clear-folders", Index()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("out/Sub/2019/letter.txt"), "letter");
    EXPECT_EQ(dir.read("out/Sub/2019/photo.jpg"), "jpg");
    EXPECT_EQ(dir.read("out/Sub/2019/mine.txt"), "the user's");
    EXPECT_FALSE(dir.exists("out/Sub/2020"));
    EXPECT_FALSE(dir.exists("out/b.txt"));
    EXPECT_FALSE(dir.exists("elsewhere")) << "the destination of an element taken nothing of is made";
    // The summary counts the selection, not the backup.
    EXPECT_NE(outcome.err.find("restored 2 files"), std::string::npos) << outcome.err;
}

// A folder standing where the only selected file goes makes the run fail with exit 1. The error
// names the path with native separators, and no unselected item is written.
TEST_F(Only, ASelectionWhoseItemsAllFailEndsAsFailuresDo) {
    dir.mkdir("out/Sub/2019/letter.txt/in the way");
    const auto outcome = RunCli({"restore", "--to", dir.file("out"), "--only", "Sub/2019/letter.txt", Index()});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find(Sep("Sub/2019/letter.txt")), std::string::npos) << outcome.err;
    EXPECT_FALSE(dir.exists("out/Sub/2019/photo.jpg"));
}

// "*.txt" selects letter.txt, notes.txt and b.txt: 6 + 5 + 1 = 12 bytes; photo.jpg is left out.
TEST_F(Only, ListFilesShowsWhatTheRestorationBringsWithItsCountAndSize) {
    auto outcome = RunCli({"list", "--files", "--only", "*.txt", Index()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    for (const char* name : {"Sub/2019/letter.txt", "Sub/2020/notes.txt", "b.txt"}) {
        EXPECT_NE(outcome.out.find("  " + Sep(name) + "\n"), std::string::npos) << name << " in\n" << outcome.out;
    }
    EXPECT_EQ(outcome.out.find("photo.jpg"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\n3 files, 12 bytes\n"), std::string::npos) << outcome.out;

    // A folder chosen brings its content, the files the dry run writes.
    outcome = RunCli({"list", "--files", "--json", "--only", "Sub/2019", Index()});
    // Choosing the folder Sub/2019 counts its two files, 6 + 3 = 9 bytes.
    EXPECT_NE(outcome.out.find("\"files\": 2,\n  \"bytes\": 9,"), std::string::npos) << outcome.out;
    // The dry run tells the destination made, then the two writes, in that order.
    const auto dry = RunCli({"restore", "--dry-run", "--to", dir.file("out"), "--only", "Sub/2019", Index()});
    EXPECT_EQ(dry.out, "make " + dir.file("out") + Sep("/") + "\nwrite " + dir.file("out/Sub/2019/letter.txt") +
                           "\nwrite " + dir.file("out/Sub/2019/photo.jpg") + "\n");
}

TEST_F(Only, VerifyReadsOnlyTheItemsTaken) {
    ziptest::ZipWriter().Add("Docs/good.txt", "good").Add("Docs/deep/bad.txt", "bad").WriteTo(dir.file("data.zip"));
    // Damage the second item's data so that reading it fails.
    std::string bytes = dir.read("data.zip");
    // The search starts after the second item's 17-character name, so it changes the stored data
    // "bad" and not the "bad" inside the name itself.
    bytes[bytes.find("bad", bytes.find("Docs/deep/bad.txt") + 17)] = 'X';
    dir.write("data.zip", bytes);
    // Checking everything fails with exit 1; with --only only good.txt is read, one item of 4
    // bytes, and the run succeeds.
    EXPECT_EQ(RunCli({"verify", dir.file("data.zip")}).status, 1);
    const auto outcome = RunCli({"verify", "--only", "**/good.txt", dir.file("data.zip")});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out, "checked 1, good 1, bad 0, bytes 4\n");
}

}  // namespace
