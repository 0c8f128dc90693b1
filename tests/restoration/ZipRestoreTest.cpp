// ZIP backups: listing the archive's elements and restoring them through the
// ZIP component, with the worker on the test's own thread.
#include <gtest/gtest.h>

#include <filesystem>

#include "BuiltInMessages.h"
#include "CancelRequest.h"
#include "RecordingReceiver.h"
#include "TempDir.h"
#include "ZipWriter.h"
#include "platform/Event.h"
#include "restoration/listing/OpenIndex.h"
#include "restoration/reports/RestoreLog.h"
#include "restoration/carry_out/RestoreWorker.h"
#include "restoration/reports/WorkProgress.h"
#include "restoration/zip/TUnZipper.h"

namespace {

using testsupport::BuiltIn;

namespace fs = std::filesystem;
using testsupport::kSep;
using testsupport::Sep;
using testsupport::Seps;
using testsupport::TempDir;
using ziptest::ZipWriter;
using Names = std::vector<std::string>;

// Each test gets its own temporary folder holding backup.zip, the listing that Make builds from
// it, one destination per element, and the stop event and cancel flag handed to the worker; the
// receiver records every message the worker sends.
class ZipBackup : public ::testing::Test {
protected:
    // Writes the archive and lists it as an open would; the destinations all
    // become dest/ unless a test changes them.
    void Make(const ZipWriter& zip) {
        zip.WriteTo(archive);
        // dest/ must exist before the listing, because it is every element's default destination.
        dir.mkdir("dest");
        OpenedBackup opened;
        ASSERT_EQ(ListArchive(archive, opened), ListingOutcome::Listed);
        listing = opened.listing;
        // One destination per element name, all dest/ with its trailing separator; a test that
        // reassigns `destinations` must keep one entry per element, in the same order.
        destinations.assign(listing.elementNames.size(), dir.file("dest/"));
    }

    TRestoreResult Restore() {
        // Folders are created and stored paths are kept, so an item lands below its destination
        // under its own folders.
        unzipper.ExtractOptions = eoCreateDirs | eoRestorePath;
        unzipper.OpenArchive(archive);
        TRestoreJob job;
        // The request points at the fixture's own vectors, so changes a test makes to
        // `listing.elementNames` or `destinations` after Make decide what this restoration does.
        job.Request = RestoreRequest{false, &listing.elementNames, &destinations, archive, &unzipper};
        job.CancelRequested = &cancel;
        job.StopEvent = stop.get();
        job.Sink = &receiver;
        // Runs the worker to its end on this thread and returns its final result.
        return RestoreThreadProc(job);
    }

    // The log as the window would show it after this restoration.
    Names Log() const {
        // Replays the recorded progress, failure and finish messages in the order they were
        // received, with the built-in message texts.
        RestoreLog log(BuiltIn);
        for (const auto& m : receiver.messages) {
            if (m.message == WM_RESTORE_PROGRESS) log.Progress(m.name);
            if (m.message == WM_RESTORE_ITEM_FAILED) log.ItemFailed(m.name);
            if (m.message == WM_RESTORE_FINISHED) log.Finished(m.result);
        }
        return log.Lines();
    }

    // Sets both the stop event and the cancel flag, which can be done from inside a progress
    // callback while the worker runs.
    void CancelNow() { testsupport::CancelNow(*stop, cancel); }

