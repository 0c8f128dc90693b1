// "extractor-cli extract": exit statuses, failure lines, cancelling.
#include "ExtractCommand.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sstream>

#include "CliTestSupport.h"
#include "TempDir.h"
#include "WorkerGate.h"
#include "platform/Path.h"
#include "ZipWriter.h"

namespace {

using ziptest::Entry;
using ziptest::ZipWriter;

// What one call of cli::ExtractArchive gives back: its exit status and everything it wrote to its
// two streams, captured whole so the tests compare them exactly.
struct Outcome {
    int status;
    std::string out, err;
};

// Each test gets its own TempDir. Archives are written into it and extracted to dest/sub inside
// it, a folder two levels deep that does not exist before the first extraction.
class ExtractCommand : public testing::Test {
protected:
    // Writes the archive to a.zip, replacing any earlier one in the same test, and extracts that.
    // By default the interrupt callback always answers no.
    Outcome Extract(const ZipWriter& zip, std::function<bool()> interrupted = [] { return false; }) {
        zip.WriteTo(temp.file("a.zip"));
        return ExtractFile(temp.file("a.zip"), std::move(interrupted));
    }
    // Extracts an archive already on disk. The json flag moves the report from text on err to one
    // object on out, and startWorker lets a test hold back the worker; by default it is
    // StartWorkerThread.
    Outcome ExtractFile(const std::string& archive, std::function<bool()> interrupted = [] { return false; },
                        bool json = false, WorkerStarter startWorker = StartWorkerThread) {
        cli::ExtractRequest request;
        request.startWorker = std::move(startWorker);
        request.archive = archive;
        request.json = json;
        request.destination = temp.file("dest/sub");
        request.interrupted = std::move(interrupted);
        std::ostringstream out, err;
        const int status = cli::ExtractArchive(request, out, err);
        return {status, out.str(), err.str()};
    }
    testsupport::TempDir temp;
};

TEST_F(ExtractCommand, ExtractsEverythingIntoANewDestination) {
    // The directory entry Docs/ is not counted: two files of one byte each make the summary's 2
    // files, 2 bytes.
    const Outcome run = Extract(ZipWriter().Add("Docs/", "").Add("Docs/a.txt", "a", 8).Add("b.txt", "b"));
    EXPECT_EQ(run.status, cli::kExtractOk);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "extractor-cli: extracted 2 files, 2 bytes to " + temp.file("dest/sub") + "; 0 items failed\n");
    EXPECT_EQ(temp.read("dest/sub/Docs/a.txt"), "a");
    EXPECT_EQ(temp.read("dest/sub/b.txt"), "b");
}

// A second extraction over the first one's files writes nothing and says why,
// as text and in JSON.
TEST_F(ExtractCommand, ASecondExtractionLeavesIdenticalFilesAloneAndSaysSo) {
    ASSERT_EQ(Extract(ZipWriter().Add("Docs/", "").Add("Docs/a.txt", "a", 8).Add("b.txt", "b")).status, cli::kExtractOk);
    // The same a.zip goes into the same destination. Both files match what is already there, so
    // none is written and the count moves to the already-there line.
    const Outcome again = ExtractFile(temp.file("a.zip"));
    EXPECT_EQ(again.status, cli::kExtractOk);
    EXPECT_EQ(again.err, "extractor-cli: extracted 0 files, 0 bytes to " + temp.file("dest/sub") +
                             "; 0 items failed\nextractor-cli: 2 files already there\n");
    const Outcome json = ExtractFile(temp.file("a.zip"), [] { return false; }, true);
    EXPECT_NE(json.out.find("\"already_there\": 2"), std::string::npos) << json.out;
}

// Cut inside its last item's data, the directory gone with it.
TEST_F(ExtractCommand, AnArchiveWithoutItsDirectoryIsReadWithAWarning) {
    const std::string whole = ZipWriter().Add("a.txt", "first", 8).Add("b.txt", std::string(500, 'b')).Bytes();
    // Keeps the bytes up to 100 past the first b.txt in the archive, so b.txt's data is cut short
    // and everything after it, including the central directory, is gone.
    temp.write("cut.zip", whole.substr(0, whole.find("b.txt") + 5 + 100));
    const Outcome run = ExtractFile(temp.file("cut.zip"));
    // One lost item gives kExtractItemsFailed, not kExtractError, because the items could still be
    // read from their local headers and a.txt came out whole; its 5 bytes are the summary's.
    EXPECT_EQ(run.status, cli::kExtractItemsFailed);
    EXPECT_EQ(run.out, "*** b.txt -- FAILED!\n");
    EXPECT_EQ(run.err, "extractor-cli: warning: " + temp.file("cut.zip") +
                           ": the central directory is missing or damaged; the items were read from their local headers\n"
                           "extractor-cli: b.txt: damaged data\n"
                           "extractor-cli: extracted 1 file, 5 bytes to " + temp.file("dest/sub") + "; 1 item failed\n");
    EXPECT_EQ(temp.read("dest/sub/a.txt"), "first");
    EXPECT_FALSE(temp.exists("dest/sub/b.txt"));
}

