/*
 * RestoreLog keeps the lines a restoration shows: failure lines in the order they came, then one
 * last line that follows the file in hand and is replaced by an outcome text when Finished is
 * called. Its texts come from a lookup by number, BuiltIn here or a translating one in a test.
 * WindowReportQueue posts a message for each report except the plan and hands the queued reports
 * over in order, one take per message.
 */
#include "restoration/reports/RestoreLog.h"

#include <gtest/gtest.h>

#include "BuiltInMessages.h"
#include "main_window/RestoreMessages.h"
#include "restoration/reports/RestoreResult.h"

namespace {

using testsupport::BuiltIn;

using Lines = std::vector<std::string>;

TEST(RestoreLog, LastLineFollowsTheFileInHandAndBecomesTheOutcome) {
    RestoreLog log(BuiltIn);
    log.Progress("a.txt");
    log.Progress("b.txt");
    EXPECT_EQ(log.Lines(), Lines{"b.txt"});
    log.Progress("c.txt");
    log.Finished(rrCompleted);
    EXPECT_EQ(log.Lines(), Lines{"Operation completed successfully."});
}

TEST(RestoreLog, FailureLinesStayInOrderAboveTheOutcome) {
    RestoreLog log(BuiltIn);
    log.Progress("/src/a.txt");
    log.ItemFailed("/src/a.txt");
    // The failure line goes above the file in hand, which stays last.
    EXPECT_EQ(log.Lines(), (Lines{"*** /src/a.txt -- FAILED!", "/src/a.txt"}));
    log.Progress("/src/b.txt");
    log.Progress("/src/c.txt");
    log.ItemFailed("/src/c.txt");
    log.Finished(rrCompleted);
    // The progress line for c.txt gives way to the outcome; b.txt, which never failed, leaves no
    // line.
    EXPECT_EQ(log.Lines(), (Lines{"*** /src/a.txt -- FAILED!", "*** /src/c.txt -- FAILED!",
                                  "Operation completed. There were errors."}));
    EXPECT_EQ(log.Failures(), 2);
}

TEST(RestoreLog, OutcomeOfEveryResult) {
    struct Case {
        std::uint32_t result;
        const char* outcome;
    };
    const Case cases[] = {
        {rrCompleted, "Operation completed successfully."},
        {rrCancelledWhileClearing, "Operation canceled by user."},
        {rrCancelledWhileCopying, "Operation canceled by user."},
        {rrAborted, "Operation canceled by user."},
        {rrError, "Operation aborted due to error."},
        {77, "Operation canceled by user."},
    };
    for (const auto& c : cases) {
        RestoreLog log(BuiltIn);
        log.Progress("x");
        log.Finished(c.result);
        EXPECT_EQ(log.Lines(), Lines{c.outcome}) << c.result;
    }
}

TEST(RestoreLog, NothingShownAndNothingFailedIsASuccess) {
    // Only empty folders: no progress line at all.
    RestoreLog log(BuiltIn);
    log.Finished(rrCompleted);
    EXPECT_EQ(log.Lines(), Lines{"Operation completed successfully."});
}

TEST(RestoreLog, ErrorKeepsEarlierFailureLinesAndClearStartsAfresh) {
    RestoreLog log(BuiltIn);
    log.Progress("a");
    log.ItemFailed("a");
    log.Progress("b");
    log.Finished(rrError);
    // The error outcome replaces the progress line for "b" and keeps the failure line for "a".
    EXPECT_EQ(log.Lines(), (Lines{"*** a -- FAILED!", "Operation aborted due to error."}));
    log.Clear();
    log.Finished(rrCompleted);
    // After Clear the earlier failure is gone.
    EXPECT_EQ(log.Lines(), Lines{"Operation completed successfully."});
}

TEST(RestoreLog, UsesTheTranslatedSuffixButNotAPrefix) {
    // Only number 31 is answered differently; the unchanged "*** " prefix shows the prefix is not
    // taken from the lookup.
    RestoreLog log([](int number) { return number == 31 ? std::string(" -- FEHLER!") : BuiltIn(number); });
    log.Progress("a");
    log.ItemFailed("a");
    EXPECT_EQ(log.Lines().front(), "*** a -- FEHLER!");
}

// The window's sink: each report announced by its message, and each handler
// takes the reports up to the one its message announced.
TEST(WindowReportQueue, AnnouncesEachReportAndHandsThemOverInOrder) {
    std::vector<unsigned> posted;
    WindowReportQueue queue([&](unsigned message) { posted.push_back(message); });
    queue.Sink().Report(WorkPlanned{{2, 10}, {}});
    queue.Sink().Report(ItemBegun{"one", 4});
    queue.Sink().Report(ItemFailed{"one", "why"});
    queue.Sink().Report(ItemBegun{"two", 6});
    queue.Sink().Report(WorkFinished{rrCompleted, {}});
    // Five reports give four postings: the plan posts nothing, and both ItemBegun reports post the
    // same number.
    EXPECT_EQ(posted, (std::vector<unsigned>{1026, 1027, 1026, 1025}));

    const auto first = queue.TakeThroughNextMessage();
    ASSERT_EQ(first.size(), 2u);  // the plan rides with the first item
    EXPECT_EQ(std::get<WorkPlanned>(first[0]).total.bytes, 10u);
    EXPECT_EQ(std::get<ItemBegun>(first[1]).name, "one");
    EXPECT_EQ(std::get<ItemFailed>(queue.TakeThroughNextMessage().at(0)).reason, "why");
    EXPECT_EQ(std::get<ItemBegun>(queue.TakeThroughNextMessage().at(0)).name, "two");
    EXPECT_EQ(std::get<WorkFinished>(queue.TakeThroughNextMessage().at(0)).result, rrCompleted);
    // With every announced report taken, the queue has nothing left.
    EXPECT_TRUE(queue.TakeThroughNextMessage().empty());
}

}  // namespace
