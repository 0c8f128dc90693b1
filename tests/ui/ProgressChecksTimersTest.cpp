// The progress bar, check boxes on list rows, and a form's timers and taskbar
// progress, as the headless backend keeps them.
#include "HeadlessApp.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ui;

// One design shared by every test here, built on the first call and kept as a function-local
// static, so every RunWindow gets the same components.
const FormDesign& RunWindowDesign() {
    static const FormDesign design{
        .caption = "Run window",
        .clientSize = {300, 200},
        .components = {
            {.kind = Kind::ListView, .name = "ListView", .bounds = {8, 8, 284, 100},
             .options = opt::MultiSelect | opt::CheckBoxes, .columns = {{.caption = "Element", .width = 200}}},
            {.kind = Kind::RadioButton, .name = "LongRbtn", .caption = "A text that goes on in a second line",
             .bounds = {8, 112, 120, 26}, .options = opt::WordWrap},
            {.kind = Kind::ProgressBar, .name = "ProgressBar", .bounds = {8, 170, 284, 17}},
        }};
    return design;
}

// A form named "RunWindow" with no owner, whose components are built from the shared design when
// it is constructed.
struct RunWindow : TForm {
    explicit RunWindow(Application& app) : TForm(app, nullptr, "RunWindow") { Build(RunWindowDesign()); }
};

TEST(ProgressBar, PositionStaysBetweenZeroAndTheMaximum) {
    uitest::HeadlessApp h;
    RunWindow window(h.app);
    auto& bar = window.Get<TProgressBar>("ProgressBar");
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.State(), TProgressState::Normal);
    // Each case sets the maximum, then the position, and expects the clamped value: -5 of 100
    // becomes 0, 500 of 10 becomes 10, and 3 with a maximum of 0 is expected to read back as 1.
    const struct {
        int max, set, position;
    } cases[] = {{100, 40, 40}, {100, -5, 0}, {100, 250, 100}, {1000, 1000, 1000}, {10, 500, 10}, {0, 3, 1}};
    for (const auto& c : cases) {
        bar.SetMax(c.max);
        bar.SetPosition(c.set);
        EXPECT_EQ(bar.Position(), c.position) << c.set << " of " << c.max;
    }
    bar.SetMax(1000);
    bar.SetPosition(800);
    bar.SetMax(500);  // a smaller range takes the position with it
    EXPECT_EQ(bar.Position(), 500);
    // The WordWrap option in the design is expected to reach the radio button.
    EXPECT_TRUE(window.Get<TRadioButton>("LongRbtn").WordWrap());
}

TEST(ListView, CheckBoxesAreCountedAndEachChangeIsToldOnce) {
    uitest::HeadlessApp h;
    RunWindow window(h.app);
    auto& list = window.Get<TListView>("ListView");
    ASSERT_TRUE(list.CheckBoxes());
    // Three rows, so only indices 0 to 2 exist; a tick on row 7 is expected to be ignored.
    for (int i = 0; i < 3; ++i) list.Items().Add();
    std::vector<std::pair<int, bool>> told;
    // Records (index, checked) per notification, so the expected list shows that a real change is
    // told once, whether it comes from code (SetChecked) or from the screen (PeerChecked).
    list.OnItemChecked = [&](TListItem& item) { told.emplace_back(item.Index(), item.Checked()); };

    list.Items()[0].SetChecked(true);
    list.Items()[0].SetChecked(true);  // no change, nothing told
    list.PeerChecked(2, true);          // the user ticks a row on screen
    list.PeerChecked(2, true);
    list.PeerChecked(7, true);          // no such row
    // Rows 0 and 2 are checked; the repeated and out-of-range ticks added nothing.
    EXPECT_EQ(list.CheckedCount(), 2);
    list.Items()[0].SetChecked(false);
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{0, true}, {2, true}, {0, false}}));
    // Selection and checks are apart.
    list.SelectAll();
    // After row 0 is unchecked only row 2 remains, and selecting every row leaves that count at 1.
    EXPECT_EQ(list.CheckedCount(), 1);
}

TEST(Form, TimersAndTheTaskbarButtonAreKeptPerForm) {
    uitest::HeadlessApp h;
    {
        RunWindow window(h.app);
        window.Show();
        window.SetTimer(1, 250);
        window.SetTimer(2, 1000);
        window.SetTimer(1, 100);  // set again: restarted with its new interval
        // The second SetTimer for id 1 replaces the 250 ms interval rather than adding a timer.
        EXPECT_EQ(h.backend.TimerInterval(window, 1), 100u);
        window.KillTimer(2);
        // After KillTimer the backend reports no interval at all for id 2.
        EXPECT_FALSE(h.backend.TimerInterval(window, 2));

        int fired = 0;
        // The handler adds WParam, the timer id, so after one Perform with id 1 the sum is 1;
        // Perform is expected to run the handler before returning.
        window.SetMessageHandler(msg::Timer, [&](TMessage& m) { fired += static_cast<int>(m.WParam); });
        window.Perform(msg::Timer, 1);
        EXPECT_EQ(fired, 1);

        window.ShowTaskbarProgress(TTaskbarProgress::Normal, 3, 10);
        window.ShowTaskbarProgress(TTaskbarProgress::Error, 4, 10);
        // None is given no amounts, and the backend records it with 0 done of 0 total.
        window.ShowTaskbarProgress(TTaskbarProgress::None);
        EXPECT_EQ(h.backend.Taskbar(), (std::vector<HeadlessBackend::TaskbarShown>{
                                           {TTaskbarProgress::Normal, 3, 10},
                                           {TTaskbarProgress::Error, 4, 10},
                                           {TTaskbarProgress::None, 0, 0}}));
    }
}

}  // namespace
