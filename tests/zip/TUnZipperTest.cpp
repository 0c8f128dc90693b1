// The component's contract: properties, event order and answers, what a
// failure, an abort and a CRC mismatch leave on disk, times and attributes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "ZipTestSupport.h"
#include "restoration/codecs/Decode.h"
#ifndef _WIN32
#include "FileSizeLimit.h"
#endif
#include "platform/Path.h"

namespace {

using codecs::kStored;
using codecs::kDeflated;
using codecs::kLzma;
namespace fs = std::filesystem;
using testing::ElementsAre;
using ziptest::Entry;
using ziptest::RecordedEvent;
using ziptest::UnZipperFixture;
using ziptest::ZipWriter;

std::string Pattern(std::size_t size) {
    std::string data(size, '\0');
    std::uint32_t x = 12345;
    for (char& c : data) {
        x = x * 1103515245 + 12345;
        c = static_cast<char>('a' + (x >> 16) % 26);
    }
    return data;
}

class UnZipper : public testing::Test, public UnZipperFixture {};

// A new component has no archive and only eoCreateDirs set. Extracting then finds no items and
// returns without throwing.
TEST_F(UnZipper, NewComponentHasOnlyCreateDirsAndNoArchive) {
    TUnZipper fresh;
    EXPECT_EQ(fresh.ExtractOptions, TExtractOptions{eoCreateDirs});
    EXPECT_EQ(fresh.FileName(), "");
    EXPECT_EQ(fresh.GetCount(), 0);
    EXPECT_NO_THROW(fresh.ExtractTaggedItems());
}

TEST_F(UnZipper, OpenListsItemsInDirectoryOrderAndCloseForgetsThem) {
    ZipWriter zip;
    // Entries are added out of name order, with a folder between them, so the checks below show
    // that GetItem follows the archive's directory order rather than a sorted one.
    zip.Add("z.txt", "z").Add("Docs/", "").Add("Docs/a/b.txt", "b").Add("a.txt", "a");
    Open(zip);
    EXPECT_EQ(zipper.FileName(), archivePath);
    ASSERT_EQ(zipper.GetCount(), 4);
    const char sep = platform::kPathSeparator;
    EXPECT_EQ(zipper.GetItem(0).FileName(), "z.txt");
    EXPECT_EQ(zipper.GetItem(1).FileName(), "Docs/");
    // TargetName turns each '/' of the stored name into the platform separator and keeps the
    // trailing one that marks a folder; FileName keeps the name as stored.
    EXPECT_EQ(zipper.GetItem(1).TargetName, std::string("Docs") + sep);
    EXPECT_EQ(zipper.GetItem(2).TargetName, std::string("Docs") + sep + "a" + sep + "b.txt");
    EXPECT_TRUE(zipper.GetItem(1).IsFolder());
    // A second component opened with OpenArchive alone shows that items start untagged and that
    // index 4 of four items is refused with std::out_of_range.
    TUnZipper second;
    second.OpenArchive(archivePath);
    EXPECT_FALSE(second.GetItem(0).Tagged);
    EXPECT_THROW(second.GetItem(4), std::out_of_range);
    // CloseArchive clears both the file name and the item list.
    second.CloseArchive();
    EXPECT_EQ(second.FileName(), "");
    EXPECT_EQ(second.GetCount(), 0);
}

TEST_F(UnZipper, BaseDirectoryLosesOneTrailingSeparatorButNotARoot) {
    Open(ZipWriter().Add("a.txt", "a"));
    // A root is only its separator, so removing that separator would change the path; the root's
    // spelling differs by platform.
    const std::string root = ziptest::OnWindows() ? "C:\\" : "/";
    struct Case {
        std::string set, expected;
    } cases[] = {
        {out + platform::kPathSeparator, out},
        {out, out},
        {root, root},
        {"", ""},
    };
    // Each case sets a value and reads it back. out with one separator appended comes back as out,
    // out stays as it is, the root stays whole and an empty string stays empty.
    for (const Case& c : cases) {
        zipper.SetBaseDirectory(c.set);
        EXPECT_EQ(zipper.BaseDirectory(), c.expected) << c.set;
    }
}

TEST_F(UnZipper, MissingBaseDirectoryIsRefusedNowOrAtTheNextOpen) {
    // temp.file only names a path and nothing creates it, so this base directory does not exist.
    const std::string missing = temp.file("missing");
    // Without an archive the value is kept unchecked...
    zipper.SetBaseDirectory(missing);
    EXPECT_EQ(zipper.BaseDirectory(), missing);
    // ...and checked when an archive is opened.
    ZipWriter().Add("a.txt", "a").WriteTo(archivePath);
    // The refused open leaves no archive open, so FileName stays empty.
    EXPECT_THROW(zipper.OpenArchive(archivePath), ENoSuchDirectory);
    EXPECT_EQ(zipper.FileName(), "");

    zipper.SetBaseDirectory(out);
    zipper.OpenArchive(archivePath);
    // With an archive open the check happens at once, and the refused value does not replace the
    // one set before.
    EXPECT_THROW(zipper.SetBaseDirectory(missing), ENoSuchDirectory);
    EXPECT_EQ(zipper.BaseDirectory(), out);

    // A base directory that disappears is found out by the next open.
    temp.mkdir("gone");
    zipper.SetBaseDirectory(temp.file("gone"));
    // The folder is deleted after it was accepted, so only a later check can notice it.
    fs::remove(temp.file("gone"));
    EXPECT_THROW(zipper.OpenArchive(archivePath), ENoSuchDirectory);
}

TEST_F(UnZipper, ExtractsFilesAndFoldersBelowTheBaseDirectory) {
    // A large deflated item sits beside a short stored item and an empty deflated one, covering
    // both methods and a zero-length result.
    const std::string big = Pattern(300000);
    ZipWriter zip;
    zip.Add("Docs/", "").Add("Docs/a/b.txt", "stored").Add("Docs/big.txt", big, kDeflated);
    zip.Add("readme.txt", "", kDeflated);
    Open(zip);
    Extract();
    // Failed() lists the items reported through the failure handler; none may appear here.
    EXPECT_THAT(Failed(), testing::IsEmpty());
    EXPECT_TRUE(fs::is_directory(temp.file("out/Docs")));
    EXPECT_EQ(temp.read("out/Docs/a/b.txt"), "stored");
    EXPECT_EQ(temp.read("out/Docs/big.txt"), big);
    EXPECT_EQ(temp.read("out/readme.txt"), "");
}

TEST_F(UnZipper, EventsComeInOrderAndStoredItemsEndAtHundredPercent) {
    ZipWriter zip;
    zip.Add("empty.txt", "").Add("big.bin", Pattern(2500000)).Add("Docs/", "");
    // Bit 0 of the general-purpose flags marks the entry as encrypted, so it gets a confirmation
    // followed by a failure instead of progress.
    Entry encrypted;
    encrypted.name = "secret.txt";
    encrypted.data = "x";
    encrypted.flags = 1;
    zip.Add(encrypted);
    Open(zip);
    Extract();

    std::vector<std::string> order;
    // Each event becomes its kind number followed by the item name, and a run of equal entries
    // collapses to one, so the many progress reports of big.bin count once.
    for (const RecordedEvent& e : events)
        if (order.empty() || order.back() != std::to_string(e.kind) + e.item) order.push_back(std::to_string(e.kind) + e.item);
    // Going by the expected sequence, kind 0 is a confirmation, 1 a progress report and 2 a
    // failure; the folder gets a confirmation only.
    EXPECT_THAT(order, ElementsAre("0empty.txt", "1empty.txt", "0big.bin", "1big.bin", "0Docs/", "0secret.txt",
                                   "2secret.txt"));
    // The empty stored item has nothing to copy, yet it still reports once, at 100.
    EXPECT_THAT(ProgressOf("empty.txt"), ElementsAre(100));
    const std::vector<int> big = ProgressOf("big.bin");
    // 2500000 stored bytes must give at least two reports, which never fall and end at 100.
    ASSERT_GE(big.size(), 2u);
    EXPECT_TRUE(std::is_sorted(big.begin(), big.end()));
    EXPECT_EQ(big.back(), 100);
}

TEST_F(UnZipper, DeflatedItemsReportProgressOfTheCompressedData) {
    ZipWriter zip;
    // 6 MiB of letters, deflated; the reports must rise to 100 as the compressed input is
    // consumed.
    zip.Add("big.txt", Pattern(6 << 20), kDeflated);
    Open(zip);
    Extract();
    const std::vector<int> progress = ProgressOf("big.txt");
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(UnZipper, ConfirmFalseSkipsTheItemSilently) {
    Open(ZipWriter().Add("skip.txt", "s").Add("keep.txt", "k"));
    // Answering false for skip.txt alone means that item gets no progress and no failure, while
    // keep.txt is still extracted.
    onConfirm = [](TZipItem& item, bool& confirm) { confirm = item.FileName() != "skip.txt"; };
    Extract();
    EXPECT_FALSE(temp.exists("out/skip.txt"));
    EXPECT_EQ(temp.read("out/keep.txt"), "k");
    EXPECT_TRUE(ProgressOf("skip.txt").empty());
    EXPECT_TRUE(Failed().empty());
}

TEST_F(UnZipper, UntaggedItemsAreNotExtracted) {
    ZipWriter().Add("a.txt", "a").Add("b.txt", "b").WriteTo(archivePath);
    zipper.OpenArchive(archivePath);
    // OpenArchive leaves every item untagged, so tagging only item 1 lets only b.txt appear.
    zipper.GetItem(1).Tagged = true;
    Extract();
    EXPECT_FALSE(temp.exists("out/a.txt"));
    EXPECT_TRUE(temp.exists("out/b.txt"));
}

// Items from 32 MiB on are written by a thread of their own behind the decoder.
constexpr std::size_t kWrittenBehind = 40u << 20;

struct AbortCase {
    const char* name;
    std::uint16_t method;
    bool expectAbortProgress;  // otherwise EUserAbort
    // Defaults to 5 MiB, below the written-behind size.
    std::size_t size = 5u << 20;
};

class UnZipperAbort : public testing::TestWithParam<AbortCase>, public UnZipperFixture {};

TEST_P(UnZipperAbort, DeletesThePartlyWrittenFileAndEndsWithTheMethodsException) {
    const AbortCase& c = GetParam();
    ZipWriter zip;
    zip.Add("before.txt", "kept").Add("big.bin", Pattern(c.size), c.method).Add("after.txt", "never");
    Open(zip);
    int reports = 0;
    onProgress = [&](TZipItem& item, int, bool& abort) {
        // Aborting at the second report of big.bin means part of its data is already written when
        // the abort comes.
        if (item.FileName() == "big.bin" && ++reports == 2) abort = true;
    };
    // The exception is captured once so that the same object can be checked against both its
    // specific type and zip::Aborted.
    std::exception_ptr thrown;
    try {
        Extract();
    } catch (...) {
        thrown = std::current_exception();
    }
    if (c.expectAbortProgress)
        EXPECT_THROW(std::rethrow_exception(thrown), EAbortProgress);
    else
        EXPECT_THROW(std::rethrow_exception(thrown), EUserAbort);
    // Either is what a caller catches as an abort.
    EXPECT_THROW(std::rethrow_exception(thrown), zip::Aborted);
    // Items finished before the abort keep what was written, and after.txt is never reached.
    EXPECT_EQ(temp.read("out/before.txt"), "kept");
    EXPECT_EQ(temp.names("out"), std::vector<std::string>{"before.txt"});  // no temporary file either
    // An abort ends the extraction with an exception and is not reported as a failure of the item.
    EXPECT_TRUE(Failed().empty());
}

// Stored and deflated items, each at 5 MiB and at the written-behind size; the third field picks
// which abort exception is expected.
INSTANTIATE_TEST_SUITE_P(Methods, UnZipperAbort,
                         testing::Values(AbortCase{"Stored", kStored, false}, AbortCase{"Deflated", kDeflated, true},
                                         AbortCase{"StoredWrittenBehind", kStored, false, kWrittenBehind},
                                         AbortCase{"DeflatedWrittenBehind", kDeflated, true, kWrittenBehind}),
                         [](const auto& info) { return info.param.name; });

struct AbortOverCopyCase {
    std::uint16_t method;
    int percent;  // the first progress report at or beyond it aborts
};

class UnZipperAbortOverACopy : public testing::TestWithParam<AbortOverCopyCase>, public UnZipperFixture {};

TEST_P(UnZipperAbortOverACopy, LeavesTheEarlierCopyWholeAndNoPartlyWrittenFile) {
    const AbortOverCopyCase& c = GetParam();
    // An earlier copy of big.bin is in place before the archive is opened.
    temp.write("out/big.bin", "good old copy");
    Open(ZipWriter().Add("before.txt", "kept").Add("big.bin", Pattern(5 << 20), c.method));
    onProgress = [&](TZipItem& item, int percent, bool& abort) {
        // In the 100 case the abort answers the report of the last data, and the earlier copy must
        // still be whole, so it may not be replaced before that report is answered.
        if (item.FileName() == "big.bin" && percent >= c.percent) abort = true;
    };
    EXPECT_ANY_THROW(Extract());
    EXPECT_EQ(temp.read("out/big.bin"), "good old copy");
    // Only these two names remain: no partial file and no temporary file beside them.
    EXPECT_EQ(temp.names("out"), (std::vector<std::string>{"before.txt", "big.bin"}));
}

INSTANTIATE_TEST_SUITE_P(Points, UnZipperAbortOverACopy,
                         testing::Values(AbortOverCopyCase{kStored, 1}, AbortOverCopyCase{kStored, 50},
                                         AbortOverCopyCase{kStored, 100}, AbortOverCopyCase{kDeflated, 1},
                                         AbortOverCopyCase{kDeflated, 50}, AbortOverCopyCase{kDeflated, 100}),
                         [](const auto& info) {
                             // Names each case after its method and percent, such as StoredAt50 or
                             // DeflatedAt100.
                             return std::string(info.param.method == kStored ? "Stored" : "Deflated") + "At" +
                                    std::to_string(info.param.percent);
                         });

TEST_F(UnZipper, HandlerExceptionsLeaveUnchangedAndPartialFilesGo) {
    // A type the component cannot know, to show that a handler's exception leaves with its own
    // type.
    struct Custom : std::runtime_error {
        Custom() : std::runtime_error("custom") {}
    };
    ZipWriter zip;
    zip.Add("a.txt", "a").Add("big.bin", Pattern(3 << 20)).Add("c.txt", "c");
    Open(zip);
    onProgress = [](TZipItem& item, int, bool&) {
        // Thrown from the first progress report of big.bin, after a.txt has been written.
        if (item.FileName() == "big.bin") throw Custom();
    };
    EXPECT_THROW(Extract(), Custom);
    EXPECT_TRUE(temp.exists("out/a.txt"));
    // The part of big.bin written before the throw is removed, and no failure is reported for it.
    EXPECT_FALSE(temp.exists("out/big.bin"));
    EXPECT_TRUE(Failed().empty());

    // The second run throws from the confirmation instead, before any data of big.bin is written.
    onProgress = nullptr;
    onConfirm = [](TZipItem& item, bool&) {
        if (item.FileName() == "big.bin") throw Custom();
    };
    EXPECT_THROW(Extract(), Custom);
    EXPECT_FALSE(temp.exists("out/big.bin"));
}

TEST_F(UnZipper, ConfirmHandlerSettingAVanishedBaseEndsTheExtraction) {
    temp.mkdir("dest");
    Open(ZipWriter().Add("a.txt", "a").Add("b.txt", "b"));
    onConfirm = [&](TZipItem& item, bool&) {
        // dest is removed just before b.txt is confirmed, so SetBaseDirectory then checks a folder
        // that has gone. For a.txt the same call passes while dest still exists.
        if (item.FileName() == "b.txt") fs::remove_all(temp.file("dest"));
        zipper.SetBaseDirectory(temp.file("dest"));
    };
    // The handler's ENoSuchDirectory leaves ExtractTaggedItems as it is, ending the extraction
    // without a failure event.
    EXPECT_THROW(zipper.ExtractTaggedItems(), ENoSuchDirectory);
    EXPECT_TRUE(Failed().empty());
}

struct FailureCase {
    const char* name;
    Entry entry;
    TErrorClass errorClass;
    int code;
};

// Builds an entry from the name, data and method, then lets `change` set the one field a case
// needs, such as flags, CRC or stored bytes.
Entry Make(std::string name, std::string data, std::uint16_t method, std::function<void(Entry&)> change) {
    Entry e;
    e.name = std::move(name);
    e.data = std::move(data);
    e.method = method;
    change(e);
    return e;
}

// Takes a raw Deflate stream by value and sets bits 1 and 2 of its first byte, which hold the
// first block's type; bit 0, the last-block flag, stays as it was.
std::string Corrupted(std::string deflated) {
    // Turn the first block into one of the reserved type: invalid from the start.
    deflated[0] = static_cast<char>(deflated[0] | 0x06);
    return deflated;
}

class UnZipperFailure : public testing::TestWithParam<FailureCase>, public UnZipperFixture {};

TEST_P(UnZipperFailure, IsReportedAndTheExtractionGoesOn) {
    const FailureCase& c = GetParam();
    temp.write("out/victim.txt", "old content");
    ZipWriter zip;
    Entry failing = c.entry;
    // Every case writes to victim.txt, whatever name Make gave the entry.
    failing.name = "victim.txt";
    // next.txt follows the failing item to show that extraction goes on past a failure.
    zip.Add(failing).Add("next.txt", "next");
    Open(zip);
    Extract();
    const RecordedEvent* failure = FailureOf("victim.txt");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->errorClass, c.errorClass);
    EXPECT_EQ(failure->value, c.code);
    EXPECT_EQ(temp.read("out/next.txt"), "next");
    // Found before the target is opened: the existing file stays as it was.
    EXPECT_EQ(temp.read("out/victim.txt"), "old content");
}

// Flag bit 0 means encrypted, bit 6 with it strong encryption, and bit 5 patch data. An LZMA entry
// and a needed version of 63 must likewise be refused before any output, each with the code shown.
INSTANTIATE_TEST_SUITE_P(
    Causes, UnZipperFailure,
    testing::Values(
        FailureCase{"Encrypted", Make("", "x", kStored, [](Entry& e) { e.flags = 1; }), TErrorClass::ecArchive,
                    zecEncrypted},
        FailureCase{"StrongEncryption", Make("", "x", kStored, [](Entry& e) { e.flags = 1 | 64; }),
                    TErrorClass::ecArchive, zecEncrypted},
        FailureCase{"UnsupportedMethod", Make("", "x", kLzma, [](Entry& e) { e.compressed = "xx"; }),
                    TErrorClass::ecArchive, zecInvalidMethod},
        FailureCase{"LaterVersion", Make("", "x", kStored, [](Entry& e) { e.versionNeeded = 63; }),
                    TErrorClass::ecArchive, zecVersion},
        FailureCase{"PatchData", Make("", "x", kStored, [](Entry& e) { e.flags = 32; }), TErrorClass::ecArchive,
                    zecVersion}),
    [](const auto& info) { return info.param.name; });

TEST_F(UnZipper, DamagedDataFailsTheItemAndDeletesWhatWasWritten) {
    const std::string big = Pattern(8 << 20);
    // The 8 MiB of letters are deflated here so that the stream itself can be damaged.
    std::string deflated = ziptest::Deflate(big);
    // Damage the stream far from its start, after output has been written.
    for (std::size_t i = deflated.size() * 3 / 4; i < deflated.size() * 3 / 4 + 64; ++i) deflated[i] = '\xFF';
    // The loop above overwrites 64 bytes from three quarters into the stream: for a 4000-byte
    // stream, bytes 3000 to 3063. By then the decoder has already produced output.
    ZipWriter zip;
    zip.Add(Make("bad.txt", big, kDeflated, [&](Entry& e) { e.compressed = deflated; }));
    zip.Add(Make("invalid.txt", "abc", kDeflated, [](Entry& e) { e.compressed = Corrupted(ziptest::Deflate("abc")); }));
    // Three bytes are stored for six bytes of content, so the data ends early.
    zip.Add(Make("short.txt", "abcdef", kStored, [](Entry& e) { e.compressed = "abc"; }));
    zip.Add("good.txt", "good");
    // The same damage where an earlier copy is: that copy stays as it was.
    zip.Add(Make("Copy/bad.txt", big, kDeflated, [&](Entry& e) { e.compressed = deflated; }));
    // The earlier copy is written before the archive is opened, so it is in place when
    // Copy/bad.txt fails.
    temp.write("out/Copy/bad.txt", "earlier copy");
    Open(zip);
    Extract();
    // All four kinds of damage are reported alike, as zecDamagedData in the archive class.
    for (const char* name : {"bad.txt", "invalid.txt", "short.txt", "Copy/bad.txt"}) {
        const RecordedEvent* failure = FailureOf(name);
        ASSERT_NE(failure, nullptr) << name;
        EXPECT_EQ(failure->errorClass, TErrorClass::ecArchive) << name;
        EXPECT_EQ(failure->value, zecDamagedData) << name;
    }
    EXPECT_EQ(temp.read("out/good.txt"), "good");
    EXPECT_EQ(temp.read("out/Copy/bad.txt"), "earlier copy");
    // bad.txt, invalid.txt and short.txt leave nothing behind, neither output nor a temporary
    // file.
    EXPECT_EQ(temp.names("out"), (std::vector<std::string>{"Copy", "good.txt"}));
    EXPECT_EQ(temp.names("out/Copy"), std::vector<std::string>{"bad.txt"});
}

#ifndef _WIN32
class UnZipperFullDisk : public testing::TestWithParam<std::size_t>, public UnZipperFixture {};

TEST_P(UnZipperFullDisk, InTheMiddleOfAnItemKeepsTheEarlierCopy) {
    temp.write("out/big.bin", "good old copy");
    Open(ZipWriter().Add("big.bin", Pattern(GetParam()), kDeflated).Add("small.txt", "small"));
    {
        // Caps file size at 1 MiB inside this block, so the big item's write fails partway while
        // small.txt still fits. The cap ends at the closing brace, before the checks.
        testsupport::FileSizeLimit full(1 << 20);
        // Without an active cap nothing would fail, so the test stops here.
        ASSERT_TRUE(full.Active());
        Extract();
    }
    const RecordedEvent* failure = FailureOf("big.bin");
    ASSERT_NE(failure, nullptr);
    // Running out of room is reported as an input/output error, not an archive error.
    EXPECT_EQ(failure->errorClass, TErrorClass::ecInOutError);
    EXPECT_EQ(temp.read("out/big.bin"), "good old copy");
    EXPECT_EQ(temp.read("out/small.txt"), "small");
    EXPECT_EQ(temp.names("out"), (std::vector<std::string>{"big.bin", "small.txt"}));
}

// The 3 MiB item is written directly and the 40 MiB one by the writer thread; both must keep the
// earlier copy.
INSTANTIATE_TEST_SUITE_P(Sizes, UnZipperFullDisk, testing::Values(std::size_t{3} << 20, kWrittenBehind),
                         [](const auto& info) { return info.param == kWrittenBehind ? "WrittenBehind" : "Written"; });
#endif

// An item written behind the decoder arrives whole.
TEST_F(UnZipper, AnItemWrittenBehindTheDecoderArrivesWhole) {
    // A size somewhat over the written-behind threshold, so this item goes through the writer
    // thread.
    const std::string data = Pattern(kWrittenBehind + 12345);
    Open(ZipWriter().Add("large.bin", data, kDeflated).Add("small.txt", "small"));
    Extract();
    EXPECT_TRUE(Failed().empty());
    // EXPECT_TRUE on the comparison keeps a mismatch from printing two strings of over 40 MiB.
    EXPECT_TRUE(temp.read("out/large.bin") == data);
    EXPECT_EQ(temp.names("out"), (std::vector<std::string>{"large.bin", "small.txt"}));
}

TEST_F(UnZipper, CrcMismatchIsReportedWithCode23AndKeepsTheDataOnlyWhereNoFileWas) {
    temp.write("out/over.txt", "good");
    ZipWriter zip;
    // Neither CRC matches its data: wrong.txt has no file in its way, while over.txt would replace
    // "good".
    zip.Add(Make("wrong.txt", "content", kDeflated, [](Entry& e) { e.crc = 0x12345678; }));
    zip.Add(Make("over.txt", "damaged", kStored, [](Entry& e) { e.crc = 1; }));
    zip.Add("next.txt", "next");
    Open(zip);
    Extract();
    for (const char* name : {"wrong.txt", "over.txt"}) {
        const RecordedEvent* failure = FailureOf(name);
        ASSERT_NE(failure, nullptr) << name;
        EXPECT_EQ(failure->errorClass, TErrorClass::ecArchive);
        // 23 is the code these tests expect for a CRC mismatch.
        EXPECT_EQ(failure->value, 23);
    }
    // Where no file was, the mismatching data is kept; where one was, the earlier file stays.
    EXPECT_EQ(temp.read("out/wrong.txt"), "content");
    EXPECT_EQ(temp.read("out/over.txt"), "good");
    EXPECT_EQ(temp.read("out/next.txt"), "next");
    EXPECT_EQ(temp.names("out"), (std::vector<std::string>{"next.txt", "over.txt", "wrong.txt"}));
}

TEST_F(UnZipper, WithoutAFailureHandlerTheItemsExceptionLeaves) {
    ZipWriter zip;
    zip.Add(Make("wrong.txt", "content", kStored, [](Entry& e) { e.crc = 1; }));
    Open(zip);
    // With the failure handler cleared, the item's error leaves the extraction as EZipBadCRC
    // instead of being reported.
    zipper.OnProcessItemFailure = nullptr;
    EXPECT_THROW(Extract(), EZipBadCRC);
}

TEST_F(UnZipper, ExistingFilesAreReplaced) {
    // The old file is longer than the new data, so leftover bytes would show if it were written
    // over in place.
    temp.write("out/a.txt", "old old old");
    Open(ZipWriter().Add("a.txt", "new"));
    Extract();
    EXPECT_EQ(temp.read("out/a.txt"), "new");
    EXPECT_TRUE(Failed().empty());
}

TEST_F(UnZipper, ReadOnlyExistingFilesFailAndStay) {
    temp.write("out/ro.txt", "read-only");
    // Removes every write bit from the existing file.
    fs::permissions(temp.file("out/ro.txt"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Refused also where the user's rights would allow writing it (root, emulators).
    Open(ZipWriter().Add("ro.txt", "replaced?"));
    Extract();
    const RecordedEvent* failure = FailureOf("ro.txt");
    ASSERT_NE(failure, nullptr);
    // Refusing the read-only file counts as a file-creation error, and its content stays as it
    // was.
    EXPECT_EQ(failure->errorClass, TErrorClass::ecFileCreateError);
    EXPECT_EQ(temp.read("out/ro.txt"), "read-only");
}

TEST_F(UnZipper, FolderEntriesCreateFoldersAndNeverFiles) {
    // A nested folder entry whose parent also comes as an entry; both become folders, and nothing
    // is written as a file.
    Open(ZipWriter().Add("Docs/", "").Add("Docs/deep/er/", ""));
    Extract();
    EXPECT_TRUE(fs::is_directory(temp.file("out/Docs/deep/er")));
    EXPECT_TRUE(Failed().empty());
}

TEST_F(UnZipper, WithoutRestorePathOnlyTheLastPartOfTheNameIsUsed) {
    zipper.ExtractOptions = eoCreateDirs;
    Open(ZipWriter().Add("a/b/c.txt", "c").Add("a/", ""));
    // Extraction runs with eoCreateDirs alone, without eoRestorePath, so names lose their folder
    // parts.
    zipper.ExtractOptions = eoCreateDirs;
    Extract();
    EXPECT_EQ(temp.read("out/c.txt"), "c");
    // The folder entry "a/" creates nothing when paths are not restored.
    EXPECT_FALSE(temp.exists("out/a"));
}

TEST_F(UnZipper, WithoutCreateDirsAMissingFolderFailsTheItem) {
    Open(ZipWriter().Add("sub/x.txt", "x").Add("top.txt", "t"));
    // eoRestorePath without eoCreateDirs keeps the folders in names but does not create them.
    zipper.ExtractOptions = eoRestorePath;
    Extract();
    const RecordedEvent* failure = FailureOf("sub/x.txt");
    ASSERT_NE(failure, nullptr);
    // The missing folder fails only sub/x.txt, and top.txt still lands.
    EXPECT_EQ(failure->value, zecNoSuchDirectory);
    EXPECT_FALSE(temp.exists("out/sub"));
    EXPECT_EQ(temp.read("out/top.txt"), "t");
}

TEST_F(UnZipper, SetsTheLastWriteTimeFromTheMsDosDateAndTime) {
    Open(ZipWriter().Add("a.txt", "a"));
    Extract();
    // stat gives the modification time and localtime splits it into local fields, because a DOS
    // date and time carry no time zone. DOS keeps seconds in two-second steps, so the expected
    // seconds value is even.
    struct stat info {};
    ASSERT_EQ(::stat(temp.file("out/a.txt").c_str(), &info), 0);
    const std::time_t when = info.st_mtime;
    const std::tm local = *std::localtime(&when);
    EXPECT_EQ(local.tm_year + 1900, 2024);
    EXPECT_EQ(local.tm_mon + 1, 6);
    EXPECT_EQ(local.tm_mday, 15);
    EXPECT_EQ(local.tm_hour, 13);
    EXPECT_EQ(local.tm_min, 45);
    EXPECT_EQ(local.tm_sec, 20);
}

TEST_F(UnZipper, AppliesTheAttributesThePlatformUnderstands) {
    const bool windows = ziptest::OnWindows();
    // Each case sets an entry's host system and external attributes, and whether its owner may
    // write the result here. 0x01 is the DOS read-only bit and 0x20 the archive bit. A Unix mode
    // sits in the upper 16 bits: 0100444 is a regular file readable by all, 0100640 owner
    // read-write with group read.
    struct Case {
        const char* name;
        std::uint16_t host;
        std::uint32_t external;
        bool writable;
    } cases[] = {
        // DOS read-only bit: Windows applies it; POSIX gives ordinary defaults.
        {"dos-ro.txt", ziptest::kHostFat, 0x01, !windows},
        {"dos-plain.txt", ziptest::kHostFat, 0x20, true},
        // Unix mode: POSIX applies it; Windows reads only the low byte (empty here).
        {"unix-ro.txt", ziptest::kHostUnix, 0100444u << 16, windows},
        {"unix-rw.txt", ziptest::kHostUnix, 0100640u << 16, true},
    };
    ZipWriter zip;
    for (const Case& c : cases)
        zip.Add(Make(c.name, "x", kStored, [&](Entry& e) {
            e.host = c.host;
            e.externalAttributes = c.external;
        }));
    Open(zip);
    Extract();
    for (const Case& c : cases) {
        const fs::perms perms = fs::status(temp.file(std::string("out/") + c.name)).permissions();
        // Checked through the owner's write bit alone.
        EXPECT_EQ((perms & fs::perms::owner_write) != fs::perms::none, c.writable) << c.name;
    }
    if (!windows) {
        // On POSIX the whole mode 0640 must come through: owner read-write, group read, nothing
        // for others.
        EXPECT_EQ(fs::status(temp.file("out/unix-rw.txt")).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
}

TEST_F(UnZipper, PerItemBaseDirectoriesAsTheRestorationSetsThem) {
    // The restoration puts destination + name into TargetName and splits it
    // back into BaseDirectory and name when each item is confirmed.
    temp.mkdir("d1");
    temp.mkdir("d2");
    const std::string d1 = temp.file("d1") + platform::kPathSeparator;
    const std::string d2 = temp.file("d2") + platform::kPathSeparator;
    Open(ZipWriter().Add("Docs/", "").Add("Docs/a/b.txt", "b").Add("readme.txt", "r"));
    // Prefixes each TargetName with d1 for items under Docs/ and with d2 for the rest.
    for (int i = 0; i < zipper.GetCount(); ++i) {
        TZipItem& item = zipper.GetItem(i);
        item.TargetName = (item.FileName().rfind("Docs/", 0) == 0 ? d1 : d2) + item.TargetName;
    }
    onConfirm = [&](TZipItem& item, bool&) {
        // Converting the stored name to platform separators gives the relative part that ends
        // TargetName.
        std::string relative = item.FileName();
        for (char& c : relative)
            if (c == '/') c = platform::kPathSeparator;
        const std::string saved = item.TargetName;
        item.TargetName = relative;
        // Whatever precedes the relative part is the base. For d1 + "Docs/a/b.txt" that is d1 with
        // its trailing separator, which SetBaseDirectory then removes; an empty base results when
        // nothing precedes it.
        zipper.SetBaseDirectory(saved.size() > relative.size() ? saved.substr(0, saved.size() - relative.size()) : "");
    };
    zipper.ExtractTaggedItems();
    EXPECT_EQ(temp.read("d1/Docs/a/b.txt"), "b");
    EXPECT_EQ(temp.read("d2/readme.txt"), "r");
    // readme.txt went to d2, while the Docs/ items went to d1 only.
    EXPECT_FALSE(temp.exists("d2/Docs"));
}

TEST_F(UnZipper, RefusesToReopenOrCloseFromAnEventHandler) {
    Open(ZipWriter().Add("a.txt", "a"));
    // Closing from inside the confirmation is refused with EArchiveException, and the archive
    // stays open with its one item.
    onConfirm = [&](TZipItem&, bool&) { zipper.CloseArchive(); };
    EXPECT_THROW(Extract(), EArchiveException);
    EXPECT_EQ(zipper.GetCount(), 1);
}

}  // namespace
