// The check a plan makes before extracting: RefusalOf and ItemPathOf must say
// exactly what the extraction and VerifyItem then do with each item.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <type_traits>

#include "ZipTestSupport.h"
#include "restoration/codecs/Decode.h"
#include "platform/Path.h"

namespace {

using codecs::kStored;
using codecs::kDeflated;
using codecs::kLzma;
namespace fs = std::filesystem;
using ziptest::Entry;
using ziptest::UnZipperFixture;
using ziptest::ZipWriter;

using PublicKind = bool (*)(const std::exception&);

// Tells whether an exception is of class Public by a dynamic cast; Is<std::exception> is true for
// any exception.
template <class Public>
bool Is(const std::exception& e) {
    if constexpr (std::is_same_v<Public, std::exception>) {
        return true;  // every exception is one
    } else {
        return dynamic_cast<const Public*>(&e) != nullptr;
    }
}

// An item of the test archive with its expected verdict: no errorClass for an accepted item,
// otherwise the class and code RefusalOf and the failure event must report, plus a check for the
// exception class VerifyItem throws.
struct RefusalCase {
    Entry entry;
    std::optional<TErrorClass> errorClass;  // nothing: the item is not refused
    int code;
    PublicKind isPublicKind;  // the class VerifyItem raises for it
};

// Accepted cases carry code 0 and a check that passes for any exception; neither is consulted,
// since these items must produce no refusal.
RefusalCase Accepted(Entry entry) { return {std::move(entry), std::nullopt, 0, Is<std::exception>}; }

// Without a kind, the thrown exception need only be an EArchiveException.
RefusalCase Refused(Entry entry, TErrorClass errorClass, int code, PublicKind kind = Is<EArchiveException>) {
    return {std::move(entry), errorClass, code, kind};
}

// change runs after the fields are set, so a case can alter flags, version or compressed bytes of
// the built entry.
Entry Item(std::string name, std::string data, std::uint16_t method, std::function<void(Entry&)> change = {}) {
    Entry e;
    e.name = std::move(name);
    e.data = std::move(data);
    e.method = method;
    if (change) change(e);
    return e;
}

// The vector order is the archive order: the test matches item i to cases[i].
std::vector<RefusalCase> Cases() {
    using enum TErrorClass;
    // Bit 0 of the general purpose flags marks an item as encrypted.
    const auto encrypted = [](Entry& e) { e.flags = 1; };
    return {
        Accepted(Item("plain.txt", "plain", kStored)),
        Accepted(Item("deflated.txt", "deflated", kDeflated)),
        // Only the name counts for a folder entry.
        Accepted(Item("Locked/", "", kStored, encrypted)),
        Refused(Item("../evil.txt", "evil", kStored), ecOther, zecUnsafeName),
        Refused(Item("../Up/", "", kStored), ecOther, zecUnsafeName),
        Refused(Item("secret.txt", "x", kStored, encrypted), ecArchive, zecEncrypted, Is<EZipInvalidPassword>),
        Refused(Item("strong.txt", "x", kStored, [](Entry& e) { e.flags = 1 | 64; }), ecArchive, zecEncrypted,
                Is<EZipInvalidPassword>),
        Refused(Item("later.txt", "x", kStored, [](Entry& e) { e.versionNeeded = 63; }), ecArchive, zecVersion,
                Is<EZipVersion>),
        Refused(Item("patch.txt", "x", kStored, [](Entry& e) { e.flags = 32; }), ecArchive, zecVersion,
                Is<EZipVersion>),
        Refused(Item("lzma.txt", "x", kLzma, [](Entry& e) { e.compressed = "xx"; }), ecArchive, zecInvalidMethod,
                Is<EZipInvalidMethod>),
        // A version that is not read wins over encryption, as in the extraction.
        Refused(Item("both.txt", "x", 0,
                     [](Entry& e) {
                         // Both encryption and an unread version apply here; the expected
                         // zecVersion requires the version check to come first.
                         e.flags = 1;
                         e.versionNeeded = 63;
                     }),
                ecArchive, zecVersion, Is<EZipVersion>),
    };
}

class Refusal : public testing::Test, public UnZipperFixture {};

TEST_F(Refusal, ExtractionAndVerifyAgreeWithRefusalOf) {
    const std::vector<RefusalCase> cases = Cases();
    ZipWriter zip;
    for (const RefusalCase& c : cases) zip.Add(c.entry);
    // An existing file at secret.txt's target shows that a refused item neither replaces nor
    // removes what is already there.
    temp.write("out/secret.txt", "earlier copy");
    Open(zip);
    std::vector<std::optional<TItemRefusal>> refusals;
    // Refusals are taken before Extract, so they are the plan's prediction, compared afterwards
    // with what the extraction did.
    for (int i = 0; i < zipper.GetCount(); ++i) refusals.push_back(zipper.RefusalOf(i));
    Extract();

    for (int i = 0; i < zipper.GetCount(); ++i) {
        // The writer keeps the order of addition, so item i is cases[i].
        const RefusalCase& c = cases[static_cast<std::size_t>(i)];
        const std::string& name = c.entry.name;
        const std::optional<TItemRefusal>& refusal = refusals[static_cast<std::size_t>(i)];
        const ziptest::RecordedEvent* failure = FailureOf(name);
        // A disagreement on whether an item is refused makes the rest of that item's checks
        // meaningless, hence ASSERT.
        ASSERT_EQ(refusal.has_value(), c.errorClass.has_value()) << name;
        if (!refusal) {
            EXPECT_EQ(failure, nullptr) << name;
            EXPECT_NO_THROW(zipper.VerifyItem(i)) << name;
            continue;
        }
        EXPECT_EQ(refusal->errorClass, *c.errorClass) << name;
        EXPECT_EQ(refusal->errorCode, c.code) << name;
        ASSERT_NE(failure, nullptr) << name;
        EXPECT_EQ(failure->errorClass, refusal->errorClass) << name;
        EXPECT_EQ(failure->value, refusal->errorCode) << name;
        try {
            zipper.VerifyItem(i);
            ADD_FAILURE() << name << " verified";
        } catch (const EArchiveException& e) {
            // VerifyItem must raise the same message RefusalOf gave, with the exception class the
            // case names.
            EXPECT_EQ(e.what(), refusal->message) << name;
            EXPECT_TRUE(c.isPublicKind(e)) << name << ": " << e.what();
        }
    }
    // Nothing of a refused item reached the disk, and what was there stays.
    EXPECT_EQ(temp.names("out"), (std::vector<std::string>{"Locked", "deflated.txt", "plain.txt", "secret.txt"}));
    // The refused encrypted item left the earlier copy unchanged.
    EXPECT_EQ(temp.read("out/secret.txt"), "earlier copy");
    // "../Up/" is refused, so no folder appears beside out.
    EXPECT_FALSE(temp.exists("Up"));
}

// A stored item behind a data descriptor whose data is cut: with no directory and no descriptor
// the scan cannot tell where its data ends.
TEST_F(Refusal, DataTheScanCouldNotDelimitIsRefusedAsDamaged) {
    Entry lost = Item("lost.bin", std::string(5000, 'l'), kStored);
    lost.dataDescriptor = true;
    lost.flags = 8;
    std::string bytes = ZipWriter().Add("first.txt", "first").Add(lost).Bytes();
    // Cut inside lost.bin's data: no directory, no descriptor to end it.
    bytes.resize(bytes.find("lost.bin") + 1000);
    temp.write("cut.zip", bytes);
    OpenFile(temp.file("cut.zip"));
    // The cut removed the directory, so the two items came from the local headers.
    ASSERT_TRUE(zipper.Recovered());
    ASSERT_EQ(zipper.GetCount(), 2);
    // first.txt's data was fully delimited, so it is not refused.
    EXPECT_FALSE(zipper.RefusalOf(0));
    const std::optional<TItemRefusal> refusal = zipper.RefusalOf(1);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->errorClass, TErrorClass::ecArchive);
    EXPECT_EQ(refusal->errorCode, zecDamagedData);
    Extract();
    const ziptest::RecordedEvent* failure = FailureOf("lost.bin");
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->value, zecDamagedData);
    // Only first.txt reaches the output folder.
    EXPECT_EQ(temp.names("out"), std::vector<std::string>{"first.txt"});
}

