// Opening an index up to the list of elements: reading, locating the data at
// its expected place or among its versions, and listing a folder archive.
#include "restoration/listing/OpenIndex.h"

#include <gtest/gtest.h>

#include "IndexFileWriter.h"
#include "TempDir.h"
#include "ZipWriter.h"
#include "backup_index/Backupproindex.h"
#include "platform/FileAttributes.h"
#include "restoration/zip/TUnZipper.h"

namespace {

using testsupport::kSep;
using testsupport::Sep;
using testsupport::TempDir;
using Names = std::vector<std::string>;

// Each test starts with an empty temporary folder; the index and any data are written side by side
// in it, since the data is located from the index's own folder.
class OpenIndex : public ::testing::Test {
protected:
    // Writes index "Docs" into the temporary folder.
    std::string WriteIndex(bool compressed, bool stamped = false) {
        // The bytes are built in memory from the "Docs" index description and written as Docs.lxi;
        // the returned full path is what Open and LocateArchive take.
        dir.write("Docs.lxi", indexwriter::BinaryIndex(indexwriter::DocsIndex(compressed, stamped)).bytes());
        return dir.file("Docs.lxi");
    }

    // A chooser that records its call and answers as told.
    ArchiveVersionChooser Chooser(std::string answer) {
        // The lambda captures this, so calls and offers add up over a test. An empty answer and
        // "/" are returned unchanged, and a "/" answer comes back as a cancelled outcome; any
        // other answer becomes a path in the offered index folder, with Sep turning "/" into the
        // platform's separator.
        return [this, answer](const LocatedArchive& located) {
            ++chooserCalls;
            offeredFolder = located.indexFolder;
            for (const auto& version : located.versions) offered.push_back(version.location);
            return answer == "/" || answer.empty() ? answer : located.indexFolder + Sep(answer);
        };
    }

    // Opens as a front end does; the listing and the open archive are kept
    // when opened, cancelled is set for a cancelled choice.
    std::int32_t Open(const std::string& index, const ArchiveVersionChooser& choose,
                      VersionSearch search = VersionSearch::kWhenDataMissing) {
        OpenResult result = OpenIndexFile(index, choose, search);
        // The flag is set on every call, so it reflects only the latest open.
        cancelled = result.outcome == OpenOutcome::Cancelled;
        // On any other outcome the fixture's listing and archive keep their earlier values, which
        // is what the empty and cancelled cases check.
        if (result.Opened()) {
            listing = result.backup.listing;
            archive = std::move(result.backup.archive);
        }
        // A cancelled choice still gives code 0, so only the cancelled flag tells it from a
        // successful open.
        return result.ResultCode();
    }

    TempDir dir;
    ArchiveListing listing;
    std::unique_ptr<TUnZipper> archive;
    bool cancelled = false;
    int chooserCalls = 0;
    std::string offeredFolder;
    Names offered;
};

TEST_F(OpenIndex, AMissingOrUnreadableIndexGivesItsCode) {
    EXPECT_EQ(Open(dir.file("none.lxi"), Chooser("")), kOpenIndexMissing);
    dir.write("not.lxi", "this is no index");
    EXPECT_EQ(Open(dir.file("not.lxi"), Chooser("")), kIndexBadSignature);
    // Neither a missing file nor a bad signature gets as far as offering versions.
    EXPECT_EQ(chooserCalls, 0);
}

TEST_F(OpenIndex, DataAtTheExpectedPlaceIsListedWithoutASearch) {
    const std::string index = WriteIndex(true);
    ziptest::ZipWriter().Add("Docs/a.txt", "a").Add("b.txt", "b").WriteTo(dir.file("Docs.zip"));
    dir.write("Docs 2005-02-28_10-00.zip", "an older version, not offered");
    ASSERT_EQ(Open(index, Chooser("")), 0);
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(listing.archivePath, dir.file("Docs.zip"));
    // Elements are the archive's top-level names: the entry Docs/a.txt gives the folder element
    // "Docs" with a trailing separator, and b.txt stays a file.
    EXPECT_EQ(listing.elementNames, (Names{Sep("Docs/"), "b.txt"}));
    // One destination per element, both the listing's default.
    EXPECT_EQ(listing.destinationFolders, Names(2, listing.defaultDestination));
    // The archive that was listed stays open for the restoration.
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->FileName(), dir.file("Docs.zip"));
    EXPECT_EQ(archive->GetCount(), 2);
}