    TempDir dir;
    std::string archive = dir.file("backup.zip");
    ArchiveListing listing;
    Names destinations;
    TUnZipper unzipper;
    RecordingReceiver receiver;
    std::unique_ptr<platform::ManualResetEvent> stop = platform::ManualResetEvent::Create();
    std::int32_t cancel = 0;
};

// The archive holds folders Docs/ and Apps/ and two top-level readme.txt entries.
TEST_F(ZipBackup, ListsTopLevelFoldersOnceThenEveryFile) {
    Make(ZipWriter()
             .Add("Docs/x.txt", "x")
             .Add("readme.txt", "1")
             .Add("Docs/y/z.txt", "z")
             .Add("Docs/", "")
             .Add("readme.txt", "2")
             .Add("Apps/a.exe", "a"));
    EXPECT_EQ(listing.archivePath, archive);
    // Folders come first, each once and in the order first seen (Docs/ from its first entry);
    // top-level files follow in archive order, duplicates kept.
    EXPECT_EQ(listing.elementNames, Seps({"Docs/", "Apps/", "readme.txt", "readme.txt"}));
    EXPECT_EQ(listing.destinationFolders, Names(4, listing.defaultDestination));
    // The default destination ends with the separator, so an element name can be appended to it
    // directly.
    EXPECT_EQ(listing.defaultDestination.back(), kSep);
}

TEST_F(ZipBackup, StoredBackslashesCountAsSeparators) {
    Make(ZipWriter().Add("Tools\\bin\\run.exe", "r").Add("Tools\\b.txt", "b").Add("c.txt", "c"));
    // Backslashes split the stored name, so Tools\bin\run.exe and Tools\b.txt make the single
    // element Tools/.
    EXPECT_EQ(listing.elementNames, Seps({"Tools/", "c.txt"}));
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(dir.read("dest/Tools/bin/run.exe"), "r");
    EXPECT_EQ(dir.read("dest/Tools/b.txt"), "b");
    EXPECT_EQ(receiver.Progress(), Seps({"Tools/bin/run.exe", "Tools/b.txt", "c.txt"}));
}

TEST_F(ZipBackup, NamesThatReachTheDestinationItselfOrAboveAreNotListed) {
    Make(ZipWriter().Add("../up.txt", "u").Add("/root.txt", "r").Add("./here/x.txt", "x").Add("ok.txt", "ok"));
    // Even "./here/x.txt", which stays inside the destination, is left out of the listing along
    // with the names that climb above it or start at the root.
    EXPECT_EQ(listing.elementNames, Names{"ok.txt"});
}

// The listing asks the extraction's own name check: a folder that holds only
// names the extraction refuses is no element; "\" separators count as "/".
TEST_F(ZipBackup, AFolderHoldingOnlyRefusedNamesIsListedAndItsItemsAreNamed) {
    // Listed, so that a restoration says what it could not write.
    Make(ZipWriter().Add("Bad/../../up.txt", "u").Add("Docs\\a.txt", "a").Add("ok.txt", "ok"));
    // Bad/ is listed although its only item is refused, so that the restoration reports the
    // refused item.
    EXPECT_EQ(listing.elementNames, Seps({"Bad/", "Docs/", "ok.txt"}));
    EXPECT_EQ(Restore(), rrCompleted);
    // The failure line gives the stored name with native separators.
    EXPECT_EQ(Log(), (Names{"*** " + Sep("Bad/../../up.txt") + " -- FAILED!", "Operation completed. There were errors."}));
    EXPECT_EQ(dir.read("dest/ok.txt"), "ok");
    // Bad/../../up.txt would have landed in the temporary folder itself, beside dest/.
    EXPECT_FALSE(dir.exists("up.txt"));
}

TEST_F(ZipBackup, AnArchiveWithoutItemsHasNothingToRestore) {
    ZipWriter().WriteTo(archive);
    OpenedBackup untouched;
    untouched.listing.archivePath = "earlier";
    // An archive with no entries gives Empty and leaves the OpenedBackup as it was, so the earlier
    // path survives.
    EXPECT_EQ(ListArchive(archive, untouched), ListingOutcome::Empty);
    EXPECT_EQ(untouched.listing.archivePath, "earlier");
}

TEST_F(ZipBackup, ThreeItemsWithoutFailuresEndWithTheSuccessLine) {
    Make(ZipWriter().Add("Docs/a/b.txt", "b").Add("Docs/c.txt", std::string(5000, 'c'), 8).Add("readme.txt", "r"));
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(dir.read("dest/Docs/a/b.txt"), "b");
    EXPECT_EQ(dir.read("dest/Docs/c.txt"), std::string(5000, 'c'));
    EXPECT_EQ(dir.read("dest/readme.txt"), "r");
    EXPECT_EQ(receiver.Progress(), Seps({"Docs/a/b.txt", "Docs/c.txt", "readme.txt"}));
    EXPECT_EQ(Log(), Names{"Operation completed successfully."});
}

// a.txt must not claim a.txt.bak: an element matches only the whole name, not a prefix of it.
TEST_F(ZipBackup, EachElementGoesToItsOwnDestinationAndFilesClaimOnlyTheirOwnName) {
    Make(ZipWriter().Add("Docs/x.txt", "x").Add("a.txt", "a").Add("a.txt.bak", "bak"));
    ASSERT_EQ(listing.elementNames, Seps({"Docs/", "a.txt", "a.txt.bak"}));
    dir.mkdir("one");
    dir.mkdir("two");
    dir.mkdir("three");
    // Each element's destination sits at the same position as the element in the listing.
    destinations = {dir.file("one/"), dir.file("two/"), dir.file("three/")};
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(dir.read("one/Docs/x.txt"), "x");
    EXPECT_EQ(dir.read("two/a.txt"), "a");
    EXPECT_EQ(dir.read("three/a.txt.bak"), "bak");
    EXPECT_FALSE(dir.exists("two/a.txt.bak"));
}

TEST_F(ZipBackup, AFolderEntryIsLoggedAsAFolderAndCreatesIt) {
    Make(ZipWriter().Add("Empty/", ""));
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_TRUE(fs::is_directory(dir.file("dest/Empty")));
    EXPECT_EQ(receiver.Progress(), Seps({"Empty/"}));
}

TEST_F(ZipBackup, ATargetThatCannotBeWrittenGivesAFailureLineAndTheRestGoesOn) {
    // A folder where the file should go stops every writer, privileged or not.
    Make(ZipWriter().Add("a.txt", "new a").Add("b.txt", "new b").Add("c.txt", "new c"));
    // A folder named b.txt occupies the place where the file b.txt should be written.
    dir.write("dest/b.txt/inside.txt", "stays");
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(dir.read("dest/b.txt/inside.txt"), "stays");
    EXPECT_EQ(dir.read("dest/c.txt"), "new c");
    EXPECT_EQ(Log(), (Names{"*** b.txt -- FAILED!", "Operation completed. There were errors."}));
}

TEST_F(ZipBackup, AMissingDestinationIsMadeWithItsParents) {
    Make(ZipWriter().Add("a.txt", "a").Add("Docs/x.txt", "x").Add("Docs/y.txt", "y"));
    ASSERT_EQ(listing.elementNames, Seps({"Docs/", "a.txt"}));
    // The first destination and its parent do not exist yet; the worker creates both.
    destinations = {dir.file("gone/deep/"), dir.file("dest/")};
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(dir.read("dest/a.txt"), "a");
    EXPECT_EQ(dir.read("gone/deep/Docs/y.txt"), "y");
    EXPECT_EQ(Log(), Names{"Operation completed successfully."});
}

TEST_F(ZipBackup, ADestinationThatIsAFileEndsTheRestorationAsAnError) {
    Make(ZipWriter().Add("a.txt", "a").Add("Docs/x.txt", "x").Add("Docs/y.txt", "y"));
    dir.write("plain", "p");
    // The first destination is an existing plain file, so Docs/ cannot be restored beneath it.
    destinations = {dir.file("plain/"), dir.file("dest/")};
    EXPECT_EQ(Restore(), rrError);
    EXPECT_EQ(dir.read("dest/a.txt"), "a");  // the item before it stays
    EXPECT_EQ(dir.read("plain"), "p");
    // a.txt comes first in the listing, so it is restored before Docs/ ends the run.
    EXPECT_EQ(receiver.Progress(), Names{"a.txt"});  // nothing logged for the item that ended it
    EXPECT_EQ(Log(), Names{"Operation aborted due to error."});
}

TEST_F(ZipBackup, CancelDuringAnItemDeletesItsPartAndKeepsWhatCameBefore) {
    // Four mebibytes filled with a pattern derived from each byte's index, so the copy of big.bin
    // is still under way when the cancel arrives.
    std::string big(4 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 5);
    Make(ZipWriter().Add("first.txt", "first").Add("big.bin", big, 8).Add("last.txt", "last"));
    dir.write("dest/big.bin", "earlier copy");
    // The progress report for big.bin comes before its file is written, so the cancel lands while
    // that item is in hand.
    receiver.onProgress = [&](const std::string& name) {
        if (name == "big.bin") CancelNow();
    };
    EXPECT_EQ(Restore(), rrAborted);
    EXPECT_EQ(dir.read("dest/first.txt"), "first");
    // The earlier copy is kept and no partial file replaces it; the listing of dest/ below also
    // shows that no temporary file is left behind.
    EXPECT_EQ(dir.read("dest/big.bin"), "earlier copy");
    EXPECT_FALSE(dir.exists("dest/last.txt"));
    EXPECT_EQ(dir.names("dest"), (Names{"big.bin", "first.txt"}));
    EXPECT_TRUE(receiver.Failures().empty());
    EXPECT_EQ(Log(), Names{"Operation canceled by user."});
}

TEST_F(ZipBackup, ADamagedItemIsNamedAndNeverReplacesAnEarlierCopy) {
    ziptest::Entry bad;
    bad.data = "content";
    // A wrong checksum makes the entry damaged; the same entry is then added again under a second
    // name.
    bad.crc = 12345;
    bad.name = "Docs/bad.txt";
    ZipWriter zip;
    zip.Add(bad);
    bad.name = "Docs/over.txt";
    zip.Add(bad).Add("Docs/good.txt", "good");
    Make(zip);
    dir.write("dest/Docs/over.txt", "earlier copy");
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(dir.read("dest/Docs/good.txt"), "good");
    // Without an earlier copy, the damaged data as read is still written.
    EXPECT_EQ(dir.read("dest/Docs/bad.txt"), "content");  // nothing was there: the best we could read
    EXPECT_EQ(dir.read("dest/Docs/over.txt"), "earlier copy");
    EXPECT_EQ(receiver.Failures(), Seps({"Docs/bad.txt", "Docs/over.txt"}));
    EXPECT_EQ(Log().back(), "Operation completed. There were errors.");
}

TEST_F(ZipBackup, ItemsThatNoElementClaimsAreNamedAsFailedAndNotWritten) {
    Make(ZipWriter().Add("a.txt", "a").Add("b.txt", "b"));
    // After Make, the listing is narrowed to a.txt, so b.txt belongs to no element.
    listing.elementNames = {"a.txt"};
    destinations = {dir.file("dest/")};
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(dir.read("dest/a.txt"), "a");
    EXPECT_FALSE(dir.exists("dest/b.txt"));
    // The unclaimed item is not written relative to the current directory either.
    EXPECT_FALSE(fs::exists(fs::current_path() / "b.txt"));
    EXPECT_EQ(receiver.Failures(), Names{"b.txt"});
}

TEST_F(ZipBackup, EveryItemWithARefusedNameIsNamedInAFailureLine) {
    Make(ZipWriter()
             .Add("../evil.txt", "e")
             .Add("/abs.txt", "a")
             .Add("Docs/../../up.txt", "u")
             .Add("Docs/ok.txt", "ok")
             .Add("ok.txt", "ok"));
    ASSERT_EQ(listing.elementNames, Seps({"Docs/", "ok.txt"}));
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(dir.read("dest/Docs/ok.txt"), "ok");
    EXPECT_EQ(dir.read("dest/ok.txt"), "ok");
    EXPECT_EQ(Log(), (Names{"*** " + Sep("../evil.txt") + " -- FAILED!", "*** " + Sep("/abs.txt") + " -- FAILED!",
                            "*** " + Sep("Docs/../../up.txt") + " -- FAILED!",
                            "Operation completed. There were errors."}));
    // Nothing is written in the temporary folder outside dest/, which rules out the refused names
    // landing above it.
    EXPECT_EQ(dir.names(), (Names{"backup.zip", "dest"}));
    EXPECT_EQ(dir.names("dest"), (Names{"Docs", "ok.txt"}));
}

}  // namespace

