// ExtractTaggedItems on several threads: the events stay on the calling thread
// and in archive order, items land whole and in archive order, a failure stays
// the item's own, and an abort or a handler's exception leaves nothing of the
// items after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "ZipTestSupport.h"
#include "restoration/codecs/Decode.h"

namespace {

using codecs::kDeflated;
using codecs::kStored;
using ziptest::RecordedEvent;
using ziptest::ZipWriter;

std::string Content(std::size_t size, std::uint32_t seed) {
    std::string data(size, '\0');
    std::uint32_t x = seed * 2654435761u + 1;
    for (char& c : data) {
        x = x * 1103515245 + 12345;
        c = static_cast<char>('a' + (x >> 16) % 26);
    }
    return data;
}

constexpr int kItems = 24;

// Item i is "fNN.bin": every fifth a large deflated one (many blocks, many
// progress reports), the others small, stored and deflated by turns.
std::string NameOf(int i) { return "f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bin"; }
std::size_t SizeOf(int i) { return i % 5 == 0 ? 3u << 20 : 100u + 997u * static_cast<std::size_t>(i); }
std::uint16_t MethodOf(int i) { return i % 5 == 0 || i % 2 == 1 ? kDeflated : kStored; }

class ThreadedExtraction : public testing::Test, public ziptest::UnZipperFixture {
protected:
    void SetUp() override { zipper.Threads = 2; }

