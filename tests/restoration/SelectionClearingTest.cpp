// Which folders clearing empties with a selection: those taken whole, never
// one taken in part, and never one reached through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ZipWriter.h"
#include "restoration/plan/FolderClearing.h"
#include "restoration/plan/RestoreRequest.h"
#include "restoration/zip/TUnZipper.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Sep;
using testsupport::TempDir;

ItemSelection SelectionOf(std::vector<const char*> texts) {
    ItemSelection selection;
    for (const char* text : texts) selection.Add(PathPattern::Parse(text).pattern);
    return selection;
}

// A folder copy "backup" whose element Docs holds 2019/ (with deep/) and
// 2020/, each with a file; the destination "dest" holds the same folders.
class SelectionClearing : public testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Docs/2019/a.txt", "Docs/2019/deep/b.txt", "Docs/2020/c.txt"}) {
            dir.write(std::string("backup/") + file, "x");
            dir.write(std::string("dest/") + file, "old");
        }
    }

    std::vector<std::string> Cleared(const std::vector<const char*>& texts, bool zip = false) {
        const ItemSelection selection = SelectionOf(texts);
        RestoreRequest request{true, &elements, &destinations, dir.file("backup/")};
        request.selection = &selection;
        TUnZipper archive;
        if (zip) {
            ziptest::ZipWriter()
                .Add("Docs/2019/a.txt", "x")
                .Add("Docs/2019/deep/b.txt", "x")
                .Add("Docs/2020/c.txt", "x")
                .WriteTo(dir.file("backup.zip"));
            archive.OpenArchive(dir.file("backup.zip"));
            archive.ExtractOptions = eoCreateDirs | eoRestorePath;
            request.archivePath = dir.file("backup.zip");
            request.archive = &archive;
        }
        return FoldersCleared(request);
    }

    TempDir dir;
    std::vector<std::string> elements{Sep("Docs/")};
    std::vector<std::string> destinations{dir.file("dest/")};
};

TEST_F(SelectionClearing, EmptiesOnlyTheTopmostFoldersTakenWhole) {
    for (const bool zip : {false, true}) {
        EXPECT_EQ(Cleared({"Docs/2019"}, zip), std::vector<std::string>{dir.file("dest/Docs/2019/")}) << zip;
        EXPECT_EQ(Cleared({"Docs/2019/deep", "Docs/2019"}, zip),
                  std::vector<std::string>{dir.file("dest/Docs/2019/")});
        // Files alone, or a pattern that takes some files of each folder: nothing is taken whole.
        EXPECT_EQ(Cleared({"Docs/2019/a.txt", "*.txt"}, zip), std::vector<std::string>{}) << zip;
        EXPECT_EQ(Cleared({"DOCS"}, zip), std::vector<std::string>{dir.file("dest/Docs/")}) << zip;
        EXPECT_EQ(Cleared({"Other"}, zip), std::vector<std::string>{}) << zip;
    }
}

TEST_F(SelectionClearing, AFolderTakenWholeIsNotClearedWhenMissingOrBehindALink) {
    fs::remove_all(dir.file("dest/Docs/2020"));
    EXPECT_EQ(Cleared({"Docs/2020"}), std::vector<std::string>{});
#ifndef _WIN32
    // dest/Docs leads elsewhere: clearing dest/Docs/2019 would empty a folder
    // outside the destination.
    fs::rename(dir.file("dest/Docs"), dir.file("elsewhere"));
    fs::create_directory_symlink(dir.file("elsewhere"), dir.file("dest/Docs"));
    for (const bool zip : {false, true}) EXPECT_EQ(Cleared({"Docs/2019"}, zip), std::vector<std::string>{}) << zip;
#endif
}

}  // namespace
