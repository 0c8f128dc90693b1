// What a run restored, as the summaries of the window and the command line
// give it: files begun and not failed, and their bytes, where a file still in
// hand when the run stopped was not restored.
#include "restoration/reports/WorkProgress.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// One run's reports, fed in order after the same plan, with the files and bytes the summary must
// count as restored; `what` also names the generated case.
struct RunCase {
    const char* what;
    std::vector<RestoreReport> reports;
    std::uint64_t files;
    std::uint64_t bytes;
};

// The last field is false for a file and true for a folder, and a folder begins with size 0; a
// failed file always gives the reason "damaged data".
ItemBegun File(const char* name, std::uint64_t size) { return ItemBegun{name, size, false}; }
ItemBegun Folder(const char* name) { return ItemBegun{name, 0, true}; }
ItemFailed FileFailed(const char* name, std::uint64_t size) { return ItemFailed{name, "damaged data", size, true}; }

class Succeeded : public ::testing::TestWithParam<RunCase> {};

TEST_P(Succeeded, CountsOnlyWhatWasRestored) {
    WorkProgress progress;
    // Every case starts from this same plan, so only the reports that follow differ between cases.
    progress.Apply(WorkPlanned{{3, 35}, {}});
    for (const RestoreReport& report : GetParam().reports) progress.Apply(report);
    EXPECT_EQ(progress.Succeeded().files, GetParam().files);
    EXPECT_EQ(progress.Succeeded().bytes, GetParam().bytes);
}

// Example: in "an earlier file failed after a later one began", a (10) fails after b (20) began,
// so only b counts, giving 1 file and 20 bytes; the same reports ended by a cancel leave b in hand
// as well, giving 0 and 0.
INSTANTIATE_TEST_SUITE_P(
    Runs, Succeeded,
    ::testing::Values(
        RunCase{"completed", {File("a", 10), File("b", 20), WorkFinished{rrCompleted, {}}}, 2, 30},
        RunCase{"one failed among others",
                {File("a", 10), File("b", 20), FileFailed("b", 20), File("c", 5),
                 WorkFinished{rrCompleted, {}}},
                2, 15},
        RunCase{"cancelled with a file in hand", {File("a", 10), File("b", 20), WorkFinished{rrAborted, {}}}, 1, 10},
        RunCase{"cancelled during a copy", {File("a", 10), File("b", 20), WorkFinished{rrCancelledWhileCopying, {}}},
                1, 10},
        RunCase{"ended by an error", {File("a", 10), File("b", 20), WorkFinished{rrError, "disk"}}, 1, 10},
        RunCase{"cancelled on a folder", {File("a", 10), Folder("F"), WorkFinished{rrAborted, {}}}, 1, 10},
        RunCase{"the file in hand failed, then a cancel",
                {File("a", 10), File("b", 20), FileFailed("b", 20), WorkFinished{rrAborted, {}}}, 1, 10},
        // Several files written at once: a failure is named after later files began.
        RunCase{"an earlier file failed after a later one began",
                {File("a", 10), File("b", 20), FileFailed("a", 10), WorkFinished{rrCompleted, {}}}, 1, 20},
        RunCase{"an earlier file failed, then a cancel with a file in hand",
                {File("a", 10), File("b", 20), FileFailed("a", 10), WorkFinished{rrAborted, {}}}, 0, 0},
        RunCase{"a folder failed", {Folder("F"), ItemFailed{"F", "x", 0, false}, File("a", 10),
                                    WorkFinished{rrCompleted, {}}}, 1, 10},
        RunCase{"still running", {File("a", 10), File("b", 20)}, 1, 10}),
    [](const auto& info) {
        // Builds the case name from `what` by turning each character that is not a letter or digit
        // into '_', so "still running" becomes "still_running".
        std::string name;
        // The cast to unsigned char keeps isalnum defined for characters above 127.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
