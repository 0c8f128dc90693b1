// New files on Linux: without a name until they are complete and placed, or,
// where unnamed files are turned off, under a temporary name; a name that
// appears meanwhile is neither lost nor overwritten unless told.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/ConfinedFolder.h"
#include "platform/TemporaryName.h"

namespace {

using platform::Placement;
using testsupport::TempDir;
using Names = std::vector<std::string>;

// Both roads a new file can take.
class NewFileRoad : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) setenv("EXTRACTOR_NO_UNNAMED_FILES", "1", 1);
        platform::TargetError error;
        folder_ = platform::ConfinedFolder::Open(dir_.path().string(), {}, false, error);
        ASSERT_TRUE(folder_);
    }
    void TearDown() override { unsetenv("EXTRACTOR_NO_UNNAMED_FILES"); }

    bool TemporaryNamesForced() const { return GetParam(); }

    platform::OutputFile Written(const std::string& name) {
        platform::TargetError error;
        auto file = folder_->CreateOutputFile(name, error);
        EXPECT_TRUE(file);
        EXPECT_TRUE(file->Write("new data", 8));
        return std::move(*file);
    }

    TempDir dir_;
    std::optional<platform::ConfinedFolder> folder_;
};

TEST_P(NewFileRoad, TheFileIsNamedOnlyWhenPlaced) {
    {
        platform::OutputFile file = Written("t.txt");
        const Names whileWritten = dir_.names();
        if (TemporaryNamesForced()) {
            ASSERT_EQ(whileWritten.size(), 1u);
            EXPECT_TRUE(platform::IsTemporaryName(whileWritten.front()));
        } else {
            EXPECT_EQ(whileWritten, Names{});
        }
        ASSERT_TRUE(file.Complete(std::nullopt, {0, 0640}));
        EXPECT_EQ(dir_.names().size(), whileWritten.size());
        ASSERT_TRUE(file.Place());
    }
    EXPECT_EQ(dir_.names(), Names{"t.txt"});
    EXPECT_EQ(dir_.read("t.txt"), "new data");
    {
        platform::OutputFile dropped = Written("u.txt");
    }
    EXPECT_EQ(dir_.names(), Names{"t.txt"});
}

struct AppearingCase {
    const char* name;
    Placement placement;
    const char* expected;
};

class NameAppearing : public testing::TestWithParam<std::tuple<bool, AppearingCase>> {};

TEST_P(NameAppearing, AFileThatAppearedMeanwhileIsReplacedOnlyWhenTold) {
    const auto& [forced, c] = GetParam();
    if (forced) setenv("EXTRACTOR_NO_UNNAMED_FILES", "1", 1);
    TempDir dir;
    platform::TargetError error;
    auto folder = platform::ConfinedFolder::Open(dir.path().string(), {}, false, error);
    ASSERT_TRUE(folder);
    {
        auto file = folder->CreateOutputFile("t.txt", error);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write("new data", 8));
        dir.write("t.txt", "another's");
        EXPECT_TRUE(file->Finish(std::nullopt, {}, c.placement));
    }
    unsetenv("EXTRACTOR_NO_UNNAMED_FILES");
    EXPECT_EQ(dir.read("t.txt"), c.expected);
    EXPECT_EQ(dir.names(), Names{"t.txt"});
}

// A target the plan found absent is not looked up when the file begins; what
// appears there before the file is placed is treated as a file found at the
// start would have been.
struct LateArrival {
    const char* name;
    void (*arrive)(const TempDir& dir);
    std::optional<std::uint32_t> archiveMode;
    bool placed;
    mode_t modeAfter;  // of what is at the name afterwards (0: not a plain file)
};

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return info.st_mode & 07777;
}

void ArriveAsFile(const TempDir& dir, mode_t mode) {
    dir.write("t.txt", "another's");
    ::chmod(dir.file("t.txt").c_str(), mode);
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
        auto file = folder->CreateOutputFile("t.txt", error, true);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write("new data", 8));
        c.arrive(dir);
        EXPECT_EQ(file->Finish(std::nullopt, {0, c.archiveMode}), c.placed);
    }
    EXPECT_EQ(ModeOf(dir.file("t.txt")), c.modeAfter);
    if (c.modeAfter != 0) {
        EXPECT_EQ(dir.read("t.txt"), c.placed ? "new data" : "another's");
    }
    EXPECT_EQ(dir.read("elsewhere"), "kept");
    EXPECT_EQ(dir.names(), (Names{"elsewhere", "t.txt"}));  // no temporary name stays
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, KnownAbsentTarget,
    testing::Values(
        LateArrival{"NothingArrives", [](const TempDir&) {}, 0600, true, 0600},
        LateArrival{"WritableFileKeepsItsPermissions", [](const TempDir& dir) { ArriveAsFile(dir, 0640); },
                    std::nullopt, true, 0640},
        LateArrival{"WritableFileTakesTheArchivesPermissions", [](const TempDir& dir) { ArriveAsFile(dir, 0640); },
                    0600, true, 0600},
        LateArrival{"ReadOnlyFileStays", [](const TempDir& dir) { ArriveAsFile(dir, 0444); }, std::nullopt, false,
                    0444},
        LateArrival{"LinkStays",
                    [](const TempDir& dir) { ASSERT_EQ(::symlink("elsewhere", dir.file("t.txt").c_str()), 0); },
                    std::nullopt, false, 0},
        LateArrival{"FolderStays", [](const TempDir& dir) { dir.mkdir("t.txt"); }, std::nullopt, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Roads, NewFileRoad, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TemporaryName" : "Unnamed"; });

INSTANTIATE_TEST_SUITE_P(
    Roads, NameAppearing,
    testing::Combine(testing::Values(false, true),
                     testing::Values(AppearingCase{"Replaced", Placement::ReplaceExisting, "new data"},
                                     AppearingCase{"Kept", Placement::KeepExisting, "another's"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) ? "TemporaryName" : "Unnamed") + std::get<1>(info.param).name;
    });

}  // namespace