TEST_F(ExtractCommand, FailedItemsGetTheirLineAndTheRestGoesOn) {
    Entry encrypted;
    encrypted.name = "secret.txt";
    encrypted.data = "s";
    encrypted.flags = 1;
    // Four items, two of which fail for different reasons: flags 1 marks secret.txt as encrypted,
    // and ../evil.txt climbs out of dest/sub. a.txt and z.txt give the 2 files, 2 bytes.
    const Outcome run = Extract(ZipWriter().Add("a.txt", "a").Add(encrypted).Add("../evil.txt", "e").Add("z.txt", "z"));
    EXPECT_EQ(run.status, cli::kExtractItemsFailed);
    // Names are shown with the platform's separator, as the restoration's log shows them.
    EXPECT_EQ(run.out, std::string("*** secret.txt -- FAILED!\n*** ..") + platform::kPathSeparator + "evil.txt -- FAILED!\n");
    EXPECT_EQ(temp.read("dest/sub/z.txt"), "z");
    // dest/sub/../evil.txt would be dest/evil.txt, so its absence shows that the refused name
    // wrote nothing outside the destination.
    EXPECT_FALSE(temp.exists("dest/evil.txt"));
    const std::string evil = std::string("..") + platform::kPathSeparator + "evil.txt";
    EXPECT_EQ(run.err, "extractor-cli: secret.txt: encrypted\nextractor-cli: " + evil +
                           ": refused: the name leaves the destination folder\n"
                           "extractor-cli: extracted 2 files, 2 bytes to " + temp.file("dest/sub") + "; 2 items failed\n");

    // With --json: only the object, with the failed items and their reasons
    // (into an empty folder again: identical files are left alone).
    std::filesystem::remove_all(temp.file("dest"));
    // In JSON mode err stays empty, and each failed item is listed with the same reason text that
    // the text mode gives.
    const Outcome json = ExtractFile(temp.file("a.zip"), [] { return false; }, true);
    EXPECT_EQ(json.status, cli::kExtractItemsFailed);
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(json.out, "{\n  \"archive\": " + clitest::JsonString(temp.file("a.zip")) + ",\n  \"destination\": " +
                            clitest::JsonString(temp.file("dest/sub")) +
                            ",\n  \"recovered\": false,\n  \"cancelled\": false,\n  \"extracted_files\": 2,\n"
                            "  \"extracted_bytes\": 2,\n  \"failed\": [\n    {\n      \"name\": \"secret.txt\",\n"
                            "      \"reason\": \"encrypted\"\n    },\n    {\n      \"name\": " + clitest::JsonString(evil) +
                            ",\n      \"reason\": \"refused: the name leaves the destination folder\"\n    }\n  ]\n}\n");
}

TEST_F(ExtractCommand, AnUnreadableArchiveEndsWithAnError) {
    temp.write("bad.zip", "not a zip at all");
    // Content that is not a ZIP and a path that does not exist both end as kExtractError: a
    // message on err in text mode, and an error object on out in JSON.
    for (const std::string& archive : {temp.file("bad.zip"), temp.file("missing.zip")}) {
        const Outcome run = ExtractFile(archive);
        EXPECT_EQ(run.status, cli::kExtractError) << archive;
        EXPECT_NE(run.err, "") << archive;
        const Outcome json = ExtractFile(archive, [] { return false; }, true);
        EXPECT_EQ(json.status, cli::kExtractError) << archive;
        EXPECT_EQ(json.out.rfind("{\n  \"error\": {", 0), 0u) << json.out;
    }
}

// An interrupt reaches the engine as its cancel (a cancel in the middle of an
// item is the engine's own test): the worker waits until the command has
// cancelled, then ends without extracting anything.
TEST_F(ExtractCommand, InterruptCancelsTheExtraction) {
    testsupport::Gate gate;
    int polls = 0;
    // Answers yes on every poll. On the second poll it opens the gate that holds the worker, so
    // the worker can only start after the command has acted on the first yes.
    const auto interrupted = [&] {
        if (++polls == 2) gate.Open();  // the first answer's cancel is done by now
        return true;
    };
    ZipWriter().Add("first.txt", "1").Add("last.txt", "l").WriteTo(temp.file("a.zip"));
    const Outcome run = ExtractFile(temp.file("a.zip"), interrupted, false, testsupport::HeldAtStart(gate));
    EXPECT_EQ(run.status, cli::kExtractCancelled);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("extraction cancelled"), std::string::npos) << run.err;
    EXPECT_FALSE(temp.exists("dest/sub/first.txt"));
}

}  // namespace
