// ZIP64 archives: more than 65,535 items, offsets beyond 4 GiB, and items
// over 4 GiB. The archives with holes are sparse files; the item over 4 GiB
// writes 4 GiB, also through the 32-bit Windows program, except where 32-bit
// code runs emulated (many minutes there).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Emulation.h"
#include "ZipTestSupport.h"
#include "restoration/codecs/Decode.h"

namespace {

using codecs::kDeflated;
namespace fs = std::filesystem;
using ziptest::Entry;
using ziptest::UnZipperFixture;
using ziptest::ZipWriter;

class Zip64 : public testing::Test, public UnZipperFixture {};

TEST_F(Zip64, ReadsMoreThan65535Items) {
    constexpr int kCount = 70000;
    ZipWriter zip;
    for (int i = 0; i < kCount; ++i) zip.Add("f" + std::to_string(i), i == kCount - 1 ? "last" : "");
    zip.WriteTo(archivePath);
    zipper.OpenArchive(archivePath);
    ASSERT_EQ(zipper.GetCount(), kCount);
    EXPECT_EQ(zipper.GetItem(kCount - 1).FileName(), "f69999");
    zipper.GetItem(kCount - 1).Tagged = true;
    Extract();
    EXPECT_EQ(temp.read("out/f69999"), "last");
}

TEST_F(Zip64, ReadsItemsAndTheDirectoryBeyond4GiB) {
    ZipWriter zip;
    zip.Add("first.txt", "before the hole", kDeflated);
    Entry far;
    far.name = "far/away.txt";
    far.data = "after 4 GiB";
    far.gapBefore = (std::uint64_t{1} << 32) + 1000;
    far.versionNeeded = 45;
    zip.Add(far);
    zip.WriteTo(archivePath);
    if (fs::file_size(archivePath) < (std::uint64_t{1} << 32)) ZIPTEST_SKIP("no large files here");
    OpenFile(archivePath);
    ASSERT_EQ(zipper.GetCount(), 2);
    Extract();
    EXPECT_TRUE(Failed().empty());
    EXPECT_EQ(temp.read("out/first.txt"), "before the hole");
    EXPECT_EQ(temp.read("out/far/away.txt"), "after 4 GiB");
}

TEST_F(Zip64, ExtractsAnItemOver4GiB) {
    if (testsupport::RunsEmulated()) ZIPTEST_SKIP("writes 4 GiB: too slow where 32-bit code runs emulated");
    constexpr std::uint64_t kMebibytes = 4097;
    Entry huge;
    huge.name = "huge.bin";
    huge.method = kDeflated;
    huge.compressed = ziptest::DeflateZeroMebibytes(kMebibytes);
    huge.uncompressedSize = kMebibytes << 20;
    huge.crc = ziptest::CrcOfZeroMebibytes(kMebibytes);
    huge.versionNeeded = 45;
    Open(ZipWriter().Add(huge));
    EXPECT_EQ(zipper.GetItem(0).UncompressedSize(), kMebibytes << 20);
    Extract();
    EXPECT_TRUE(Failed().empty());
    EXPECT_EQ(fs::file_size(temp.file("out/huge.bin")), kMebibytes << 20);
    const std::vector<int> progress = ProgressOf("huge.bin");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    fs::remove(temp.file("out/huge.bin"));
}

// An archive whose ZIP64 end record announces count items in a directory
// that is one hole of count * 46 bytes (the smallest entry).
void WriteHollowDirectory(const std::string& path, std::uint64_t count) {
    const std::uint64_t size = count * 46;
    std::string tail;
    const auto put = [&tail](std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) tail += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(0x06064b50, 4), put(44, 8), put(45, 2), put(45, 2), put(0, 4), put(0, 4);
    put(count, 8), put(count, 8), put(size, 8), put(0, 8);  // the ZIP64 end record
    put(0x07064b50, 4), put(0, 4), put(size, 8), put(1, 4);  // its locator
    put(0x06054b50, 4), put(0, 4), put(0xFFFF, 2), put(0xFFFF, 2), put(0xFFFFFFFF, 4), put(0xFFFFFFFF, 4);
    put(0, 2);
    std::ofstream out(path, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(size));
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
}

TEST_F(Zip64, MoreItemsThanTheAddressSpaceHoldsGiveAClearErrorAndNothingOpen) {
    // 40 million: more than a 32-bit program can hold; a 64-bit one would
    // go on to read 1.8 GB of directory.
    if (sizeof(void*) > 4) ZIPTEST_SKIP("the items of the test fit in a 64-bit address space");
    WriteHollowDirectory(archivePath, 40'000'000);
    if (fs::file_size(archivePath) < 40'000'000ull * 46) ZIPTEST_SKIP("no large files here");
    try {
        zipper.OpenArchive(archivePath);
        FAIL() << "opened";
    } catch (const ENotEnoughMemory& error) {
        EXPECT_STREQ(error.what(), "not enough memory to list 40000000 items");
    }
    EXPECT_EQ(zipper.GetCount(), 0);
    EXPECT_EQ(zipper.FileName(), "");
    fs::remove(archivePath);
}

}  // namespace