// Asked for every version, the chooser sees the data at its place first and
// once, though the search finds it as well, and may pick an older one.
TEST_F(OpenIndex, SearchingAlwaysOffersTheCurrentDataFirstAndOnce) {
    const std::string index = WriteIndex(true);
    ziptest::ZipWriter().Add("new.txt", "n").WriteTo(dir.file("Docs.zip"));
    ziptest::ZipWriter().Add("old.txt", "o").WriteTo(dir.file("Docs 2005-02-28_10-00.zip"));
    ASSERT_EQ(Open(index, Chooser("Docs 2005-02-28_10-00.zip"), VersionSearch::kAlways),
              0);
    // Two versions exist, yet the chooser is asked just once, with all of them.
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(offered, (Names{"Docs.zip", "Docs 2005-02-28_10-00.zip"}));
    EXPECT_EQ(listing.elementNames, Names{"old.txt"});

    LocatedArchive located;
    ASSERT_EQ(LocateArchive(index, located, VersionSearch::kAlways), 0);
    EXPECT_TRUE(located.currentFirst);
    // Called again on the same object with the default search: the expected data exists, so no
    // versions are gathered, and none from the first call remain.
    ASSERT_EQ(LocateArchive(index, located), 0);
    EXPECT_FALSE(located.currentFirst);
    EXPECT_TRUE(located.versions.empty());
}

TEST_F(OpenIndex, FolderArchiveListsFoldersFirstHiddenEntriesIncluded) {
    // An uncompressed index expects its data as the folder Docs/ rather than Docs.zip.
    const std::string index = WriteIndex(false);
    dir.write("Docs/b.txt", "");
    dir.write("Docs/a.txt", "");
    dir.write("Docs/.hidden", "");
    ASSERT_TRUE(platform::MarkHiddenAndSystem(dir.file("Docs/.hidden")));
    dir.mkdir("Docs/Zeta");
    dir.mkdir("Docs/Alpha");
    ASSERT_EQ(Open(index, Chooser("")), 0);
    EXPECT_EQ(listing.archivePath, dir.file("Docs/"));
    // Folders come first and each group in name order, whatever the order of creation; the hidden
    // and system file is listed like any other.
    EXPECT_EQ(listing.elementNames, (Names{Sep("Alpha/"), Sep("Zeta/"), ".hidden", "a.txt", "b.txt"}));
}

TEST_F(OpenIndex, AnEmptyArchiveLeavesTheListingAsItWas) {
    const std::string index = WriteIndex(false);
    // The folder exists, so the data is found, but it holds nothing to list.
    dir.mkdir("Docs");
    listing.archivePath = "earlier";
    EXPECT_EQ(Open(index, Chooser("")), kOpenArchiveEmpty);
    EXPECT_EQ(listing.archivePath, "earlier");
}

TEST_F(OpenIndex, VersionsAreOfferedInSearchOrderAndTheChoiceIsListed) {
    const std::string index = WriteIndex(true, true);  // expects "Docs 2005-03-01_09-30.zip"
    ziptest::ZipWriter().Add("old.txt", "o").WriteTo(dir.file("Docs 2005-02-28_10-00.zip"));
    dir.write("Docs/x.txt", "x");
    ASSERT_EQ(Open(index, Chooser("Docs 2005-02-28_10-00.zip")), 0);
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(offeredFolder, dir.folder());
    // Neither version has the expected stamped name; the chooser sees the zip before the folder,
    // both named relative to the index's folder.
    EXPECT_EQ(offered, (Names{"Docs 2005-02-28_10-00.zip", Sep("Docs/")}));
    EXPECT_EQ(listing.archivePath, dir.file("Docs 2005-02-28_10-00.zip"));
    EXPECT_EQ(listing.elementNames, Names{"old.txt"});
}

TEST_F(OpenIndex, ACancelledChoiceChangesNothing) {
    const std::string index = WriteIndex(false, true);
    dir.write("Docs/x.txt", "x");
    listing.archivePath = "earlier";
    EXPECT_EQ(Open(index, Chooser("/")), 0);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(listing.archivePath, "earlier");
}

TEST_F(OpenIndex, NoDataAndNoVersionIsReportedWithoutAChoice) {
    const std::string index = WriteIndex(true);
    // With nothing to offer, the chooser is never asked, so its "/" answer has no effect.
    EXPECT_EQ(Open(index, Chooser("/")), kOpenNoArchive);
    EXPECT_EQ(chooserCalls, 0);
}

TEST_F(OpenIndex, LocateTellsWhereTheDataIsExpected) {
    const std::string index = WriteIndex(false, true);
    LocatedArchive located;
    ASSERT_EQ(LocateArchive(index, located), 0);
    EXPECT_EQ(located.indexFolder, dir.folder());
    EXPECT_EQ(located.baseName, "Docs");
    // A stamped, uncompressed index expects a stamped folder; it is absent and the folder holds no
    // version besides the index.
    EXPECT_EQ(located.expectedPath, dir.file("Docs 2005-03-01_09-30/"));
    EXPECT_FALSE(located.expectedExists);
    EXPECT_TRUE(located.versions.empty());
}

}  // namespace
