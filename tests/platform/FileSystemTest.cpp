/*
 * Checks the platform file-system helpers in a fresh TempDir folder: telling files, folders and
 * missing entries apart, creating a single folder level, removing only empty folders, and creating
 * a whole chain of folders, which also succeeds when they already exist but fails where a plain
 * file is in the way.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include "TempDir.h"

namespace {

using platform::EntryKind;
using testsupport::TempDir;

TEST(FileSystem, TellsFilesFromFolders) {
    TempDir dir;
    dir.write("a.txt", "a");
    dir.mkdir("sub");
    EXPECT_EQ(platform::KindOf(dir.file("a.txt")), EntryKind::File);
    EXPECT_EQ(platform::KindOf(dir.file("sub")), EntryKind::Folder);
    EXPECT_EQ(platform::KindOf(dir.file("none")), EntryKind::None);
    EXPECT_TRUE(platform::PathExists(dir.file("a.txt")));
    EXPECT_TRUE(platform::IsFolder(dir.file("sub")));
    EXPECT_FALSE(platform::IsFolder(dir.file("a.txt")));
}

TEST(FileSystem, CreatesOneLevelAndRemovesOnlyEmptyFolders) {
    TempDir dir;
    EXPECT_FALSE(platform::MakeFolder(dir.file("x/y")));  // parent missing
    EXPECT_TRUE(platform::MakeFolder(dir.file("x")));
    dir.write("x/f.txt", "f");
    // x still holds f.txt, so removing it must fail; once the file is gone, the same call
    // succeeds.
    EXPECT_FALSE(platform::RemoveEmptyFolder(dir.file("x")));
    EXPECT_TRUE(platform::RemoveFile(dir.file("x/f.txt")));
    EXPECT_TRUE(platform::RemoveEmptyFolder(dir.file("x")));
    EXPECT_FALSE(dir.exists("x"));
}

TEST(FileSystem, MakesAFolderWithTheFoldersAboveItButNotThroughAFile) {
    TempDir dir;
    EXPECT_TRUE(platform::MakeFolders(dir.file("a/b/c/")));  // a trailing separator is allowed
    EXPECT_TRUE(platform::IsFolder(dir.file("a/b/c")));
    EXPECT_TRUE(platform::MakeFolders(dir.file("a/b")));  // there already
    dir.write("plain", "p");
    // A plain file at the path does not count as the folder being there, and no folder can be made
    // beneath it; the final read shows that the file was not replaced.
    EXPECT_FALSE(platform::MakeFolders(dir.file("plain")));
    EXPECT_FALSE(platform::MakeFolders(dir.file("plain/below")));
    EXPECT_EQ(dir.read("plain"), "p");
}

}  // namespace
