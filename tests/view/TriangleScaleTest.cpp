// The performance indicator: its passes, the geometry of the animated count against the
// budget, the push constants of its gradient quads, the percentage shown once the count has
// settled, the restart from the previous target, no drawing without a budget, and the bar
// drawn for real at the right edge of a box scene.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/view/MeshViewFixture.h"
#include "tests/view/OverlayWidgetFixture.h"
#include "view/DiagnosticWidgets.h"
#include "view/OverlayDrawing.h"
#include "view/ViewWidgets.h"

namespace {

using tegl::IndicatorGeometry;
using tegl::Widget_TriangleScale;

constexpr float kW = 800.0f, kH = 600.0f, kMargin = 6.0f;

TEST(TriangleScaleGeometry, TheCountMovesFromThePreviousToTheCurrentInBudgets)
{
    struct Case {
        const char* what;
        int32_t previous, current;
        float t;
        int32_t budget;
        uint32_t total;
        float unit, drawn, bar, shade;
    };
    const float eighth = (kH - 2.0f * kMargin) / 8.0f;
    const Case cases[] = {
        {"at the start", 200, 1000, 0.0f, 1000, 1000, eighth, eighth * 0.2f, eighth * 0.2f, 0.8f},
        {"a quarter on", 0, 1000, 0.25f, 1000, 1000, eighth, eighth * 0.25f, eighth * 0.25f, 0.75f},
        {"settled", 0, 1000, 1.0f, 1000, 1000, eighth, eighth, eighth, 0.0f},
        {"three budgets", 0, 3000, 1.0f, 1000, 3000, eighth, eighth * 3.0f, eighth, 0.0f},
        {"sixteen budgets in the scene", 0, 1000, 1.0f, 1000, 16000, (kH - 2.0f * kMargin) / 16.0f,
         (kH - 2.0f * kMargin) / 16.0f, (kH - 2.0f * kMargin) / 16.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const IndicatorGeometry g =
            tegl::ComputeIndicator(c.previous, c.current, c.t, c.budget, c.total, kW, kH, kMargin);
        ASSERT_TRUE(g.hasBudget) << c.what;
        EXPECT_NEAR(g.unit, c.unit, 1e-3f) << c.what;
        EXPECT_NEAR(g.drawn, c.drawn, 1e-3f) << c.what;
        EXPECT_NEAR(g.bar, c.bar, 1e-3f) << c.what;
        EXPECT_NEAR(g.shade, c.shade, 1e-5f) << c.what;
        EXPECT_NEAR(g.scene, g.unit * static_cast<float>(c.total) / static_cast<float>(c.budget), 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(g.left, kW - kMargin - Widget_TriangleScale::kWidth) << c.what;
        EXPECT_FLOAT_EQ(g.bottom, kH - kMargin) << c.what;
        EXPECT_EQ(tegl::IndicatorHasExcess(g), c.drawn > c.bar + 1e-3f) << c.what;
    }
    for (const int32_t budget : {0, -1, -100000})
        EXPECT_FALSE(tegl::ComputeIndicator(0, 100, 1.0f, budget, 100, kW, kH, kMargin).hasBudget) << budget;
}

TEST(TriangleScaleGeometry, TheQuadsPushEightyBytesOfCornersAndColours)
{
    const IndicatorGeometry g = tegl::ComputeIndicator(0, 3000, 1.0f, 1000, 3000, kW, kH, kMargin);
    const tegl::GradientQuadPush bar = tegl::IndicatorBarPush(g, kW, kH);
    static_assert(sizeof bar == 80);
    EXPECT_FLOAT_EQ(bar.scale[0], 2.0f / kW);
    EXPECT_FLOAT_EQ(bar.scale[1], 2.0f / kH);
    EXPECT_FLOAT_EQ(bar.offset[0], -1.0f);
    EXPECT_FLOAT_EQ(bar.offset[1], -1.0f);
    const float left = kW - 36.0f, right = kW - 6.0f, bottom = kH - 6.0f, top = bottom - g.unit;
    const float corners[4][2] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(bar.corners[k][0], corners[k][0]) << k;
        EXPECT_FLOAT_EQ(bar.corners[k][1], corners[k][1]) << k;
    }
    // Over the budget the shade is 0: colour A black, colour B magenta.
    const float a[4] = {0, 0, 0, 1}, b[4] = {1, 0, 1, 1};
    EXPECT_EQ(std::memcmp(bar.colourA, a, sizeof a), 0);
    EXPECT_EQ(std::memcmp(bar.colourB, b, sizeof b), 0);

    // The excess: from the drawn count's top down to 2 units above the budget's bar, clear.
    const tegl::GradientQuadPush excess = tegl::IndicatorExcessPush(g, kW, kH);
    EXPECT_FLOAT_EQ(excess.corners[0][1], bottom - g.drawn);
    EXPECT_FLOAT_EQ(excess.corners[1][1], bottom - g.drawn + (g.drawn - g.unit - 2.0f));
    EXPECT_FLOAT_EQ(excess.corners[3][0], right);
    const float clear[4] = {0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(excess.colourA, clear, sizeof clear), 0);
    EXPECT_EQ(std::memcmp(excess.colourB, clear, sizeof clear), 0);

    // Within the budget the shade is what is left of it.
    const tegl::GradientQuadPush half =
        tegl::IndicatorBarPush(tegl::ComputeIndicator(0, 500, 1.0f, 1000, 500, kW, kH, kMargin), kW, kH);
    EXPECT_FLOAT_EQ(half.colourA[0], 0.5f);
    EXPECT_FLOAT_EQ(half.colourB[1], 0.5f);
    EXPECT_FLOAT_EQ(half.colourB[0], 1.0f);
}

class TriangleScale : public tsltest::OverlayWidgetTest {
protected:
    void SetUp() override
    {
        OverlayWidgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        view->displayMode = &mode;
        scale().registry = &view->registry;
        tegl::EditorViewSettings().triangleWarningAt = 1000;
    }
    Widget_TriangleScale& scale() { return view->WidgetSet().triangleScale; }
    // The frame at the time, the counts set, then the overlay pass's drawing.
    std::vector<tegl::Overlay2DVertex> OverlayAt(uint64_t milliseconds, uint32_t drawn, uint32_t total)
    {
        view->drawStats[0] = drawn;
        view->drawStats[3] = total;
        StartFrame(false, tsltest::kFrameStart + milliseconds * tsltest::kMillisecond);
        return DrawPass(scale(), tegl::kPassOverlay);
    }
    size_t PercentVertices(const std::vector<tegl::Overlay2DVertex>& drawn)
    {
        return CountColour(drawn, tsltest::Packed(0.0f, 0.0f, 0.0f, 0.7f));
    }
    tegl::ViewDisplayMode mode;
};

TEST_F(TriangleScale, TheBarsPassOnlyWithOverlaysAndTheIndicatorShown)
{
    struct Case {
        bool overlays, indicator;
        uint32_t flags;
    };
    const uint32_t overlay = tegl::PassFlag(tegl::kPassOverlay), free = tegl::PassFlag(tegl::kPassFree);
    ASSERT_EQ(overlay | free, 0x600u);
    const Case cases[] = {
        {true, true, overlay | free},
        {true, false, overlay},  // the share and the percentage still show
        {false, true, 0u},
        {false, false, 0u},
    };
    for (const Case& c : cases) {
        mode.showOverlays = c.overlays;
        page.showSpeedIndicator = c.indicator;
        view->frameDisplayMode = &mode;
        StartFrame(false);
        view->registry.Add(scale());
        EXPECT_EQ(scale().passFlags, c.flags) << c.overlays << c.indicator;
    }
}

TEST_F(TriangleScale, ThePercentageShowsOnlyOnceTheCountHasSettled)
{
    struct Case {
        uint64_t milliseconds;
        bool percent;
    };
    for (const Case& c : {Case{0, false}, Case{300, false}, Case{499, false}, Case{500, true}, Case{900, true}}) {
        const std::vector<tegl::Overlay2DVertex> drawn = OverlayAt(c.milliseconds, 100, 1000);
        EXPECT_EQ(PercentVertices(drawn) > 0, c.percent) << c.milliseconds << " ms";
        EXPECT_GT(CountColour(drawn, tsltest::Packed(1.0f, 1.0f, 1.0f, 0.4f)), 0u) << "the share not drawn";
    }
    // The text is the share drawn, centred on the bar above the drawn part.
    const IndicatorGeometry g = tegl::ComputeIndicator(100, 100, 1.0f, 1000, 1000, kW, kH, kMargin);
    const std::string text = "10.0%";
    const float width = tegl::GlyphRunWidth(*vulkan->currentAtlas, text, 3);
    const std::vector<tegl::Overlay2DVertex> glyphs =
        GlyphsOf(text, {g.left + (30.0f - width) / 2.0f, g.bottom - g.drawn - 2.0f}, 3, {0.0f, 0.0f, 0.0f, 0.7f});
    EXPECT_TRUE(Contains(OverlayAt(1000, 100, 1000), glyphs));

    // All drawn: while the count rises the share still shows; once there, nothing.
    EXPECT_FALSE(OverlayAt(3000, 1000, 1000).empty());
    EXPECT_TRUE(OverlayAt(3600, 1000, 1000).empty());
}

TEST_F(TriangleScale, ANewCountStartsFromThePreviousTarget)
{
    OverlayAt(0, 100, 1000);
    OverlayAt(600, 100, 1000);
    EXPECT_EQ(scale().previousCount, 0);
    EXPECT_EQ(scale().currentCount, 100);
    OverlayAt(700, 300, 1000);
    EXPECT_EQ(scale().previousCount, 100);
    EXPECT_EQ(scale().currentCount, 300);
    OverlayAt(800, 300, 1000);
    EXPECT_NEAR(scale().countAnimation.Value(), 0.2f, 1e-4f);
    // Changed again halfway: from 300, the last target, not from the count shown.
    OverlayAt(900, 500, 1000);
    EXPECT_EQ(scale().previousCount, 300);
    EXPECT_EQ(scale().currentCount, 500);
    EXPECT_NEAR(scale().countAnimation.Value(), 0.0f, 1e-6f);
}

TEST_F(TriangleScale, NoBudgetDrawsNothing)
{
    for (const int32_t budget : {0, -1}) {
        tegl::EditorViewSettings().triangleWarningAt = budget;
        EXPECT_TRUE(OverlayAt(0, 100, 1000).empty()) << budget;
        EXPECT_TRUE(OverlayAt(2000, 100, 1000).empty()) << budget;
        view->registry.mode = tegl::kPassFree;
        scale().rect = {0, 0, 0, 0};
        scale().Draw();
        EXPECT_EQ(scale().rect, (tegl::OverlayRect{0, 0, 0, 0})) << budget << ": no bar";
    }
}

// The bar drawn for real: the count set to the drawn one beforehand, so that the frame
// shows it settled whatever the clock. The picture is kept in the test output.
class TriangleScaleFrame : public tsltest::MeshView {};

TEST_F(TriangleScaleFrame, TheGradientBarRisesFromTheBottomRight)
{
    view->Resize(800, 600);
    mode.showOverlays = true;
    page.showGrid = page.showAxis = page.showModelInfo = false;
    tegl::EditorViewSettings().debugLevel = 0;
    AddTwoPartCube(*AddLocator(*scene), 0.5, AddMaterial(0.0f, 0.8f, 0.0f), nullptr);
    scene->SetSelected(true);
    // The box's 12 triangles are half the budget, and half of the eighth of the height.
    tegl::EditorViewSettings().triangleWarningAt = 24;
    Widget_TriangleScale& scale = view->WidgetSet().triangleScale;
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    const tsltest::Rgba background = tsltest::Expected(grey[0], grey[1], grey[2], tsltest::kAny);
    for (const bool shown : {true, false}) {
        page.showSpeedIndicator = shown;
        scale.previousCount = scale.currentCount = 12;
        const t3d::Image picture = tgl::CaptureViewFrame(*view);
        ASSERT_EQ(picture.width, 800u);
        const tsltest::Frame frame{picture.width, picture.height, picture.pixels};
        frame.Save(shown ? "performance_bar" : "performance_bar_off");
        ASSERT_EQ(view->drawStats[0], 12u);
        // The bar spans 36.75 units above the margin: from y 557.25 to 594, x 764 to 794, in
        // the gradient pipeline's colours.
        bool barShows = true;
        for (uint32_t y = 562; y < 590; y += 4)
            for (uint32_t x = 768; x < 790; x += 4) {
                const tsltest::Rgba p = frame.At(x, y);
                const int off =
                    std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b);
                barShows = barShows && off > 40;
            }
        EXPECT_EQ(barShows, shown) << (shown ? "the bar" : "no bar without the indicator");
        EXPECT_TRUE(tsltest::RegionIs(frame, 768, 500, 790, 550, background, 3)) << "above the bar";
        EXPECT_TRUE(tsltest::RegionIs(frame, 700, 562, 760, 590, background, 3)) << "left of the bar";
    }
}

}  // namespace
