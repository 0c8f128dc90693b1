// Files already at their targets, from both kinds of backup under each policy:
// what the dry run says about each, what lands, what the summary counts, and
// that a file left alone is not rewritten (it keeps its inode).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <map>

#include "CliTestSupport.h"
#include "IndexFileWriter.h"
#include "TempDir.h"
#include "ZipWriter.h"

namespace {

using clitest::RunCli;
using testsupport::TempDir;

// The time the backups below give every file: the ZIP writer's default,
// 2024-06-15 13:45:20 local time.
std::time_t BackupTime() {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 20;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

constexpr std::time_t kDay = 24 * 60 * 60;

void SetTime(const std::string& path, std::time_t time) {
    const timespec times[2] = {{time, 0}, {time, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// One file of the table: what is on disk at its target, and what each policy
// (replace, keep-newer, skip) makes of it, as the dry run names it.
struct Row {
    const char* name;
    const char* onDisk;        // nullptr: nothing there
    std::time_t offset;        // the disk file's time against the backup's
    const char* verbs[3];
};

const char* const kBackupContent = "the backup's copy";

const Row kRows[] = {
    {"identical", kBackupContent, 0, {"same", "same", "same"}},
    {"same-content-later", kBackupContent, kDay, {"replace", "keep", "skip"}},
    {"newer", "changed on disk", kDay, {"replace", "keep", "skip"}},
    {"older", "changed on disk before", -kDay, {"replace", "replace", "skip"}},
    {"one-second-off-other-size", "x", 1, {"replace", "replace", "skip"}},
    {"missing", nullptr, 0, {"write", "write", "write"}},
};

const char* const kPolicies[] = {"replace", "keep-newer", "skip"};

struct Backup {
    bool zip;
    int policy;  // index into kPolicies
};

class ExistingFiles : public ::testing::TestWithParam<Backup> {
protected:
    // The index and its data with one file per row, and the destination as
    // the rows say; the targets by row name.
    void SetUp() override {
        const bool zip = GetParam().zip;
        dir.write("Docs.lxi", indexwriter::BinaryIndex(indexwriter::DocsIndex(zip)).bytes());
        ziptest::ZipWriter archive;
        for (const Row& row : kRows) {
            const std::string name = std::string(row.name) + ".txt";
            if (zip) {
                archive.Add("Docs/" + name, kBackupContent);
            } else {
                dir.write("Docs/Sub/" + name, kBackupContent);
                SetTime(dir.file("Docs/Sub/" + name), BackupTime());
            }
            const std::string target = dir.file((zip ? "dest/Docs/" : "dest/Sub/") + name);
            targets[row.name] = target;
            if (!row.onDisk) continue;
            dir.write(target.substr(dir.file("").size()), row.onDisk);
            SetTime(target, BackupTime() + row.offset);
        }
        if (zip) archive.WriteTo(dir.file("Docs.zip"));
    }

    std::vector<std::string> Arguments(bool dryRun) const {
        std::vector<std::string> arguments{"restore", "--json", "--to", dir.file("dest"), "--existing",
                                           kPolicies[GetParam().policy], dir.file("Docs.lxi")};
        if (dryRun) arguments.insert(arguments.begin() + 1, "--dry-run");
        return arguments;
    }

    TempDir dir;
    std::map<std::string, std::string> targets;
};

TEST_P(ExistingFiles, TheDryRunTheRestorationAndTheCountsAgree) {
    const int policy = GetParam().policy;
    const auto plan = RunCli(Arguments(true));
    ASSERT_EQ(plan.status, 0) << plan.out << plan.err;
    const cli::Json planned = cli::Json::parse(plan.out);

    std::map<std::string, ino_t> inodes;
    for (const auto& [name, target] : targets) inodes[name] = InodeOf(target);
    const auto restored = RunCli(Arguments(false));
    ASSERT_EQ(restored.status, 0) << restored.out << restored.err;
    const cli::Json outcome = cli::Json::parse(restored.out);

    std::map<std::string, std::uint64_t> counted;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::string verb = row.verbs[policy];
        const std::string& target = targets[row.name];
        ++counted[verb];
        const auto& listed = planned.at(verb);
        EXPECT_NE(std::find(listed.begin(), listed.end(), cli::JsonText(target)), listed.end()) << plan.out;
        const bool leftAlone = verb == "same" || verb == "keep" || verb == "skip";
        EXPECT_EQ(dir.read(target.substr(dir.file("").size())), leftAlone ? row.onDisk : kBackupContent);
        if (leftAlone) {
            EXPECT_EQ(InodeOf(target), inodes[row.name]) << "rewritten";
        }
    }
    EXPECT_EQ(outcome.at("restored_files"), counted["write"] + counted["replace"]);
    EXPECT_EQ(outcome.value("already_there", 0u), counted["same"]);
    EXPECT_EQ(outcome.value("kept_newer", 0u), counted["keep"]);
    EXPECT_EQ(outcome.value("skipped_existing", 0u), counted["skip"]);
}

// The summary line names what was left alone.
TEST_P(ExistingFiles, TheSummaryCountsWhatWasLeftAlone) {
    std::vector<std::string> arguments = Arguments(false);
    arguments.erase(arguments.begin() + 1);  // --json
    const auto restored = RunCli(arguments);
    ASSERT_EQ(restored.status, 0) << restored.err;
    const char* const expected[] = {
        "extractor-cli: 1 file already there\n",
        "extractor-cli: 1 file already there; kept 2 newer files\n",
        "extractor-cli: 1 file already there; skipped 4 existing files\n",
    };
    EXPECT_NE(restored.err.find(expected[GetParam().policy]), std::string::npos) << restored.err;
    // Replacing files newer on disk is never silent: the two of the table are named.
    const bool replacesNewer = GetParam().policy == 0;
    EXPECT_EQ(restored.err.find("extractor-cli: replaced 2 files that were newer on disk") != std::string::npos,
              replacesNewer)
        << restored.err;
}

// The text dry run marks a replacement of a file newer on disk.
TEST_P(ExistingFiles, TheDryRunMarksANewerFileItWouldReplace) {
    std::vector<std::string> arguments = Arguments(true);
    arguments.erase(arguments.begin() + 2);  // --json
    const auto plan = RunCli(arguments);
    ASSERT_EQ(plan.status, 0) << plan.err;
    const std::string marked = "replace " + targets["newer"] + " (newer on disk)\n";
    EXPECT_EQ(plan.out.find(marked) != std::string::npos, GetParam().policy == 0) << plan.out;
    // An older file on disk is replaced without a mark (skip leaves it).
    EXPECT_EQ(plan.out.find("replace " + targets["older"] + "\n") != std::string::npos, GetParam().policy != 2)
        << plan.out;
}

INSTANTIATE_TEST_SUITE_P(EachBackupAndPolicy, ExistingFiles,
                         ::testing::Values(Backup{true, 0}, Backup{true, 1}, Backup{true, 2}, Backup{false, 0},
                                           Backup{false, 1}, Backup{false, 2}),
                         [](const auto& info) {
                             const std::string policy = info.param.policy == 1 ? "KeepNewer"
                                                        : info.param.policy == 2 ? "Skip"
                                                                                  : "Replace";
                             return std::string(info.param.zip ? "Zip" : "FolderCopy") + policy;
                         });

// A file on disk that cannot be read is different, and the dry run says why.
// (Root reads it anyway: the case runs once more unprivileged.)
TEST(ExistingFileUnreadable, CountsAsDifferentWithTheReason) {
    for (const bool zip : {true, false}) {
        SCOPED_TRACE(zip ? "zip" : "folder copy");
        TempDir dir;
        dir.write("Docs.lxi", indexwriter::BinaryIndex(indexwriter::DocsIndex(zip)).bytes());
        std::string target = dir.file("dest/Sub/a.txt");
        if (zip) {
            ziptest::ZipWriter().Add("Sub/a.txt", kBackupContent).WriteTo(dir.file("Docs.zip"));
        } else {
            dir.write("Docs/Sub/a.txt", kBackupContent);
            SetTime(dir.file("Docs/Sub/a.txt"), BackupTime());
        }
        dir.write("dest/Sub/a.txt", kBackupContent);
        SetTime(target, BackupTime());
        ::chmod(target.c_str(), 0200);
        if (::access(target.c_str(), R_OK) == 0) GTEST_SKIP() << "permissions do not stop this user";

        const auto plan = RunCli({"restore", "--dry-run", "--to", dir.file("dest"), dir.file("Docs.lxi")});
        EXPECT_EQ(plan.status, 0) << plan.err;
        EXPECT_NE(plan.out.find("replace " + target + " (cannot read the file on disk: "), std::string::npos)
            << plan.out;
        const auto skipped = RunCli({"restore", "--dry-run", "--existing", "skip", "--to", dir.file("dest"),
                                     dir.file("Docs.lxi")});
        EXPECT_NE(skipped.out.find("skip " + target + " (cannot read"), std::string::npos) << skipped.out;
    }
}

}  // namespace
