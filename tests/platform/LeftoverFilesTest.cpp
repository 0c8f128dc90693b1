// Temporary files that dead runs left: found and removed only when nobody holds
// them and they bear the program's own name, check digits included.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "TempDir.h"
#include "platform/ConfinedFolder.h"
#include "platform/LeftoverFiles.h"
#include "platform/TemporaryName.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;
using Names = std::vector<std::string>;

std::string FreshTemporaryName() {
    return *platform::CreateUnderTemporaryName([](const std::string&) { return platform::CreateOutcome::Created; });
}

// Hidden from casual view: the hidden attribute on Windows, a leading dot elsewhere.
bool IsHidden(const TempDir& dir, const std::string& name) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesA(dir.file(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
#else
    (void)dir;
    return name.front() == '.';
#endif
}

TEST(TemporaryName, OnlyNamesWithMatchingCheckDigitsAreOurs) {
    const std::string ours = FreshTemporaryName();
    ASSERT_TRUE(platform::IsTemporaryName(ours));
    std::string wrongCheck = ours, wrongFresh = ours, upper = ours;
    const std::size_t lastDigit = ours.size() - 5, firstDigit = ours.find('-') + 1;
    wrongCheck[lastDigit] = wrongCheck[lastDigit] == '0' ? '1' : '0';
    wrongFresh[firstDigit] = wrongFresh[firstDigit] == '0' ? '1' : '0';
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& lookalike : {wrongCheck, wrongFresh, upper, ours.substr(1), ours + "x",
                                         std::string("~restore-0123456789abcdef.tmp"),
                                         std::string(".~restore-0123456789abcdef01234567.tmp")}) {
        EXPECT_FALSE(platform::IsTemporaryName(lookalike)) << lookalike;
    }
}

// A folder holding one file that a living writer holds, the leftovers of dead
// runs (one of them read-only, as a copy of a read-only source is), and things
// that look like leftovers but are not the program's.
class LeftoverFolder : public testing::Test {
protected:
    void SetUp() override {
        dead_ = FreshTemporaryName();
        deadReadOnly_ = FreshTemporaryName();
        dir_.write(dead_, "stale");
        dir_.write(deadReadOnly_, "read-only stale");
        fs::permissions(dir_.file(deadReadOnly_), fs::perms::owner_write | fs::perms::group_write |
                                                      fs::perms::others_write, fs::perm_options::remove);
        std::string wrongCheck = FreshTemporaryName();
        wrongCheck[wrongCheck.size() - 5] = wrongCheck[wrongCheck.size() - 5] == 'a' ? 'b' : 'a';
        userFiles_ = {"~restore-0123456789abcdef.tmp", wrongCheck, "notes.tmp"};
        for (const auto& name : userFiles_) dir_.write(name, "the user's");
        folderNamedLikeOurs_ = FreshTemporaryName();
        dir_.mkdir(folderNamedLikeOurs_);

        platform::TargetError error;
        folder_ = platform::ConfinedFolder::Open(dir_.path().string(), {}, false, error);
        ASSERT_TRUE(folder_);
        // Written over an earlier copy: such a file has a temporary name
        // everywhere (a new one may have none at all).
        dir_.write("held.txt", "earlier");
        auto held = folder_->CreateOutputFile("held.txt", error);
        ASSERT_TRUE(held);
        held_.emplace(std::move(*held));
        ASSERT_TRUE(held_->Write("being written", 13));
        heldName_ = OnlyTemporaryNameExcept({dead_, deadReadOnly_, folderNamedLikeOurs_});
        ASSERT_FALSE(heldName_.empty());
    }

    std::string OnlyTemporaryNameExcept(const Names& others) const {
        for (const auto& name : dir_.names()) {
            if (platform::IsTemporaryName(name) && std::find(others.begin(), others.end(), name) == others.end())
                return name;
        }
        return {};
    }

    TempDir dir_;
    std::string dead_, deadReadOnly_, folderNamedLikeOurs_, heldName_;
    Names userFiles_;
    std::optional<platform::ConfinedFolder> folder_;
    std::optional<platform::OutputFile> held_;
};

TEST_F(LeftoverFolder, CountingTellsTheDeadRunsFilesAndRemovesNothing) {
    const Names before = dir_.names();
    const platform::LeftoverTally found = platform::CountLeftovers(dir_.folder());
    EXPECT_EQ(found.files, 2u);
    EXPECT_EQ(found.bytes, 5u + 15u);
    EXPECT_EQ(dir_.names(), before);
}

TEST_F(LeftoverFolder, RemovingTakesOnlyTheDeadRunsFilesAndTheWriterFinishes) {
    EXPECT_TRUE(IsHidden(dir_, heldName_));
    const platform::LeftoverTally removed = platform::RemoveLeftovers(dir_.folder());
    EXPECT_EQ(removed.files, 2u);
    EXPECT_EQ(removed.bytes, 20u);
    EXPECT_FALSE(dir_.exists(dead_));
    EXPECT_FALSE(dir_.exists(deadReadOnly_));
    for (const auto& name : userFiles_) EXPECT_EQ(dir_.read(name), "the user's") << name;
    EXPECT_TRUE(fs::is_directory(dir_.file(folderNamedLikeOurs_)));
    // The living writer's file is still there and takes its name as if nothing happened.
    EXPECT_TRUE(dir_.exists(heldName_));
    ASSERT_TRUE(held_->Write("!", 1));
    EXPECT_TRUE(held_->Finish(std::nullopt, {}));
    EXPECT_EQ(dir_.read("held.txt"), "being written!");
    EXPECT_FALSE(IsHidden(dir_, "held.txt"));
    EXPECT_EQ(platform::CountLeftovers(dir_.folder()).files, 0u);
}

}  // namespace