namespace {

// Many items, some large: the worker's pool writes several at once.
ZipWriter ManyItems(int count) {
    // Every fourth item (i = 0, 4, 8, ...) is 1 MiB; the others are 50 + 10i bytes, so f03.txt
    // holds 80 bytes.
    ZipWriter zip;
    for (int i = 0; i < count; ++i) {
        const std::size_t size = i % 4 == 0 ? (1u << 20) : 50u + 10u * static_cast<std::size_t>(i);
        std::string data(size, static_cast<char>('a' + i % 26));
        // Every seventh byte becomes a digit that depends on both its position and the item, so no
        // two items share the same content.
        for (std::size_t k = 0; k < data.size(); k += 7) data[k] = static_cast<char>('0' + (k / 7 + i) % 10);
        // Names are padded to two digits (f00 to f19), so sorted names match archive order for
        // counts below 100; the third argument alternates between odd and even items.
        zip.Add("f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt", data, i % 2 ? 8 : 0);
    }
    return zip;
}

// Gives the same names that ManyItems uses for its first `count` items, in the same order.
Names FirstNames(int count) {
    Names names;
    for (int i = 0; i < count; ++i) names.push_back("f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt");
    return names;
}

}  // namespace

TEST_F(ZipBackup, EachItemIsReportedInArchiveOrderBeforeItsFileIsThere) {
    Make(ManyItems(20));
    Names thereAtItsReport;
    receiver.onProgress = [&](const std::string& name) {
        // Records any item whose file already exists when its report arrives; dest/ starts empty,
        // so nothing should be recorded.
        if (dir.exists("dest/" + name)) thereAtItsReport.push_back(name);
    };
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(receiver.Names(WM_RESTORE_PROGRESS), FirstNames(20));
    EXPECT_TRUE(thereAtItsReport.empty());
    EXPECT_EQ(dir.names("dest"), FirstNames(20));
    EXPECT_EQ(Log(), Names{"Operation completed successfully."});
}

