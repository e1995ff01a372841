// The rotating arrow: its tracks at registration, the swing of its head while hovered, the
// proximity hint at rest, its picking shape and its clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/view/OverlayWidgetFixture.h"
#include "view/OverlayDrawing.h"
#include "view/PickingColour.h"
#include "view/RotatingArrow.h"

namespace {

// Checks the arrow widget by comparing the vertices it emits in a frame with vertices built from
// the same painter call using colours and sizes written out in the tests. Frame starts a frame at
// a chosen time, registers the shared arrow, sets or clears its hover and returns what its draw
// pass produced, while Band supplies the expected side. The arrow keeps its animation state
// between frames, so within a test the order of the frames matters. Picking and clicks start their
// own frame, since they need an id frame rather than a timed one.
class RotatingArrow : public tsltest::OverlayWidgetTest {
protected:
    void SetUp() override
    {
        tsltest::OverlayWidgetTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests count on these numbers: a length of 100, a middle at (150, 100) and a target a
        // quarter turn from the arrow's own direction.
        arrow.arrowStart = {100, 100};
        arrow.arrowEnd = {200, 100};
        arrow.targetDirection = {0, 1};
    }
    // The arrow's band from tail to tip as the painter draws it.
    std::vector<tegl::Overlay2DVertex> Band(float lineWidth, bool stroke, bool fill, tvect::V2f tail, tvect::V2f tip,
                                            tvect::V4<float> fillColour, tvect::V4<float> strokeColour)
    {
        return Drawn(lineWidth, [&](tegl::TVulkan& painter) {
            painter.fillColor = fillColour;
            painter.strokeColor = strokeColour;
            tegl::DrawTaperedBand(painter, stroke, fill, tail, tip, 16, 16, 30, 1, 1);
        });
    }
    void PointerAt(tvect::V2f units)
    {
        // Callers pass units, while the view keeps the pointer multiplied by uiScale.
        view->mouse.currentPosition[0] = units.x * view->uiScale;
        view->mouse.currentPosition[1] = units.y * view->uiScale;
    }
    // A frame at the time with the arrow hovered or not; what it drew.
    std::vector<tegl::Overlay2DVertex> Frame(uint64_t afterMs, bool hovered)
    {
        StartFrame(false, tsltest::kFrameStart + afterMs * tsltest::kMillisecond);
        view->registry.Add(arrow);
        if (hovered) {
            Hover(arrow);
        } else {
            view->registry.ResetHover();
            view->registry.hoverId = 0;  // the background under the pointer
        }
        return DrawPass(arrow);
    }