    // The items, with `change` applied to each entry before it is added.
    void OpenItems(const std::function<void(int, ziptest::Entry&)>& change = {}) {
        ZipWriter zip;
        for (int i = 0; i < kItems; ++i) {
            ziptest::Entry entry;
            entry.name = NameOf(i);
            entry.data = Content(SizeOf(i), static_cast<std::uint32_t>(i));
            entry.method = MethodOf(i);
            if (change) change(i, entry);
            zip.Add(entry);
        }
        Open(zip);
    }
    // Everything in the output folder: items and any temporary file.
    std::vector<std::string> InOut() const { return temp.names("out"); }
    std::vector<std::string> FirstItems(int count) const {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(NameOf(i));
        return names;
    }
    void ExpectWhole(int count) {
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(temp.read("out/" + NameOf(i)), Content(SizeOf(i), static_cast<std::uint32_t>(i))) << NameOf(i);
    }
    int IndexOf(const std::string& name) const {
        for (int i = 0; i < kItems; ++i)
            if (NameOf(i) == name) return i;
        return -1;
    }
    std::vector<std::string> Confirmed() const {
        std::vector<std::string> names;
        for (const RecordedEvent& e : events)
            if (e.kind == RecordedEvent::Confirm) names.push_back(e.item);
        return names;
    }
};

TEST_F(ThreadedExtraction, ItemsLandWholeInArchiveOrderWithTheirEventsOnTheCallingThread) {
    OpenItems();
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> eventThreads;
    std::vector<std::vector<std::string>> landedAtConfirm;
    onConfirm = [&](TZipItem&, bool&) {
        eventThreads.push_back(std::this_thread::get_id());
        landedAtConfirm.push_back(InOut());
    };
    onProgress = [&](TZipItem&, int, bool&) { eventThreads.push_back(std::this_thread::get_id()); };
    Extract();

    EXPECT_THAT(Failed(), testing::IsEmpty());
    EXPECT_EQ(InOut(), FirstItems(kItems));  // and no temporary file left
    ExpectWhole(kItems);
    EXPECT_EQ(Confirmed(), FirstItems(kItems));
    EXPECT_TRUE(std::all_of(eventThreads.begin(), eventThreads.end(), [&](auto id) { return id == caller; }));
    // When item k is confirmed, what has landed is items 0 to some m < k: never
    // a later item before an earlier one. (Temporary files are hidden names.)
    for (std::size_t k = 0; k < landedAtConfirm.size(); ++k) {
        std::vector<std::string> items;
        for (const std::string& name : landedAtConfirm[k])
            if (IndexOf(name) >= 0) items.push_back(name);
        EXPECT_LE(items.size(), k);
        EXPECT_EQ(items, FirstItems(static_cast<int>(items.size()))) << "at the confirmation of " << NameOf(int(k));
    }
    // Each item's progress follows its confirmation, rises and ends at 100,
    // and the items' last reports come in archive order.
    std::vector<std::size_t> lastReport;
    for (int i = 0; i < kItems; ++i) {
        const std::vector<int> progress = ProgressOf(NameOf(i));
        ASSERT_FALSE(progress.empty()) << NameOf(i);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << NameOf(i);
        EXPECT_EQ(progress.back(), 100) << NameOf(i);
        std::size_t confirm = 0, last = 0;
        for (std::size_t e = 0; e < events.size(); ++e) {
            if (events[e].item != NameOf(i)) continue;
            if (events[e].kind == RecordedEvent::Confirm) confirm = e;
            if (events[e].kind == RecordedEvent::Progress) last = e;
        }
        EXPECT_LT(confirm, last) << NameOf(i);
        lastReport.push_back(last);
    }
    EXPECT_TRUE(std::is_sorted(lastReport.begin(), lastReport.end()));
}

TEST_F(ThreadedExtraction, AFailedItemIsReportedInOrderAndTheOthersLand) {
    const std::vector<int> broken{3, 10, 15};
    OpenItems([&](int i, ziptest::Entry& entry) {
        if (i == 3 || i == 15) entry.crc = 12345;  // data that does not match its CRC-32
        if (i == 10) entry.compressed = std::string("\xff\xff\xff\xff", 4);  // not a Deflate stream
    });
    temp.write("out/" + NameOf(3), "earlier copy");
    Extract();

    EXPECT_EQ(Failed(), (std::vector<std::string>{NameOf(3), NameOf(10), NameOf(15)}));
    for (int i = 0; i < kItems; ++i) {
        if (std::find(broken.begin(), broken.end(), i) != broken.end()) continue;
        EXPECT_EQ(temp.read("out/" + NameOf(i)), Content(SizeOf(i), static_cast<std::uint32_t>(i))) << NameOf(i);
    }
    EXPECT_EQ(temp.read("out/" + NameOf(3)), "earlier copy");  // damaged data never replaces a file
    EXPECT_FALSE(temp.exists("out/" + NameOf(10)));
    // A failure follows the item's confirmation and precedes the next failure.
    std::vector<std::string> failuresInEventOrder;
    for (const RecordedEvent& e : events)
        if (e.kind == RecordedEvent::Failure) failuresInEventOrder.push_back(e.item);
    EXPECT_EQ(failuresInEventOrder, Failed());
}

// Abort answers: at the first report of item k (its start), or at a later
// report of a large item. Whatever was confirmed before the item in hand lands
// whole; the item in hand and everything after it never appear.
struct AbortCase {
    const char* name;
    int item;
    int atPercent;  // the first report at or beyond it aborts
};

class ThreadedAbort : public ThreadedExtraction, public testing::WithParamInterface<AbortCase> {};

TEST_P(ThreadedAbort, LandsWhatCameBeforeTheItemInHandAndNothingAfter) {
    const AbortCase& c = GetParam();
    OpenItems();
    temp.write("out/" + NameOf(c.item), "earlier copy");
    onProgress = [&](TZipItem& item, int percent, bool& abort) {
        if (item.FileName() == NameOf(c.item) && percent >= c.atPercent) abort = true;
    };
    std::exception_ptr thrown;
    try {
        Extract();
    } catch (...) {
        thrown = std::current_exception();
    }
    ASSERT_TRUE(thrown);
    if (MethodOf(c.item) == kDeflated)
        EXPECT_THROW(std::rethrow_exception(thrown), EAbortProgress);
    else
        EXPECT_THROW(std::rethrow_exception(thrown), EUserAbort);

    // The item in hand is the last one confirmed: it and the items after it
    // never land; the ones before it (the aborting item too, when it came
    // earlier) all do, whole.
    const std::vector<std::string> confirmed = Confirmed();
    ASSERT_FALSE(confirmed.empty());
    const int inHand = IndexOf(confirmed.back());
    ASSERT_GE(inHand, c.item);
    std::vector<std::string> expected = FirstItems(inHand);
    if (inHand == c.item) expected.push_back(NameOf(c.item));
    EXPECT_EQ(InOut(), expected);  // and no temporary file
    ExpectWhole(inHand);
    if (inHand == c.item) EXPECT_EQ(temp.read("out/" + NameOf(c.item)), "earlier copy");
    EXPECT_TRUE(Failed().empty());
}

INSTANTIATE_TEST_SUITE_P(Points, ThreadedAbort,
                         testing::Values(AbortCase{"FirstItemAtItsStart", 0, 0},
                                         AbortCase{"SmallStoredItemAtItsStart", 6, 0},
                                         AbortCase{"LargeItemAtItsStart", 10, 0},
                                         AbortCase{"LargeItemHalfWay", 10, 50},
                                         AbortCase{"LastItemAtItsEnd", kItems - 1, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// An item confirmed before the abort that fails while the abort waits for it
// is still named, as on one thread its failure came before the next item.
TEST_F(ThreadedExtraction, AFailureOfAnItemBeforeTheAbortIsStillReported) {
    OpenItems([](int i, ziptest::Entry& entry) {
        if (i == 9) entry.crc = 12345;
    });
    onProgress = [&](TZipItem& item, int, bool& abort) {
        if (item.FileName() == NameOf(10)) abort = true;
    };
    EXPECT_THROW(Extract(), EAbortProgress);
    EXPECT_EQ(Failed(), (std::vector<std::string>{NameOf(9)}));
    // Where no file was, the data that fails its check is kept, as always.
    EXPECT_EQ(InOut(), FirstItems(10));
    ExpectWhole(9);
}

TEST_F(ThreadedExtraction, AConfirmHandlerExceptionLetsTheItemsBeforeItLandAndNoneAfter) {
    OpenItems();
    onConfirm = [](TZipItem& item, bool&) {
        if (item.FileName() == NameOf(12)) throw std::runtime_error("handler");
    };
    EXPECT_THROW(Extract(), std::runtime_error);
    EXPECT_EQ(InOut(), FirstItems(12));
    ExpectWhole(12);
    EXPECT_TRUE(Failed().empty());
}

TEST_F(ThreadedExtraction, AProgressHandlerExceptionLeavesOnlyWhatHadLanded) {
    OpenItems();
    onProgress = [](TZipItem& item, int percent, bool&) {
        if (item.FileName() == NameOf(15) && percent >= 30) throw std::runtime_error("handler");
    };
    EXPECT_THROW(Extract(), std::runtime_error);
    const std::vector<std::string> landed = InOut();
    // A whole prefix of the items, without temporary files, and not the item that threw.
    EXPECT_EQ(landed, FirstItems(static_cast<int>(landed.size())));
    EXPECT_LE(landed.size(), 15u);
    ExpectWhole(static_cast<int>(landed.size()));

    // The component is ready for the next extraction.
    onProgress = nullptr;
    Extract();
    EXPECT_EQ(InOut(), FirstItems(kItems));
}

}  // namespace

namespace {

// Items from 32 MiB on are written by a thread of their own behind the
// decoder; on the pool two such items are in flight at once. Whole ones land,
// and one whose data turns out damaged (a wrong CRC-32 found at its end, a
// Deflate stream cut in the middle) fails alone, keeping the earlier copy and
// leaving no temporary file.
TEST_F(ThreadedExtraction, ItemsWrittenBehindTheirDecoderLandOrFailAlone) {
    constexpr std::size_t kWrittenBehind = 33u << 20;  // just over the size written behind
    const std::vector<std::string> contents{Content(kWrittenBehind, 1), Content(kWrittenBehind, 2),
                                            Content(kWrittenBehind, 3)};
    // Name, content and method of each, then what is damaged.
    std::vector<ziptest::Entry> entries(3);
    const char* names[] = {"a-whole.bin", "b-wrong-crc.bin", "c-cut.bin"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].name = names[i];
        entries[i].data = contents[i];
        entries[i].method = kDeflated;
    }
    entries[1].crc = 12345;
    const std::string deflated = ziptest::Deflate(contents[2]);
    entries[2].compressed = deflated.substr(0, deflated.size() / 2);
    ZipWriter zip;
    for (const ziptest::Entry& entry : entries) zip.Add(entry);
    Open(zip);
    temp.write("out/b-wrong-crc.bin", "earlier copy");
    Extract();

    EXPECT_EQ(Failed(), (std::vector<std::string>{"b-wrong-crc.bin", "c-cut.bin"}));
    EXPECT_EQ(temp.read("out/a-whole.bin"), contents[0]);
    EXPECT_EQ(temp.read("out/b-wrong-crc.bin"), "earlier copy");
    EXPECT_EQ(InOut(), (std::vector<std::string>{"a-whole.bin", "b-wrong-crc.bin"}));
}

}  // namespace
