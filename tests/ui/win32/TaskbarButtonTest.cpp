// The progress of a window's taskbar button: what the shell's taskbar list is
// told for each state, and that a button on the shell at hand fails nothing.
#include <gtest/gtest.h>

#include <shobjidl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/win32/TaskbarButton.h"

namespace {

using ui::TTaskbarProgress;

// A taskbar list that writes down the progress calls it gets, and whether it
// was released.
class RecordingTaskbarList : public ITaskbarList3 {
public:
    // Holds references to the test's vector and flag, so both must outlive this object; the test
    // declares them before creating it.
    explicit RecordingTaskbarList(std::vector<std::string>& calls, bool& released)
        : calls_(calls), released_(released) {}

    // The flag is written as an integer so it can be compared with the strings built from the TBPF
    // constants below.
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG flags) override {
        calls_.push_back("state " + std::to_string(static_cast<int>(flags)));
        return S_OK;
    }
    // Both amounts are written in full 64-bit decimal, so the BeyondFourGiB case shows whether
    // values past 32 bits arrive intact: 5<<32 is 21474836480 and 6<<32 is 25769803776.
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG done, ULONGLONG total) override {
        calls_.push_back("value " + std::to_string(done) + "/" + std::to_string(total));
        return S_OK;
    }
    // Only marks the flag that the test checks after the button is gone; the object is not freed
    // here.
    ULONG STDMETHODCALLTYPE Release() override {
        released_ = true;
        return 0;
    }

    // Refuses every interface and nulls the out pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // No reference count is kept. The remaining members succeed without recording, so only
    // progress calls ever appear in calls_.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    HRESULT STDMETHODCALLTYPE HrInit() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return S_OK; }

private:
    std::vector<std::string>& calls_;
    bool& released_;
};

// One parameter set: name becomes the test's suffix through the lambda passed to
// INSTANTIATE_TEST_SUITE_P, and calls is the exact sequence the shell list must see.
struct ProgressCase {
    const char* name;
    TTaskbarProgress state;
    std::uint64_t done, total;
    std::vector<std::string> calls;
};

// An empty fixture that exists only so TEST_P can take a ProgressCase.
class TaskbarProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(TaskbarProgress, TellsTheShellTheStateAndTheAmount) {
    const ProgressCase& c = GetParam();
    std::vector<std::string> calls;
    bool released = false;
    {
        // The button gets a null window and the recording list; the test expects Release to have
        // been called by the time the button is destroyed at the end of this scope.
        ui::win32::TaskbarButton button(nullptr, new RecordingTaskbarList(calls, released));
        button.Show(c.state, c.done, c.total);
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(released);
}

// Built with the same format as SetProgressState, so the expectations match whatever the TBPF
// constants' values are.
const std::string kNone = "state " + std::to_string(TBPF_NOPROGRESS);
const std::string kNormal = "state " + std::to_string(TBPF_NORMAL);
const std::string kError = "state " + std::to_string(TBPF_ERROR);

// None sends only the state even when 5 of 10 is given, and a total of 0 sends the state with no
// value call.
INSTANTIATE_TEST_SUITE_P(
    States, TaskbarProgress,
    testing::Values(ProgressCase{"NoneClearsTheButton", TTaskbarProgress::None, 5, 10, {kNone}},
                    ProgressCase{"NormalWithItsAmount", TTaskbarProgress::Normal, 5, 10, {kNormal, "value 5/10"}},
                    ProgressCase{"ErrorWithItsAmount", TTaskbarProgress::Error, 7, 10, {kError, "value 7/10"}},
                    ProgressCase{"BeyondFourGiB", TTaskbarProgress::Normal, 5ull << 32, 6ull << 32,
                                 {kNormal, "value 21474836480/25769803776"}},
                    ProgressCase{"NothingToDoShowsTheStateAlone", TTaskbarProgress::Normal, 0, 0, {kNormal}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shell's own list, where there is one, and nothing where there is none:
// either way every state can be shown.
TEST(TaskbarButtonOnTheShell, ShowsEveryStateWithoutFailing) {
    // COM is set up as a single-threaded apartment for the shell's list; if that fails the test
    // stops here.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        // A plain STATIC window with the overlapped style gives the button a real handle; it is
        // never shown.
        HWND window = CreateWindowExA(0, "STATIC", "taskbar", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        // Constructed with the window alone, so the button does not get a list from the test.
        // Nothing is checked after the three Show calls: the test passes as long as they return.
        ui::win32::TaskbarButton button(window);
        button.Show(TTaskbarProgress::Normal, 1, 4);
        button.Show(TTaskbarProgress::Error, 2, 4);
        button.Show(TTaskbarProgress::None, 0, 0);
        // The window is destroyed first; the button then goes at the end of the scope, before
        // CoUninitialize.
        DestroyWindow(window);
    }
    CoUninitialize();
}

}  // namespace
