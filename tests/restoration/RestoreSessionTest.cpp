// Restorations driven as a front end drives them: the worker on its own thread,
// its messages queued and handled in order on the test's thread.
#include "restoration/session/RestoreSession.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "BuiltInMessages.h"
#include "TempDir.h"
#include "WorkerGate.h"
#include "restoration/session/ReportQueue.h"

namespace {

using testsupport::BuiltIn;
using testsupport::Gate;

namespace fs = std::filesystem;
using testsupport::kSep;
using testsupport::TempDir;
using Lines = std::vector<std::string>;

// Handles queued reports until the finished one; the session is idle then.
void HandleUntilFinished(RestoreSession& session, ReportQueue& queue) {
    while (session.Restoring()) {
        if (auto report = queue.WaitAndTake(60000)) {
            session.Handle(*report);
        } else {
            FAIL() << "the worker sent no finished report";
        }
    }
}

// Queues every report; the first report of the kind asked for holds the
// worker at the gate (after it is queued), or throws instead.
template <typename Held>
class GateSink : public IRestoreSink {
public:
    explicit GateSink(Gate* gate, bool throwInstead = false) : gate_(gate), throw_(throwInstead) {}
    void Report(RestoreReport report) override {
        const bool hold = std::holds_alternative<Held>(report) && !passed_;
        if (hold && throw_) {
            passed_ = true;
            throw std::runtime_error("the sink failed");
        }
        queue.Report(std::move(report));
        if (hold) {
            passed_ = true;
            gate_->Hold();
        }
    }
    ReportQueue queue;

private:
    Gate* gate_;
    bool throw_;
    bool passed_ = false;  // the worker's thread alone uses it
};

// A worker that the test runs itself: the procedure on a thread of the test's,
// and the session's waits answered as the test says.
struct FakeWorkers {
    bool endsInTime = true;
    std::vector<std::string> calls;

    WorkerStarter Starter() {
        return [this](std::function<std::uint32_t()> procedure, platform::ThreadPriority) {
            return std::make_unique<Worker>(*this, std::move(procedure));
        };
    }

    class Worker : public IRestoreWorker {
    public:
        Worker(FakeWorkers& owner, std::function<std::uint32_t()> procedure)
            : owner_(owner), thread_(std::move(procedure)) {}
        ~Worker() override { thread_.join(); }
        bool WaitFor(unsigned milliseconds) override {
            owner_.calls.push_back("wait " + std::to_string(milliseconds));
            return owner_.endsInTime;
        }
        void Terminate(std::uint32_t code) override { owner_.calls.push_back("terminate " + std::to_string(code)); }

    private:
        FakeWorkers& owner_;
        std::thread thread_;
    };
};

class Session : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("backup/a.txt", "a");
        dir.write("backup/b.txt", "b");
        dir.write("backup/c.txt", "c");
        dir.mkdir("dest");
        elements = {"a.txt", "b.txt", "c.txt"};
        destinations.assign(3, dir.file("dest/"));
    }

    RestoreRequest Request(bool clearFolders = false) {
        return RestoreRequest{clearFolders, &elements, &destinations, dir.file("backup/"), nullptr};
    }

    TempDir dir;
    std::vector<std::string> elements;
    std::vector<std::string> destinations;
    RestoreSession session{BuiltIn};
    ReportQueue queue;
};

TEST_F(Session, CompletedRestorationLeavesOneLineAndCountsWhatWasRestored) {
    ASSERT_EQ(session.Start(Request(), queue), StartOutcome::Started);
    EXPECT_TRUE(session.Restoring());
    HandleUntilFinished(session, queue);
    EXPECT_EQ(session.Log().Lines(), Lines{"Operation completed successfully."});
    EXPECT_EQ(dir.read("dest/c.txt"), "c");
    EXPECT_EQ(session.Progress().Total().files, 3u);
    EXPECT_EQ(session.Progress().Succeeded().files, 3u);
    EXPECT_EQ(session.Progress().Succeeded().bytes, 3u);
}

