// "extractor-cli verify": every item read as a restoration would, nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "CliTestSupport.h"
#include "IndexFileWriter.h"
#include "TempDir.h"
#include "ZipWriter.h"
#include "platform/File.h"

namespace {

using clitest::RunCli;
using testsupport::Sep;
using ziptest::Entry;
using ziptest::ZipWriter;

// Collects only the file names, not their paths, of everything below the folder at any depth,
// folders included. As a set, the result compares equal whatever order the directory walk takes.
std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class Verify : public ::testing::Test {
protected:
    // Writes an index of the Docs set to Docs.lxi in the temp folder and returns its path. The
    // tests pair true with a Docs.zip archive and false with a Docs folder copy.
    std::string Index(bool compressed) {
        dir.write("Docs.lxi", indexwriter::BinaryIndex(indexwriter::DocsIndex(compressed, false)).bytes());
        return dir.file("Docs.lxi");
    }
    testsupport::TempDir dir;
};

TEST_F(Verify, NamesEachBadItemWithItsReasonAndWritesNothing) {
    Entry badCrc;
    badCrc.name = "Docs/wrong.txt";
    badCrc.data = "damaged";
    // The CRC 1234 does not match the stored text "damaged", so reading this item fails the CRC
    // check.
    badCrc.crc = 1234;
    Entry encrypted;
    encrypted.name = "secret.txt";
    encrypted.data = "s";
    // Bit 0 of the flags marks the item as encrypted, so verify reports it without trying to
    // decode it.
    encrypted.flags = 1;
    ZipWriter()
        .Add("Docs/", "")
        .Add("Docs/a.txt", std::string(5000, 'a'), 8)
        .Add(badCrc)
        .Add(encrypted)
        .Add("b.txt", "bb")
        .WriteTo(dir.file("backup.zip"));
    const auto outcome = RunCli({"verify", dir.file("backup.zip")});
    // Status 1 means the archive could be read but some items are bad. The Docs/ folder entry has
    // no data and is not counted, which leaves 4 checked. Only the good items a.txt and b.txt add
    // to the byte total: 5000 + 2 = 5002.
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    // The line names the item as the log does, with the reason a restoration would give.
    EXPECT_EQ(outcome.out, "BAD " + Sep("Docs/wrong.txt") + ": damaged data (CRC mismatch)\n" +
                               "BAD secret.txt: encrypted\n" +
                               "checked 4, good 2, bad 2, bytes 5002\n");
    EXPECT_EQ(outcome.err, "");
    // Only the archive may remain in the temp folder; verifying must not extract anything.
    EXPECT_EQ(FilesIn(dir.path().string()), std::set<std::string>{"backup.zip"});

    // One item is compressed with method 8 and the other is stored; their bytes add up to 1 + 1 =
    // 2.
    ZipWriter().Add("a.txt", "a", 8).Add("b.txt", "b").WriteTo(dir.file("good.zip"));
    const auto good = RunCli({"verify", "--json", dir.file("good.zip")});
    EXPECT_EQ(good.status, 0);
    // The search text also fixes the key order, the two-space indentation and the empty bad_items
    // list.
    EXPECT_NE(good.out.find("\"checked\": 2,\n  \"good\": 2,\n  \"bad\": 0,\n  \"bytes\": 2,\n  \"bad_items\": []"),
              std::string::npos)
        << good.out;
}

TEST_F(Verify, ReadsTheDataOfAnIndexAndWarnsWhenItWasRecovered) {
    const std::string index = Index(true);
    // The cut is made 100 bytes past the first "b.txt" in the bytes, so the archive ends inside
    // b's 300 bytes of data. Everything after that point is lost, the central directory with it.
    const std::string whole = ZipWriter().Add("Docs/a.txt", "a", 8).Add("b.txt", std::string(300, 'b')).Bytes();
    dir.write("Docs.zip", whole.substr(0, whole.find("b.txt") + 5 + 100));  // cut inside b's data
    const auto outcome = RunCli({"verify", "--json", index});
    EXPECT_EQ(outcome.status, 1);
    // The JSON flag and the warning on stderr both show that the items were found by a recovery
    // scan. b.txt still counts as bad because its data runs past the end.
    EXPECT_NE(outcome.out.find("\"recovered\": true"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\"name\": \"b.txt\",\n      \"reason\": \"Damaged archive: an item's data lies beyond "
                               "the end of the file\""),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.err.find("warning"), std::string::npos);
}

// With Index(false) the index refers to the Docs folder, so the files written below it are what
// gets read. The byte total is 3 + 2 = 5.
TEST_F(Verify, ReadsEveryFileOfAFolderCopy) {
    const std::string index = Index(false);
    dir.write("Docs/Sub/a.txt", "aaa");
    dir.write("Docs/b.txt", "bb");
    auto outcome = RunCli({"verify", index});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "checked 2, good 2, bad 0, bytes 5\n");

}

TEST_F(Verify, AnUnreadableFileOfAFolderCopyIsOneBadItem) {
    const std::string index = Index(false);
    dir.write("Docs/Sub/a.txt", "aaa");
    dir.write("Docs/b.txt", "bb");
    // A file that cannot be opened is reported as one bad item, and the run still goes on to the
    // other files.
    const std::filesystem::path locked = dir.file("Docs/b.txt");
    // Unreadable to the command: held without sharing (Windows) and without permissions (POSIX).
    const auto holder = platform::File::OpenExclusiveForReading(locked.string());
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // The destructor gives the owner its permissions back. The temp folder can then be removed
    // even when an expectation fails or the test is skipped.
    struct Unlock {
        std::filesystem::path path;
        ~Unlock() { std::filesystem::permissions(path, std::filesystem::perms::owner_all); }
    } unlock{locked};
    // An account that can still read a file without permissions, such as an administrator, would
    // never meet the error, so the test is skipped.
    if (std::ifstream(locked).good()) GTEST_SKIP() << "files without permissions are readable here (administrator)";
    const auto outcome = RunCli({"verify", index});
    EXPECT_EQ(outcome.status, 1);
    // The line names the full path of the file in the copy, not the item name. Only a.txt's 3
    // bytes are counted.
    EXPECT_EQ(outcome.out, "BAD " + dir.file("Docs/b.txt") + ": cannot be opened\nchecked 2, good 1, bad 1, bytes 3\n");
}

TEST_F(Verify, AFileThatIsNoArchiveEndsWithAnError) {
    dir.write("junk.zip", std::string(100, 'x'));
    const auto outcome = RunCli({"verify", dir.file("junk.zip")});
    // A hundred 'x' bytes are no archive, so verify stops with status 5 and prints no summary.
    EXPECT_EQ(outcome.status, 5);
    EXPECT_EQ(outcome.out, "");
}

}  // namespace