// Several items are written at once, so a damaged one is named after later
// ones began: the summary still counts it as failed, not as restored.
TEST_F(ZipBackup, ADamagedItemNamedAfterLaterOnesBeganIsNotCountedAsRestored) {
    ziptest::Entry bad;
    bad.name = "a-bad.txt";
    bad.data = "content";
    bad.crc = 12345;
    ZipWriter zip;
    zip.Add(bad);
    // Nineteen good items of 100 bytes each follow the damaged one.
    for (int i = 0; i < 19; ++i) zip.Add("b" + std::to_string(i) + ".txt", std::string(100, 'x'));
    Make(zip);
    EXPECT_EQ(Restore(), rrCompleted);
    EXPECT_EQ(receiver.Failures(), Names{"a-bad.txt"});
    WorkProgress progress;
    // The summary is rebuilt from the reports exactly as the receiver recorded them.
    for (const RestoreReport& report : receiver.reports) progress.Apply(report);
    EXPECT_EQ(progress.Succeeded().files, 19u);
    EXPECT_EQ(progress.Succeeded().bytes, 19u * 100);
}

TEST_F(ZipBackup, CancelAmongManyItemsKeepsExactlyTheItemsBeforeTheOneInHand) {
    Make(ManyItems(20));
    // The earlier copy of f08.txt must survive the cancel that lands on it.
    dir.write("dest/f08.txt", "earlier copy");
    receiver.onProgress = [&](const std::string& name) {
        if (name == "f08.txt") CancelNow();
    };
    EXPECT_EQ(Restore(), rrAborted);
    // FirstNames(9) gives f00 to f08, which is both the set of files left in dest/ and the
    // progress reports sent.
    Names expected = FirstNames(9);  // f00 to f07 restored, f08 as it was
    EXPECT_EQ(dir.names("dest"), expected);  // no temporary file, nothing after f08
    EXPECT_EQ(dir.read("dest/f08.txt"), "earlier copy");
    EXPECT_EQ(receiver.Names(WM_RESTORE_PROGRESS), expected);
    EXPECT_TRUE(receiver.Failures().empty());
    EXPECT_EQ(Log(), Names{"Operation canceled by user."});
}