TEST_F(Session, OneFailureOfThreeGivesAFailureLineWithItsReasonAndTheErrorOutcome) {
    dir.write("dest/b.txt", "old");
    fs::permissions(dir.file("dest/b.txt"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_EQ(session.Start(Request(), queue), StartOutcome::Started);
    HandleUntilFinished(session, queue);
    EXPECT_EQ(session.Log().Lines(), (Lines{"*** " + dir.file("backup/b.txt") + " -- FAILED!",
                                            "Operation completed. There were errors."}));
    ASSERT_EQ(session.Progress().Failures().size(), 1u);
    EXPECT_EQ(session.Progress().Failures()[0].reason, "the file there is read-only");
    EXPECT_EQ(session.Progress().Succeeded().files, 2u);
}

TEST_F(Session, CancelAtTheFirstReportEndsAsCancelledAndTheSessionCanStartAgain) {
    // A stop signalled before the start is reset by the start itself; the cancel
    // comes with the first report, on the worker's thread, before that file's copy.
    ReportQueue cancelling([&](const RestoreReport&) { session.Cancel(); });
    ASSERT_EQ(session.Start(Request(true), cancelling), StartOutcome::Started);
    HandleUntilFinished(session, cancelling);
    EXPECT_EQ(session.Log().Lines(), Lines{"Operation canceled by user."});
    EXPECT_FALSE(dir.exists("dest/b.txt"));  // nothing after the file in hand

    ASSERT_EQ(session.Start(Request(), queue), StartOutcome::Started);
    HandleUntilFinished(session, queue);
    EXPECT_EQ(session.Log().Lines(), Lines{"Operation completed successfully."});
}

TEST_F(Session, AWorkerThatCannotStartLeavesTheSessionIdle) {
    RestoreSession failing(BuiltIn, [](std::function<std::uint32_t()>, platform::ThreadPriority) {
        return std::unique_ptr<IRestoreWorker>();
    });
    EXPECT_EQ(failing.Start(Request(), queue), StartOutcome::CannotCreateThread);
    EXPECT_FALSE(failing.Restoring());
    EXPECT_FALSE(queue.Take());
    EXPECT_FALSE(dir.exists("dest/a.txt"));
}

TEST_F(Session, AWorkerThatDoesNotEndInTimeIsEndedForciblyAndTheOutcomeStillWritten) {
    FakeWorkers workers;
    workers.endsInTime = false;
    RestoreSession waiting(BuiltIn, workers.Starter(), WorkerEndWaits{1234, 0});
    ASSERT_EQ(waiting.Start(Request(), queue), StartOutcome::Started);
    HandleUntilFinished(waiting, queue);
    EXPECT_EQ(workers.calls, (std::vector<std::string>{"wait 1234", "terminate 4294967295"}));
    EXPECT_EQ(waiting.Log().Lines(), Lines{"Operation completed successfully."});
    EXPECT_FALSE(waiting.Restoring());
}

TEST_F(Session, AnExceptionOnTheWorkerEndsItAsAnErrorWithOneFinishedReport) {
    Gate unused;
    GateSink<ItemBegun> throwing(&unused, true);
    ASSERT_EQ(session.Start(Request(), throwing), StartOutcome::Started);
    std::vector<WorkFinished> finished;
    while (session.Restoring()) {
        auto report = throwing.queue.WaitAndTake(60000);
        ASSERT_TRUE(report);
        if (const auto* end = std::get_if<WorkFinished>(&*report)) finished.push_back(*end);
        session.Handle(*report);
    }
    EXPECT_FALSE(throwing.queue.Take());
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].result, rrError);
    EXPECT_EQ(finished[0].reason, "the sink failed");
    EXPECT_EQ(session.Log().Lines(), Lines{"Operation aborted due to error."});
}

TEST_F(Session, ACancelAfterTheFinishedReportChangesNeitherItsOutcomeNorTheNextRun) {
    Gate gate;
    GateSink<WorkFinished> sink(&gate);
    ASSERT_EQ(session.Start(Request(), sink), StartOutcome::Started);
    gate.WaitUntilHeld();  // the finished report is queued, not handled
    session.Cancel();
    gate.Open();
    HandleUntilFinished(session, sink.queue);
    EXPECT_EQ(session.Log().Lines(), Lines{"Operation completed successfully."});

    // The cancel is forgotten with the run it came too late for.
    ASSERT_EQ(session.Start(Request(), queue), StartOutcome::Started);
    HandleUntilFinished(session, queue);
    EXPECT_EQ(session.Log().Lines(), Lines{"Operation completed successfully."});
}

TEST_F(Session, ASessionGoingAwayWhileItsWorkerRunsStopsItAndWaitsForIt) {
    Gate gate;
    GateSink<ItemBegun> sink(&gate);
    auto running = std::make_unique<RestoreSession>(BuiltIn);
    ASSERT_EQ(running->Start(Request(), sink), StartOutcome::Started);
    gate.WaitUntilHeld();
    std::thread going([&] { running.reset(); });
    gate.Open();
    going.join();  // the worker has ended: the job it read is gone now
    int finished = 0;
    while (auto report = sink.queue.Take()) finished += std::holds_alternative<WorkFinished>(*report) ? 1 : 0;
    EXPECT_EQ(finished, 1);
}

}  // namespace