// With no archive open even index 0 is out of range; with one item, 1 and -1 are.
TEST_F(Refusal, NoArchiveOrNoSuchItemIsAnError) {
    EXPECT_THROW(zipper.RefusalOf(0), std::out_of_range);
    Open(ZipWriter().Add("a.txt", "a"));
    EXPECT_THROW(zipper.RefusalOf(1), std::out_of_range);
    EXPECT_THROW(zipper.ItemPathOf(-1), std::out_of_range);
}

// Where ItemPathOf says an item goes, below the base directory.
std::string PlacedAt(const std::string& base, const zip::ItemPath& path) {
    // Joins the base, each folder level and, unless the path is a folder, the file name with the
    // platform separator.
    std::string place = base;
    for (const std::string& level : path.folders) place += platform::kPathSeparator + level;
    if (!path.IsFolder()) place += platform::kPathSeparator + path.file;
    return place;
}

TEST_F(Refusal, ItemPathOfIsWhereTheExtractionWrites) {
    // Both runs create folders; only the first keeps the stored folders, and the second must place
    // items flat under out.
    for (const TExtractOptions options :
         {TExtractOptions{eoCreateDirs | eoRestorePath}, TExtractOptions{eoCreateDirs}}) {
        SCOPED_TRACE(options);
        // Clears the previous pass's output so each pass checks only its own files.
        fs::remove_all(out);
        temp.mkdir("out");
        // Nested folders, a "./" prefix with a doubled slash, a backslash separator, a folder
        // entry, and an unsafe name.
        Open(ZipWriter().Add("Docs/a/b.txt", "b").Add("./x//y.txt", "y").Add("Docs\\c.txt", "c").Add("Empty/", "")
                 .Add("../evil.txt", "e"));
        zipper.ExtractOptions = options;
        Extract();
        std::vector<std::string> expected;
        for (int i = 0; i < zipper.GetCount(); ++i) {
            const std::optional<zip::ItemPath> path = zipper.ItemPathOf(i);
            // The unsafe name gets no path, matching its refusal.
            if (zipper.GetItem(i).FileName() == "../evil.txt") {
                EXPECT_FALSE(path);
                continue;
            }
            ASSERT_TRUE(path) << zipper.GetItem(i).FileName();
            const std::string place = PlacedAt(out, *path);
            // Each predicted place must exist on disk as a folder or a file, proving ItemPathOf
            // names where the extraction wrote.
            EXPECT_TRUE(path->IsFolder() ? fs::is_directory(place) : fs::is_regular_file(place)) << place;
        }
        const zip::ItemPath first = *zipper.ItemPathOf(0);
        EXPECT_EQ(first.file, "b.txt");
        // "Docs/a/b.txt" keeps folders Docs and a only with eoRestorePath; without it the file has
        // no folders.
        const std::vector<std::string> folders =
            (options & eoRestorePath) ? std::vector<std::string>{"Docs", "a"} : std::vector<std::string>{};
        EXPECT_EQ(first.folders, folders);
    }
}

}  // namespace
