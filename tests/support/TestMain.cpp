// Entry point of every test program.
//
// GoogleTest's default printer also hands each failure to OutputDebugStringA on
// Windows, which raises a debugger exception; under emulated Wine that exception
// ends the test process, so every failure after the first went unseen. The
// printer below prints failures itself and forwards every other event.
//
// A run without failures in which a case was skipped ends with
// kSkippedExitCode, so that CTest counts the test as skipped, never as passed.
// Natively every case is a CTest test of its own; on Windows a program's cases
// share one CTest test, and the cases that may skip there are tests of their
// own (cmake/Testing.cmake, ALONE_ON_WINDOWS). A case that skips among others
// turns the whole test into a skip, naming the case, rather than hiding in a pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using testing::TestEventListener;

// The SKIP_RETURN_CODE that cmake/Testing.cmake gives every test program.
constexpr int kSkippedExitCode = 77;

// Names the skipped cases when others ran beside them; true when any was skipped.
bool ReportSkips(const testing::UnitTest& unit) {
    const int skipped = unit.skipped_test_count();
    if (skipped == 0) return false;
    if (skipped < unit.test_to_run_count()) {
        std::printf("%d of %d cases skipped, the others passed; the test counts as skipped:\n", skipped,
                    unit.test_to_run_count());
        for (int s = 0; s < unit.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *unit.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const testing::TestInfo& info = *suite.GetTestInfo(t);
                if (info.result()->Skipped()) std::printf("  skipped: %s.%s\n", suite.name(), info.name());
            }
        }
        std::printf("(give a case that may skip a CTest test of its own: ALONE_ON_WINDOWS)\n");
        std::fflush(stdout);
    }
    return true;
}

class FailurePrinter : public TestEventListener {
public:
    explicit FailurePrinter(TestEventListener* inner) : inner_(inner) {}

    void OnTestProgramStart(const testing::UnitTest& u) override { inner_->OnTestProgramStart(u); }
    void OnTestIterationStart(const testing::UnitTest& u, int i) override { inner_->OnTestIterationStart(u, i); }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& u) override { inner_->OnEnvironmentsSetUpStart(u); }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& u) override { inner_->OnEnvironmentsSetUpEnd(u); }
    void OnTestSuiteStart(const testing::TestSuite& s) override { inner_->OnTestSuiteStart(s); }
    void OnTestCaseStart(const testing::TestCase& c) override { inner_->OnTestCaseStart(c); }
    void OnTestStart(const testing::TestInfo& t) override { inner_->OnTestStart(t); }
    void OnTestDisabled(const testing::TestInfo& t) override { inner_->OnTestDisabled(t); }
    void OnTestPartResult(const testing::TestPartResult& r) override {
        if (r.type() == testing::TestPartResult::kSuccess) return;
        std::printf("%s:%d: %s\n%s\n", r.file_name() ? r.file_name() : "unknown file", r.line_number(),
                    r.type() == testing::TestPartResult::kSkip ? "Skipped" : "Failure", r.message());
        std::fflush(stdout);
    }
    void OnTestEnd(const testing::TestInfo& t) override { inner_->OnTestEnd(t); }
    void OnTestSuiteEnd(const testing::TestSuite& s) override { inner_->OnTestSuiteEnd(s); }
    void OnTestCaseEnd(const testing::TestCase& c) override { inner_->OnTestCaseEnd(c); }
    void OnEnvironmentsTearDownStart(const testing::UnitTest& u) override { inner_->OnEnvironmentsTearDownStart(u); }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& u) override { inner_->OnEnvironmentsTearDownEnd(u); }
    void OnTestIterationEnd(const testing::UnitTest& u, int i) override { inner_->OnTestIterationEnd(u, i); }
    void OnTestProgramEnd(const testing::UnitTest& u) override { inner_->OnTestProgramEnd(u); }

private:
    std::unique_ptr<TestEventListener> inner_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    if (TestEventListener* printer = listeners.default_result_printer()) {
        listeners.Append(new FailurePrinter(listeners.Release(printer)));
    }
    const int status = RUN_ALL_TESTS();
    if (status == 0 && ReportSkips(*testing::UnitTest::GetInstance())) return kSkippedExitCode;
    return status;
}
