// The view's tool tip: its lines, its fade over the registry's frame clock, where its box
// goes near the view's edges, and what it draws; and the measure of a block of lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/vulkan/PainterFixture.h"
#include "view/MeasureLines.h"
#include "view/TVView.h"
#include "view/ToolTip.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"

namespace {

// Frame times are given to the registry in nanoseconds, so 1000 * kMs puts a frame at one second.
constexpr uint64_t kMs = 1000000;  // nanoseconds

struct TextCase {
    const char* text;
    std::vector<std::string> lines;
};

TEST(ToolTip, EveryLineFeedStartsALineAndEmptyLinesAreKept)
{
    // Line feeds separate lines, so there is one more line than there are feeds: "\n\n" gives
    // three, and even an empty text gives one.
    const TextCase cases[] = {
        {"a\n", {"a", ""}},     {"", {""}}, {"one line", {"one line"}}, {"a\nb\nc", {"a", "b", "c"}},
        {"\n\n", {"", "", ""}},
    };
    tegl::Widget_UIToolTip tip;
    for (const TextCase& c : cases) {
        // The same tip takes all the texts in turn, which also shows that SetText replaces the old
        // lines.
        tip.SetText(c.text);
        EXPECT_EQ(tip.lines, c.lines) << '"' << c.text << '"';
    }
}

TEST(ToolTip, ShowAndHideDoNothingBeforeTheFirstRegistration)
{
    tegl::Widget_UIToolTip tip;
    tip.Show("help");
    EXPECT_TRUE(tip.lines.empty());
    EXPECT_FALSE(tip.fade.started);
    // Set by hand because Show has just refused to. A Hide that acted would clear the flag, as it
    // does for a registered tip in the fade test.
    tip.fade.started = tip.fade.running = true;
    tip.Hide();
    EXPECT_TRUE(tip.fade.started);
}

struct FadeCase {
    uint64_t afterMs;
    float opacity;
};

TEST(ToolTip, FadesInFromSevenTenthsOfASecondToFullAtNineTenthsAndHolds)
{
    tegl::WidgetRegistry registry;
    registry.StartFrame(nullptr, nullptr, 1000 * kMs, false, true);
    tegl::Widget_UIToolTip tip;
    // Show works only after this first registration.
    registry.Add(tip);
    EXPECT_EQ(tip.passFlags, 0u);  // not shown: not drawn
    const uint32_t requestsBefore = registry.animationRequests;
    tip.Show("Hide the grid");
    EXPECT_EQ(tip.lines, std::vector<std::string>{"Hide the grid"});
    EXPECT_TRUE(tip.fade.started && tip.fade.running);
    EXPECT_EQ(registry.animationRequests, requestsBefore + 1);
    // Pass flags are settled at registration, so a tip that has just been shown or hidden must be
    // added again before they change.
    registry.Add(tip);
    EXPECT_EQ(tip.passFlags, tegl::PassFlag(tegl::kPassOverlay));

    // Opacity rises in a straight line over the 200 ms after the delay: at 800 ms it is (800 -
    // 700) / 200 = 0.5.
    const FadeCase cases[] = {{0, 0.0f}, {500, 0.0f}, {700, 0.0f}, {800, 0.5f}, {900, 1.0f}, {5000, 1.0f}};
    for (const FadeCase& c : cases) {
        // The clock is moved directly, without starting a new frame, so all the rows sample the
        // one fade begun by Show.
        registry.frameTime = 1000 * kMs + c.afterMs * kMs;
        registry.AdvanceAnimation(tip.fade, true, false, false);
        EXPECT_NEAR(tip.fade.Value(), c.opacity, 1e-5f) << c.afterMs << " ms";
    }
    tip.Hide();
    EXPECT_FALSE(tip.fade.started || tip.fade.running);
    registry.Add(tip);
    EXPECT_EQ(tip.passFlags, 0u);
}

struct PlaceCase {
    const char* where;
    tvect::V2f pointer;
    tvect::V2f boxTopLeft;  // where the measured box lands
};

TEST(ToolTip, TheBoxGoesBelowThePointerAboveItAtTheBottomAndAgainstTheRightEdge)
{
    // Edges are relative to the first baseline at (0, 0). The box is 56 + 6 = 62 wide and 15 + 15
    // = 30 high.
    const tegl::OverlayRect box{-6, -15, 56, 15};  // two lines of 12 with margin (6, 3), 50 wide
    const tvect::V2f view{300, 200};
    // Normally the top sits 20 below the pointer. At y = 195 the box would end at 195 + 20 + 30 =
    // 245, past the view's 200, so it goes above the pointer instead. At x = 280 it would end at
    // 342, so it is pushed left to 300 - 62 = 238.
    const PlaceCase cases[] = {
        {"inside", {100, 50}, {100, 70}},
        {"5 above the bottom", {100, 195}, {100, 195 - 30}},
        {"near the right edge", {280, 50}, {300 - 62, 70}},
        {"bottom right", {290, 199}, {300 - 62, 199 - 30}},
        {"left and top edges are left alone", {-20, -40}, {-20, -20}},
    };
    for (const PlaceCase& c : cases) {
        const tvect::V2f at = tegl::PlaceToolTip(box, c.pointer, view, 20.0f);
        // PlaceToolTip returns the baseline's origin, not the corner, so the box's own offsets are
        // added. For "inside" that origin is (106, 85), which puts the corner at (100, 70).
        EXPECT_FLOAT_EQ(at.x + box[0], c.boxTopLeft.x) << c.where;
        EXPECT_FLOAT_EQ(at.y + box[1], c.boxTopLeft.y) << c.where;
    }
}

using ToolTipDrawing = tsltest::PainterTest;

TEST_F(ToolTipDrawing, ABlockOfLinesIsMeasuredFromTheFirstBaselineWithItsWidestLine)
{
    const std::vector<std::string> lines{"short", "the widest line", "mid"};
    const tegl::OverlayRect box = tegl::MeasureLines(*vulkan, lines, {0, 0}, {6, 3}, 12);
    EXPECT_FLOAT_EQ(box[1], -15.0f);
    // Two further lines of 12 below the first baseline, plus the margin of 3.
    EXPECT_FLOAT_EQ(box[3], 27.0f);
    EXPECT_FLOAT_EQ(box[0], -6.0f);
    EXPECT_FLOAT_EQ(box[2], 6.0f + vulkan->TextWidth("the widest line", vulkan->textFace));
    // With no lines and a size of 0, the height of one line at the normal text size is still
    // reserved, and the width is just the margins.
    const tegl::OverlayRect none = tegl::MeasureLines(*vulkan, {}, {10, 20}, {6, 3}, 0);
    EXPECT_FLOAT_EQ(none[1], 20.0f - 3.0f - vulkan->normalTextSize);
    EXPECT_FLOAT_EQ(none[3], 23.0f);
    EXPECT_FLOAT_EQ(none[2], 16.0f);
}

TEST_F(ToolTipDrawing, AShownTipFillsItsBoxAtTheViewsCornerAndHidesWhenThePointerLeaves)
{
    tegl::TVView view(vulkan);
    view.Resize(300, 200);
    view.pointerInside = 1;
    tegl::Widget_UIToolTip& tip = view.WidgetSet().toolTip;
    tegl::WidgetRegistry& registry = view.registry;
    registry.StartFrame(&view, nullptr, 1000 * kMs, false, true);
    registry.Add(tip);
    tip.Show("Orbit\nDrag to turn");
    // 900 ms after Show the fade is complete, so the box is drawn at its full opacity.
    registry.frameTime = 1000 * kMs + 900 * kMs;
    view.mouse.currentPosition[0] = 295;
    view.mouse.currentPosition[1] = 195;
    // Draw must leave the shared painter's fill colour and line width as it found them, or later
    // drawing would inherit the tip's.
    const tvect::V4<float> fillBefore = vulkan->fillColor;
    const float widthBefore = vulkan->lineWidth;
    tip.Draw();
    EXPECT_EQ(vulkan->fillColor, fillBefore);
    EXPECT_EQ(vulkan->lineWidth, widthBefore);
    const std::vector<tegl::Overlay2DVertex> vertices = Vertices2D();
    ASSERT_GE(vertices.size(), 4u);
    float right = 0, bottom = 0;
    // The first four vertices are the box's corners; taking the maximum finds its right and bottom
    // edges whatever their order.
    for (int i = 0; i < 4; ++i) {
        right = std::max(right, vertices[i].x);
        bottom = std::max(bottom, vertices[i].y);
    }
    EXPECT_FLOAT_EQ(right, 300.0f);   // against the right edge
    EXPECT_FLOAT_EQ(bottom, 195.0f);  // above the pointer, its bottom at the pointer
    EXPECT_EQ(vertices[0].color, tegl::PackOverlayColor(1, 1, 1, 0.7f));
    EXPECT_GT(vertices.size(), 4u);  // the two lines' glyphs follow the box

    // The pointer left: the fade starts again at this frame, so the delay runs afresh.
    view.pointerInside = 0;
    // Without this the vertices of the first drawing would still be there and hide that the second
    // adds none.
    tegl::ClearOverlayBlock(block2D);
    tip.Draw();
    // Leaving is not the same as Hide: the fade stays started, only at zero opacity.
    EXPECT_TRUE(tip.fade.started);
    EXPECT_EQ(tip.fade.startTime, registry.frameTime);
    EXPECT_EQ(tip.fade.Value(), 0.0f);
    EXPECT_TRUE(Vertices2D().empty());
}

}  // namespace
