// "compare": each file of the backup against the destination, from both kinds
// of backup, with and without --extra; the exit status says whether anything
// differs, and nothing is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "CliTestSupport.h"
#include "IndexFileWriter.h"
#include "TempDir.h"
#include "ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using clitest::RunCli;
using testsupport::TempDir;

// The parameter picks the backup kind: true for a ZIP archive, false for a folder copy; both share
// the index built by DocsIndex.
class Compare : public ::testing::TestWithParam<bool> {
protected:
    // The backup holds Sub/same.txt, Sub/edited.txt, Sub/deep/missing.txt;
    // the destination "dest" holds them as a restoration left them, then
    // edited.txt changed and missing.txt removed.
    void SetUp() override {
        // The same index file serves both kinds, given the flag.
        const bool zip = GetParam();
        dir.write("Docs.lxi", indexwriter::BinaryIndex(indexwriter::DocsIndex(zip)).bytes());
        if (zip) {
            ziptest::ZipWriter()
                .Add("Sub/same.txt", "same")
                .Add("Sub/edited.txt", "as backed up")
                .Add("Sub/deep/missing.txt", "m")
                .WriteTo(dir.file("Docs.zip"));
        } else {
            // A folder copy's files lie below Docs, beside the index.
            dir.write("Docs/Sub/same.txt", "same");
            dir.write("Docs/Sub/edited.txt", "as backed up");
            dir.write("Docs/Sub/deep/missing.txt", "m");
        }
        // A real restoration makes dest, so each test starts with every backed-up file in place;
        // ASSERT ends the test if it fails.
        const auto restored = RunCli({"restore", "--to", dir.file("dest"), dir.file("Docs.lxi")});
        ASSERT_EQ(restored.status, 0) << restored.err;
    }

    // Both backup kinds restore Sub to dest/Sub, so one path helper serves them.
    std::string Target(const std::string& relative) const { return dir.file("dest/Sub/" + relative); }

    TempDir dir;
};

// With --extra but nothing extra on disk, the status stays 0 and the summary counts all three
// files as identical.
TEST_P(Compare, AFreshRestorationIsIdenticalAndExitsZero) {
    const auto outcome = RunCli({"compare", "--to", dir.file("dest"), "--extra", dir.file("Docs.lxi")});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    for (const char* file : {"same.txt", "edited.txt", "deep/missing.txt"}) {
        EXPECT_NE(outcome.out.find("identical: " + Target(file) + "\n"), std::string::npos) << outcome.out;
    }
    EXPECT_TRUE(outcome.out.ends_with("\n3 identical, 0 newer on disk, 0 older on disk, 0 different, 0 missing on disk\n"))
        << outcome.out;
}

TEST_P(Compare, NamesWhatDiffersAndWhatIsExtraAndWritesNothing) {
    // One file changed, one removed, and a new file and a whole new folder added.
    dir.write("dest/Sub/edited.txt", "edited after the restoration");
    fs::remove(Target("deep/missing.txt"));
    dir.write("dest/Sub/deep/new.txt", "the user's own");
    dir.write("dest/Sub/own/a.txt", "a folder of the user's");
    // A day after the backup's copy (a folder copy's was made a moment ago).
    fs::last_write_time(Target("edited.txt"), fs::last_write_time(Target("same.txt")) + std::chrono::hours(24));
    // Kept to show afterwards that compare left the edited file untouched.
    const auto before = fs::last_write_time(Target("edited.txt"));

    // Status 1 means something differs; without --extra no extra lines appear.
    const auto plain = RunCli({"compare", "--to", dir.file("dest"), dir.file("Docs.lxi")});
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.out.find("newer on disk: " + Target("edited.txt") + "\n"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("missing on disk: " + Target("deep/missing.txt") + "\n"), std::string::npos);
    EXPECT_EQ(plain.out.find("extra: "), std::string::npos) << "only with --extra";

    // The JSON form has the same counts; files lists only the backup's three files, and extra
    // lists the new file and the new folder once, with a trailing slash, not the file inside it.
    const auto json = RunCli({"compare", "--json", "--extra", "--to", dir.file("dest"), dir.file("Docs.lxi")});
    EXPECT_EQ(json.status, 1);
    const cli::Json document = cli::Json::parse(json.out);
    EXPECT_EQ(document.at("counts"), cli::Json::parse(R"({"identical": 1, "newer_on_disk": 1, "older_on_disk": 0,
                                                         "different": 0, "missing_on_disk": 1})"));
    EXPECT_EQ(document.at("files").size(), 3u);
    EXPECT_EQ(document.at("extra"), (cli::Json{cli::JsonText(Target("deep/new.txt")),
                                               cli::JsonText(dir.file("dest/Sub/own/"))}));
    // The time and the missing file show compare changed nothing.
    EXPECT_EQ(fs::last_write_time(Target("edited.txt")), before);
    EXPECT_FALSE(fs::exists(Target("deep/missing.txt"))) << "compare wrote";
}

// Names each instance Zip or FolderCopy after its parameter.
INSTANTIATE_TEST_SUITE_P(BothBackups, Compare, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Zip" : "FolderCopy"); });

}  // namespace