    tegl::Widget_UIButtonArrow_Rotating arrow;
};

TEST_F(RotatingArrow, RegistrationAdvancesTheChosenTrackWhateverItsVisibility)
{
    for (const bool useA : {false, true}) {
        // A fresh widget for each round, so a track started in the first round cannot satisfy the
        // checks of the second.
        tegl::Widget_UIButtonArrow_Rotating widget;
        widget.useTrackA = useA;
        StartFrame(false);
        view->registry.Add(widget);
        EXPECT_EQ(widget.passFlags, tegl::PassFlag(tegl::kPassOverlay));
        EXPECT_EQ(widget.idCount, 1u);
        EXPECT_EQ(widget.trackA.started, useA);
        EXPECT_EQ(widget.trackB.started, !useA);
        EXPECT_GT(view->registry.animationRequests, 0u) << "the track keeps frames coming";
    }
}

// The expected swing progress, from 0 to 1, at a time counted from the first frame.
struct SwingCase {
    uint64_t afterMs;
    float progress;
};

TEST_F(RotatingArrow, HoveredTheHeadWaitsHalfASecondThenSwingsToTheTargetWithin049Seconds)
{
    // The frame at 0 ms starts the wait. At 750 ms, 250 of the swing's 490 ms have passed, about
    // 0.51; it ends at 500 + 490 = 990 ms and then holds at 1.
    const SwingCase cases[] = {{0, 0.0f}, {500, 0.0f}, {750, 0.25f / 0.49f}, {990, 1.0f}, {1000, 1.0f}, {3000, 1.0f}};
    for (const SwingCase& c : cases) {
        Frame(c.afterMs, true);
        EXPECT_NEAR(arrow.swing.Value(), c.progress, 1e-4f) << c.afterMs << " ms";
        EXPECT_EQ(arrow.opacity, 1.0f);
    }
    // Half-way at 0.75 s: turned by about 0.51 of the quarter turn to the target.
    const tvect::V2f half = arrow.SwingDirection(0.25f / 0.49f);
    // About 0.80 radians or 46 degrees, so the direction is near (0.70, 0.72).
    const float turned = 0.25f / 0.49f * std::numbers::pi_v<float> / 2;
    EXPECT_NEAR(half.x, std::cos(turned), 1e-5f);
    EXPECT_NEAR(half.y, std::sin(turned), 1e-5f);
    const tvect::V2f full = arrow.SwingDirection(1.0f);
    EXPECT_NEAR(full.x, 0.0f, 1e-5f);
    EXPECT_NEAR(full.y, 1.0f, 1e-5f);

    // At 1 s the swinging piece lies along the target direction, 24.1 units long, over the arrow.
    const std::vector<tegl::Overlay2DVertex> drawn = Frame(3000, true);
    const tvect::V4<float> cyan{0.0f, 0.8f, 1.0f, 0.35f};
    // From 75.9 to 100 units along the target direction, that is from (100, 175.9) to (100, 200).
    std::vector<tegl::Overlay2DVertex> expected = Band(4, true, true, arrow.arrowStart + full * (100 - 24.1f),
                                                       arrow.arrowStart + full * 100, {1, 1, 1, 0.4f}, cyan);
    const std::vector<tegl::Overlay2DVertex> body =
        Band(4, false, true, arrow.arrowStart, arrow.arrowEnd, {0.16f, 0.5f, 1.0f, 0.9f}, {});
    const std::vector<tegl::Overlay2DVertex> outline =
        Band(4, true, false, arrow.arrowStart, arrow.arrowEnd, {}, {0.0f, 0.8f, 1.0f, 0.7f});
    expected.insert(expected.end(), body.begin(), body.end());
    expected.insert(expected.end(), outline.begin(), outline.end());
    EXPECT_TRUE(Same(drawn, expected));

    // Left: the swing is reset and starts afresh at the next hover.
    Frame(3100, false);
    EXPECT_FALSE(arrow.swing.started || arrow.swing.running);
    EXPECT_EQ(arrow.opacity, 0.0f);
    // Had the swing not been reset, 3200 ms would give 1; 0 shows that the half-second wait has
    // begun again.
    Frame(3200, true);
    EXPECT_EQ(arrow.swing.Value(), 0.0f);
}

TEST_F(RotatingArrow, AtRestTheHintGrowsAsThePointerComesNear)
{
    const tvect::V2f middle{150, 100};
    // At 150 units from the middle the opacity is (1 - 150 / 300) * 0.4 = 0.2, and no outline is
    // expected yet.
    PointerAt({middle.x, middle.y + 150});
    EXPECT_TRUE(Same(Frame(0, false), Band(1.25f, false, true, arrow.arrowStart, arrow.arrowEnd, {1, 1, 1, 0.2f}, {})));
    PointerAt({middle.x + 25, middle.y});
    // At 25 units the fill rises to about 0.37 and a faint black outline joins it. The time stays
    // 0 in all three frames, so only the pointer differs.
    std::vector<tegl::Overlay2DVertex> expected =
        Band(1.25f, false, true, arrow.arrowStart, arrow.arrowEnd, {1, 1, 1, (1 - 25.0f / 300) * 0.4f}, {});
    const std::vector<tegl::Overlay2DVertex> outline =
        Band(1.25f, true, false, arrow.arrowStart, arrow.arrowEnd, {}, {0, 0, 0, 0.2f});
    expected.insert(expected.end(), outline.begin(), outline.end());
    EXPECT_TRUE(Same(Frame(0, false), expected));
    // At 300 units the formula reaches 0, and nothing at all is drawn.
    PointerAt({middle.x + 300, middle.y});
    EXPECT_TRUE(Frame(0, false).empty());
}

TEST_F(RotatingArrow, ItIsPickedOnItsArrowShapeAndReportsClicksToItsOwner)
{
    StartFrame(true);
    view->registry.Add(arrow);
    // Read after registration, because the id belongs to this frame's registration.
    const std::array<float, 4> id = tegl::PickingColour(arrow.firstId);
    EXPECT_TRUE(Same(DrawPass(arrow),
                     Band(1.25f, false, true, arrow.arrowStart, arrow.arrowEnd, {id[0], id[1], id[2], id[3]}, {})));

    class Owner : public tegl::Widget {
    public:
        void Register() override {}
        void Draw() override {}
        bool OnChildAction(tgl::Widget* sender, int32_t, uint64_t) override
        {
            senders.push_back(sender);
            return true;
        }
        std::vector<tgl::Widget*> senders;
    } owner;
    arrow.owner = &owner;
    Hover(arrow);
    EXPECT_TRUE(view->registry.DispatchClick());
    // A disabled arrow leaves the click unhandled, and the owner's list must still hold just the
    // first one.
    arrow.disabled = true;
    EXPECT_FALSE(view->registry.DispatchClick());
    EXPECT_EQ(owner.senders, (std::vector<tgl::Widget*>{&arrow}));
}

}  // namespace
