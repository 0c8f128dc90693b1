// New files on Linux: without a name until they are complete and placed, or,
// where unnamed files are turned off, under a temporary name; a name that
// appears meanwhile is neither lost nor overwritten unless told.
#include <gtest/gtest.h>

#include <stdlib.h>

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
    // A true parameter sets EXTRACTOR_NO_UNNAMED_FILES before the folder is opened, which selects
    // the temporary-name road; TearDown clears it, so later tests start on the unnamed road.
    void SetUp() override {
        if (GetParam()) setenv("EXTRACTOR_NO_UNNAMED_FILES", "1", 1);
        platform::TargetError error;
        folder_ = platform::ConfinedFolder::Open(dir_.path().string(), {}, false, error);
        ASSERT_TRUE(folder_);
    }
    void TearDown() override { unsetenv("EXTRACTOR_NO_UNNAMED_FILES"); }

    bool TemporaryNamesForced() const { return GetParam(); }

    // Creates the file and writes eight bytes without finishing, leaving the caller to place or
    // drop it.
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
        // With temporary names forced, exactly one entry exists while the file is written; on the
        // unnamed road the folder stays empty.
        if (TemporaryNamesForced()) {
            ASSERT_EQ(whileWritten.size(), 1u);
            EXPECT_TRUE(platform::IsTemporaryName(whileWritten.front()));
        } else {
            EXPECT_EQ(whileWritten, Names{});
        }
        // Complete settles the content and mode without naming the file, so the number of names
        // does not change until Place gives it the name t.txt.
        ASSERT_TRUE(file.Complete(std::nullopt, {0, 0640}));
        EXPECT_EQ(dir_.names().size(), whileWritten.size());
        ASSERT_TRUE(file.Place());
    }
    EXPECT_EQ(dir_.names(), Names{"t.txt"});
    EXPECT_EQ(dir_.read("t.txt"), "new data");
    {
        // Destroyed unfinished, u.txt leaves no name behind on either road.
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
    // This suite has no fixture to clear the variable, so it is set here by hand and unset once
    // the file is done.
    if (forced) setenv("EXTRACTOR_NO_UNNAMED_FILES", "1", 1);
    TempDir dir;
    platform::TargetError error;
    auto folder = platform::ConfinedFolder::Open(dir.path().string(), {}, false, error);
    ASSERT_TRUE(folder);
    {
        auto file = folder->CreateOutputFile("t.txt", error);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write("new data", 8));
        // Another writer creates t.txt while the new file is still unnamed or under its temporary
        // name.
        dir.write("t.txt", "another's");
        EXPECT_TRUE(file->Finish(std::nullopt, {}, c.placement));
    }
    unsetenv("EXTRACTOR_NO_UNNAMED_FILES");
    EXPECT_EQ(dir.read("t.txt"), c.expected);
    EXPECT_EQ(dir.names(), Names{"t.txt"});
}

INSTANTIATE_TEST_SUITE_P(Roads, NewFileRoad, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "TemporaryName" : "Unnamed"; });

// Each placement runs on both roads, giving case names such as UnnamedReplaced or
// TemporaryNameKept.
INSTANTIATE_TEST_SUITE_P(
    Roads, NameAppearing,
    testing::Combine(testing::Values(false, true),
                     testing::Values(AppearingCase{"Replaced", Placement::ReplaceExisting, "new data"},
                                     AppearingCase{"Kept", Placement::KeepExisting, "another's"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) ? "TemporaryName" : "Unnamed") + std::get<1>(info.param).name;
    });

}  // namespace
