// Files written to take a target's place: the target changes only when a
// complete file is put in place, and no temporary file is ever left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

#include "TempDir.h"
#include "platform/ConfinedFolder.h"
#include "platform/FileAttributes.h"
#include "platform/FileCopy.h"
#include "platform/TemporaryName.h"

namespace {

namespace fs = std::filesystem;
using platform::CreateOutcome;
using platform::Placement;
using testsupport::TempDir;
using Names = std::vector<std::string>;

// Only the write bits for owner, group and others are removed, so read and execute permissions
// stay as they were.
void MakeReadOnly(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// A path counts as read-only when its owner lacks write permission; group and other bits are not
// checked.
bool IsReadOnly(const std::string& path) {
    return (fs::status(path).permissions() & fs::perms::owner_write) == fs::perms::none;
}

// The callback is offered one candidate name per attempt: NameTaken asks for another name, Created
// ends with that name returned, and Failed ends at once with nothing.
TEST(TemporaryName, TakenNamesAreSkippedAndAFailureEndsTheAttempts) {
    std::vector<std::string> tried;
    auto created = platform::CreateUnderTemporaryName([&](const std::string& name) {
        tried.push_back(name);
        // The first two candidates are reported as taken and the third as created, so three
        // distinct names must be tried and the last one returned.
        return tried.size() < 3 ? CreateOutcome::NameTaken : CreateOutcome::Created;
    });
    ASSERT_TRUE(created);
    ASSERT_EQ(tried.size(), 3u);
    EXPECT_EQ(*created, tried.back());
    EXPECT_EQ(std::set<std::string>(tried.begin(), tried.end()).size(), 3u);
    for (const auto& name : tried) {
        EXPECT_TRUE(platform::IsTemporaryName(name)) << name;
        // Candidates are bare names with no path separator or drive colon, so the callback can
        // join them to any folder.
        EXPECT_EQ(name.find_first_of("/\\:"), std::string::npos) << name;
    }

    int calls = 0;
    EXPECT_FALSE(platform::CreateUnderTemporaryName([&](const std::string&) {
        ++calls;
        return CreateOutcome::Failed;
    }));
    // A failure is not retried: the callback runs exactly once.
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_FALSE(platform::CreateUnderTemporaryName([&](const std::string&) {
        ++calls;
        return CreateOutcome::NameTaken;
    }));
    // A name that is always taken is tried more than once, yet the attempts do end, with no name
    // returned.
    EXPECT_GT(calls, 1);
    EXPECT_FALSE(platform::IsTemporaryName("a.txt"));
}

// One output file written over (or beside) an earlier file, then finished as
// told or dropped unfinished.
struct OutputCase {
    const char* name;
    bool targetThere;
    // How the file ends: finished with ReplaceExisting, finished with KeepExisting, or destroyed
    // unfinished when it leaves its scope.
    enum { Replace, Keep, Drop } end;
    const char* expected;  // the target's content afterwards; nullptr for none
};

class OutputFileEnds : public testing::TestWithParam<OutputCase> {};

TEST_P(OutputFileEnds, TheTargetChangesOnlyWhenACompleteFileIsPutInPlace) {
    const OutputCase& c = GetParam();
    TempDir dir;
    if (c.targetThere) dir.write("t.txt", "old");
    platform::TargetError error;
    auto folder = platform::ConfinedFolder::Open(dir.path().string(), {}, false, error);
    ASSERT_TRUE(folder);
    {
        auto file = folder->CreateOutputFile("t.txt", error);
        ASSERT_TRUE(file) << static_cast<int>(error);
        EXPECT_EQ(file->Path(), dir.file("t.txt"));
        ASSERT_TRUE(file->Write("new data", 8));
        // Written, not yet finished: what was there is untouched.
        if (c.targetThere) {
            EXPECT_EQ(dir.read("t.txt"), "old");
        } else {
            EXPECT_FALSE(dir.exists("t.txt"));
        }
        if (c.end != OutputCase::Drop) {
            const Placement placement = c.end == OutputCase::Replace ? Placement::ReplaceExisting
                                                                     : Placement::KeepExisting;
            // Both finishing cases pass std::nullopt and empty attributes; only the placement
            // differs.
            EXPECT_TRUE(file->Finish(std::nullopt, {}, placement));
        }
    }
    if (c.expected) {
        EXPECT_EQ(dir.read("t.txt"), c.expected);
        // Exactly one name remains, so the file written under another name was either put in place
        // or removed.
        EXPECT_EQ(dir.names(), Names{"t.txt"});
    } else {
        EXPECT_EQ(dir.names(), Names{});
    }
}

// KeepsAFile expects "old" even though Finish succeeds: KeepExisting leaves an existing target and
// discards the new data. With no target, the new file is placed under either placement.
INSTANTIATE_TEST_SUITE_P(Cases, OutputFileEnds,
                         testing::Values(OutputCase{"ReplacesAFile", true, OutputCase::Replace, "new data"},
                                         OutputCase{"ReplacesNothing", false, OutputCase::Replace, "new data"},
                                         OutputCase{"KeepsAFile", true, OutputCase::Keep, "old"},
                                         OutputCase{"KeepsNothing", false, OutputCase::Keep, "new data"},
                                         OutputCase{"DroppedOverAFile", true, OutputCase::Drop, "old"},
                                         OutputCase{"DroppedOverNothing", false, OutputCase::Drop, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A target the caller found absent is not looked up when the file begins;
// what appears there before the file is placed is treated then as a file
// found at the start would have been: replaced when it is a plain file that
// may be written, otherwise left as it is, and the new file fails.
struct LateArrival {
    const char* name;
    // Run after writing and before finishing, to put something at t.txt.
    void (*arrive)(const TempDir& dir);
    std::optional<std::uint32_t> archiveMode;  // permissions the archive gives (Unix)
    // What Finish is expected to return.
    bool placed;
    const char* contentAfter;    // of t.txt afterwards (nullptr: not a file)
    std::uint32_t posixModeAfter = 0;  // checked where there are permission bits (0: not checked)
};

// Puts another's file at t.txt with mode 0640 where permission bits exist, so a kept mode can be
// told apart from the archive's 0600; readOnly then removes every write bit.
void ArriveAsFile(const TempDir& dir, bool readOnly) {
    dir.write("t.txt", "another's");
#ifndef _WIN32
    fs::permissions(dir.file("t.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    if (readOnly) MakeReadOnly(dir.file("t.txt"));
}

class KnownAbsentTarget : public testing::TestWithParam<LateArrival> {};

TEST_P(KnownAbsentTarget, WhatArrivesBeforeThePlacingIsCheckedThen) {
    const LateArrival& c = GetParam();
    TempDir dir;
    dir.write("elsewhere", "kept");
    platform::TargetError error;
    auto folder = platform::ConfinedFolder::Open(dir.path().string(), {}, false, error);
    ASSERT_TRUE(folder);
    {
        // The third argument says the target is known to be absent, so it is not looked up now,
        // and whatever arrives below is met only at Finish.
        auto file = folder->CreateOutputFile("t.txt", error, true);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write("new data", 8));
        c.arrive(dir);
        // The attributes carry no DOS bits and the case's archive mode; with no mode given, a
        // replaced file keeps the mode of the file it replaces, as the 0640 case shows.
        EXPECT_EQ(file->Finish(std::nullopt, {0, c.archiveMode}), c.placed);
    }
    if (c.contentAfter) {
        EXPECT_EQ(dir.read("t.txt"), c.contentAfter);
    } else {
        // symlink_status looks at a link itself rather than at its target, so a link pointing to
        // the regular file "elsewhere" still counts as not a file here.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(dir.file("t.txt"))));
    }
#ifndef _WIN32
    if (c.posixModeAfter) {
        EXPECT_EQ(static_cast<std::uint32_t>(fs::status(dir.file("t.txt")).permissions()), c.posixModeAfter);
    }
#endif
    EXPECT_EQ(dir.read("elsewhere"), "kept");
    EXPECT_EQ(dir.names(), (Names{"elsewhere", "t.txt"}));  // no temporary name stays
}

// NothingArrives places the file with the archive's 0600; the failing cases check no mode, because
// nothing of the new file stands at t.txt.
const LateArrival kArrivals[] = {
    {"NothingArrives", [](const TempDir&) {}, 0600, true, "new data", 0600},
    {"WritableFileKeepsItsPermissions", [](const TempDir& dir) { ArriveAsFile(dir, false); }, std::nullopt, true,
     "new data", 0640},
    {"WritableFileTakesTheArchivesPermissions", [](const TempDir& dir) { ArriveAsFile(dir, false); }, 0600, true,
     "new data", 0600},
    {"ReadOnlyFileStays", [](const TempDir& dir) { ArriveAsFile(dir, true); }, std::nullopt, false, "another's"},
    {"FolderStays", [](const TempDir& dir) { dir.mkdir("t.txt"); }, std::nullopt, false, nullptr},
#ifndef _WIN32
    {"LinkStays", [](const TempDir& dir) { fs::create_symlink("elsewhere", dir.file("t.txt")); }, std::nullopt, false,
     nullptr},
#endif
};

INSTANTIATE_TEST_SUITE_P(Arrivals, KnownAbsentTarget, testing::ValuesIn(kArrivals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutputFile, AReadOnlyTargetIsRefusedAndAReadOnlyResultReplacesAFile) {
    TempDir dir;
    dir.write("ro.txt", "kept");
    MakeReadOnly(dir.file("ro.txt"));
    dir.write("rw.txt", "old");
    platform::TargetError error;
    auto folder = platform::ConfinedFolder::Open(dir.path().string(), {}, false, error);
    ASSERT_TRUE(folder);
    // A read-only target is refused as soon as the output file is created, before anything is
    // written.
    EXPECT_FALSE(folder->CreateOutputFile("ro.txt", error));
    EXPECT_EQ(error, platform::TargetError::CannotCreateFile);
    EXPECT_EQ(dir.read("ro.txt"), "kept");

    auto file = folder->CreateOutputFile("rw.txt", error);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("new", 3));
    platform::StoredAttributes readOnly;
    // 0x01 is the DOS read-only attribute, and 0444 gives read to everyone and write to no one;
    // either way, the finished file must end up without owner write.
    readOnly.dosAttributes = 0x01;
    readOnly.unixMode = 0444;
    EXPECT_TRUE(file->Finish(std::nullopt, readOnly));
    EXPECT_EQ(dir.read("rw.txt"), "new");
    EXPECT_TRUE(IsReadOnly(dir.file("rw.txt")));
    // The read-only result took rw.txt's place, and no temporary name was left beside it.
    EXPECT_EQ(dir.names(), (Names{"ro.txt", "rw.txt"}));
}

TEST(FileCopyReplacement, AReadOnlySourceReplacesAWritableTargetAndLeavesNothingElse) {
    TempDir dir;
    dir.write("src", "new");
    MakeReadOnly(dir.file("src"));
    dir.write("dst", "old content");
    std::int32_t cancel = 0;
    ASSERT_TRUE(platform::CopyFileWithCancel(dir.file("src"), dir.file("dst"), &cancel));
    EXPECT_EQ(dir.read("dst"), "new");
    // The copy takes on the source's read-only state, and the writable target it replaced did not
    // stop it.
    EXPECT_TRUE(IsReadOnly(dir.file("dst")));
    EXPECT_EQ(dir.names(), (Names{"dst", "src"}));
    // Now the target is read-only itself: refused, and it stays.
    dir.write("src2", "newer");
    // dst is now read-only from the first copy, so this copy is refused, and src2 stays alongside
    // the others.
    EXPECT_FALSE(platform::CopyFileWithCancel(dir.file("src2"), dir.file("dst"), &cancel));
    EXPECT_EQ(dir.read("dst"), "new");
    EXPECT_EQ(dir.names(), (Names{"dst", "src", "src2"}));
}

TEST(Replacement, HiddenAndSystemTargetsAreReplacedByBothWriters) {
    TempDir dir;
    dir.write("src", "copied");
    for (const char* name : {"by-copy", "by-output"}) {
        dir.write(name, "old");
        // Both targets are marked hidden and system before either writer runs, so each writer has
        // to replace such a file rather than fail on it.
        ASSERT_TRUE(platform::MarkHiddenAndSystem(dir.file(name)));
    }
    std::int32_t cancel = 0;
    EXPECT_TRUE(platform::CopyFileWithCancel(dir.file("src"), dir.file("by-copy"), &cancel));
    platform::TargetError error;
    auto folder = platform::ConfinedFolder::Open(dir.path().string(), {}, false, error);
    ASSERT_TRUE(folder);
    auto file = folder->CreateOutputFile("by-output", error);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("written", 7));
    EXPECT_TRUE(file->Finish(std::nullopt, {}));
    EXPECT_EQ(dir.read("by-copy"), "copied");
    EXPECT_EQ(dir.read("by-output"), "written");
    // Neither writer left a temporary name in the folder.
    EXPECT_EQ(dir.names(), (Names{"by-copy", "by-output", "src"}));
}

}  // namespace
