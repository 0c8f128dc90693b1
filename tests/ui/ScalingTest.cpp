// Display scaling: a form built on a denser screen has every design size
// scaled by the density over 96, and anchoring still works from there.
#include "HeadlessApp.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include "ui/Scaling.h"

namespace {

using ui::ScaleBy;
using uitest::TTestWindow;

// Every control's bounds, in form order.
std::vector<ui::TRect> AllBounds(const ui::TControl& parent) {
    std::vector<ui::TRect> bounds;
    for (const ui::TControl* child : parent.Controls()) {
        bounds.push_back(child->BoundsRect());
        for (const ui::TRect& inner : AllBounds(*child)) bounds.push_back(inner);
    }
    return bounds;
}

TEST(Scaling, RoundsToTheNearestPixel) {
    struct Case {
        int value, to, from, expected;
    };
    for (const Case& c : {Case{17, 144, 96, 26}, Case{25, 120, 96, 31}, Case{21, 120, 96, 26}, Case{-3, 144, 96, -5},
                          Case{240, 192, 96, 480}, Case{31, 96, 120, 25}, Case{0, 144, 96, 0}}) {
        EXPECT_EQ(ScaleBy(c.value, c.to, c.from), c.expected) << c.value << " * " << c.to << " / " << c.from;
    }
}

TEST(Scaling, ABuiltFormHasEveryDesignSizeScaledByTheDensity) {
    uitest::HeadlessApp at96;
    TTestWindow designed(at96.app);
    const std::vector<ui::TRect> designBounds = AllBounds(designed);

    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        uitest::HeadlessApp h;
        h.backend.pixelsPerInch = dpi;
        TTestWindow window(h.app);
        EXPECT_EQ(window.ClientSize(), ScaleBy(designed.ClientSize(), dpi, 96));
        const std::vector<ui::TRect> bounds = AllBounds(window);
        ASSERT_EQ(bounds.size(), designBounds.size());
        for (std::size_t i = 0; i < bounds.size(); ++i) EXPECT_EQ(bounds[i], ScaleBy(designBounds[i], dpi, 96)) << i;
        EXPECT_EQ(window.List().Columns()[0].Width(), ScaleBy(240, dpi, 96));
        EXPECT_TRUE(window.List().Columns()[1].AutoSize());
    }
}

// The scaled places are the base of anchoring: growing the window afterwards
// moves a right-anchored button by exactly the growth, once.
TEST(Scaling, AnchoringWorksFromTheScaledPlaces) {
    uitest::HeadlessApp h;
    h.backend.pixelsPerInch = 144;
    TTestWindow window(h.app);
    const ui::TRect close = window.Get<ui::TButton>("CloseBtn").BoundsRect();
    const ui::TRect list = window.List().BoundsRect();
    ui::TSize client = window.ClientSize();
    client.Width += 100;
    client.Height += 40;
    window.SetClientSize(client);
    EXPECT_EQ(window.Get<ui::TButton>("CloseBtn").BoundsRect(),
              (ui::TRect{close.Left + 100, close.Top + 40, close.Width, close.Height}));
    EXPECT_EQ(window.List().BoundsRect(), (ui::TRect{list.Left, list.Top, list.Width + 100, list.Height + 40}));
}

// The smallest size is an outer one: its client part scales with the density,
// the frame stays what the backend draws; no limit (0) stays none.
TEST(Scaling, TheSmallestSizeScalesItsClientPartOnly) {
    struct Case {
        ui::TSize min;
        bool widthLimited, heightLimited;
    };
    for (const Case& c : {Case{{400, 300}, true, true}, Case{{0, 300}, false, true}}) {
        uitest::HeadlessApp h;
        TTestWindow window(h.app);
        const ui::TSize frame = window.FrameAt(144);
        ASSERT_GT(frame.Height, 0);
        window.SetMinSize(c.min);
        ui::ScaleForm(window, 144, 96, [] {});
        const ui::TSize client = ScaleBy(ui::TSize{c.min.Width - frame.Width, c.min.Height - frame.Height}, 144, 96);
        EXPECT_EQ(window.MinSize().Width, c.widthLimited ? client.Width + frame.Width : 0) << c.min.Width;
        EXPECT_EQ(window.MinSize().Height, c.heightLimited ? client.Height + frame.Height : 0) << c.min.Height;
    }
}

}  // namespace
