// Spots and line sliders: the switches' clicks, the value and point drags through the
// registry's dispatch, and what they draw in the picking pass and at rest.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "foundation/NumberText.h"
#include "tests/view/OverlayWidgetFixture.h"
#include "view/PickingColour.h"
#include "view/SmallControls.h"

namespace {

using SmallControls = tsltest::OverlayWidgetTest;

// Notes what its controls report.
class Owner : public tegl::Widget {
public:
    // Registering and drawing do nothing: the tests never add the owner to the registry, they only
    // read what its controls report to it.
    void Register() override {}
    void Draw() override {}
    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override
    {
        reports.push_back({sender, code, value});
        return true;
    }
    // One call of OnChildAction with its arguments as they came.
    struct Report {
        tgl::Widget* sender;
        int32_t code;
        // Its meaning depends on the sender: a switch spot sends the bits of its float value, a
        // line slider its own address.
        uint64_t value;
    };
    std::vector<Report> reports;
};

// One row of the click table; the length of the list is also the number of clicks made.
struct ClickCase {
    int32_t kind;
    float start;
    std::vector<float> after;  // the value after each click
};

// A plain switch sends any value but 0 to 0, so 0.5 becomes 0 and then 1. A three-way switch adds
// 1 and returns to 0 only from 2: 0, 1, 2, 0, 1.
TEST_F(SmallControls, SwitchSpotsCycleTheirValueOnClicksAndAskForARepaint)
{
    const ClickCase cases[] = {
        {tegl::kSpotSwitch, 0.0f, {1.0f, 0.0f, 1.0f}},
        {tegl::kSpotSwitch, 0.5f, {0.0f, 1.0f}},
        {tegl::kSpotThreeWay, 0.0f, {1.0f, 2.0f, 0.0f, 1.0f}},
        {tegl::kSpotThreeWay, 5.0f, {6.0f, 7.0f}},  // no wrap except at exactly 2
    };
    for (const ClickCase& c : cases) {
        Owner owner;
        tegl::Widget_UISpot spot;
        spot.kind = c.kind;
        spot.value = c.start;
        spot.owner = &owner;
        StartFrame(false);
        view->registry.Add(spot);
        for (const float expected : c.after) {
            // Cleared before each click, so that the 1 expected below comes from this click and
            // not from an earlier one.
            view->redraw = 0;
            Hover(spot);
            ASSERT_TRUE(view->registry.DispatchClick());
            EXPECT_EQ(spot.value, expected) << "kind " << c.kind << " from " << c.start;
            EXPECT_EQ(view->redraw, 1);
        }
        ASSERT_EQ(owner.reports.size(), c.after.size());
        EXPECT_EQ(owner.reports.back().sender, &spot);
        // The float travels as its bit pattern, not converted to an integer: 1.0f arrives as
        // 0x3F800000, with the upper 32 bits zero.
        EXPECT_EQ(owner.reports.back().value, std::bit_cast<uint32_t>(c.after.back()));
    }
}

// The mouse is set by hand because Drag() expects the dispatch to be taken, and here it must
// return false so that the view can use the drag itself.
TEST_F(SmallControls, APressOnASwitchFollowedByADragIsLeftToTheView)
{
    for (const int32_t kind : {tegl::kSpotSwitch, tegl::kSpotThreeWay}) {
        tegl::Widget_UISpot spot;
        spot.kind = kind;
        view->registry.Add(spot);
        Hover(spot);
        view->mouse.action = 2;
        view->mouse.phase = 1;
        EXPECT_FALSE(view->registry.DispatchDrag()) << kind;
    }
}

// One drag through the dispatch: its moves, then its end.
void Drag(tegl::TVView& view, tvect::V2f byPixels, int32_t phase)
{
    view.mouse.action = 2;
    view.mouse.phase = phase;
    // The press point stays fixed and the offset is the whole distance from it, not a step.
    // Repeating a call with the same offset therefore leaves the drag where it was.
    view.mouse.pressPosition[0] = 400;
    view.mouse.pressPosition[1] = 300;
    view.mouse.currentPosition[0] = 400 + byPixels.x;
    view.mouse.currentPosition[1] = 300 + byPixels.y;
    EXPECT_TRUE(view.registry.DispatchDrag());
}

// A horizontal drag with the value shown while it lasts and the value kept once it ends.
struct ValueDragCase {
    float byUnits;
    float during;
    float stored;
};

// From 20, a drag of 80 units shows 22. The drags of 4000 units either way run past the range and
// stop at exactly the minimum 0.1 or the maximum 100.
TEST_F(SmallControls, AValueSpotShowsTheClampedValueDuringTheDragAndStoresItAtTheEnd)
{
    const ValueDragCase cases[] = {{80.0f, 22.0f, 22.0f}, {-4000.0f, 0.1f, 0.1f}, {4000.0f, 100.0f, 100.0f}};
    for (const ValueDragCase& c : cases) {
        tegl::Widget_UISpot spot;
        spot.kind = tegl::kSpotValue;
        spot.value = 20.0f;
        spot.minimum = 0.1f;
        spot.maximum = 100.0f;
        spot.position = {100.0f, 100.0f};
        StartFrame(false);
        view->registry.Add(spot);
        Hover(spot);
        Drag(*view, {c.byUnits, 37.0f}, 1);
        EXPECT_FLOAT_EQ(spot.CurrentValue(), c.during) << c.byUnits;
        EXPECT_FLOAT_EQ(spot.value, 20.0f) << "not committed before the end";
        // The label is made from the live value while spot.value is still 20, and its pen stands
        // 20 units below the spot's centre.
        const std::vector<tegl::Overlay2DVertex> label =
            GlyphsOf(tutil::FloatToText(c.during), {100.0f, 120.0f}, 3, {0, 0, 0, 0.8f});
        DrawPass(spot);
        EXPECT_TRUE(Contains(Vertices2D(), label)) << "the live value under the handle, " << c.byUnits;
        // The end repeats the offset of the move, and the stored value is 22 again, not 24: the
        // drag is applied once, on commit.
        Drag(*view, {c.byUnits, 37.0f}, 2);
        EXPECT_FLOAT_EQ(spot.value, c.stored) << c.byUnits;
        // Once stored, the drag must be cleared, or CurrentValue() would count it a second time.
        EXPECT_EQ(spot.pendingDrag, 0.0f);
    }
}

// Mouse positions are in pixels, spot positions in overlay units. At a scale of 1.5, 30 pixels are
// 20 units, so x goes from 50 to 70.
TEST_F(SmallControls, APointSpotMovesByTheDragInOverlayUnitsWhenTheDragEnds)
{
    view->uiScale = 1.5f;
    // The kind is left unset: a spot is a point spot by default.
    tegl::Widget_UISpot spot;
    spot.position = {50.0f, 60.0f};
    view->registry.Add(spot);
    Hover(spot);
    Drag(*view, {30.0f, 0.0f}, 1);
    EXPECT_EQ(spot.CurrentPosition(), (tvect::V2f{70.0f, 60.0f}));
    // During the drag only CurrentPosition() includes the offset; the stored position waits for
    // the end.
    EXPECT_EQ(spot.position, (tvect::V2f{50.0f, 60.0f}));
    Drag(*view, {30.0f, 0.0f}, 2);
    EXPECT_EQ(spot.position, (tvect::V2f{70.0f, 60.0f}));
    EXPECT_EQ(spot.dragOffset, (tvect::V2f{0.0f, 0.0f}));
    // A distance spot commits nothing.
    tegl::Widget_UISpot distance;
    distance.kind = tegl::kSpotDistance;
    StartFrame(false);
    view->registry.Add(distance);
    Hover(distance);
    Drag(*view, {0.0f, 45.0f}, 1);
    // This kind follows the vertical movement: 45 pixels down at scale 1.5 are 30 units.
    EXPECT_FLOAT_EQ(distance.pendingDrag, 30.0f);
    Drag(*view, {0.0f, 45.0f}, 2);
    EXPECT_EQ(distance.pendingDrag, 0.0f);
    // The end drops the pending 30 units without adding them to the value.
    EXPECT_EQ(distance.value, 0.0f);
}

// Turns a picking colour into the vector type that Circle() takes.
tvect::V4<float> Colour(const std::array<float, 4>& c) { return {c[0], c[1], c[2], c[3]}; }

// The picking circle is larger than the drawn one, so the spot can be hit slightly outside its
// visible edge.
TEST_F(SmallControls, ASpotIsPickedWithinSevenUnitsAndDrawnFiveUnitsWide)
{
    tegl::Widget_UISpot spot;
    spot.position = {200.0f, 150.0f};
    StartFrame(true);
    view->registry.Add(spot);
    // Read after Add, which gives the spot its id for this frame. The picking pass then draws one
    // plain circle in that colour, with no outline.
    const tvect::V4<float> id = Colour(tegl::PickingColour(spot.firstId));
    EXPECT_TRUE(Same(DrawPass(spot), Circle(1.0f, spot.position, tegl::kSpotPickRadius, id)));

    StartFrame(false);
    view->registry.Add(spot);
    const tsltest::PainterState before = tsltest::StateOf(*vulkan);
    const std::vector<tegl::Overlay2DVertex> atRest = DrawPass(spot);
    EXPECT_EQ(tsltest::StateOf(*vulkan), before);
    const tvect::V4<float> black{0, 0, 0, 0.999f};
    EXPECT_TRUE(Same(atRest, Circle(1.0f, spot.position, tegl::kSpotRadius, {1, 1, 1, 0.6f}, &black)));
    // Hovering changes the fill from white to cyan; the radius and the black outline stay the
    // same.
    Hover(spot);
    EXPECT_TRUE(Same(DrawPass(spot), Circle(1.0f, spot.position, tegl::kSpotRadius, {0, 1, 1, 0.6f}, &black)))
        << "hovered";
}

// The dot expected for one state of a switch: a plain switch changes its opacity, a three-way
// switch its height.
struct SwitchDrawCase {
    int32_t kind;
    float value;
    float dotAlpha;
    float dotY;  // centre of the dot, from the spot's centre
};

TEST_F(SmallControls, SwitchSpotsShowTheirStateWithADot)
{
    const SwitchDrawCase cases[] = {
        {tegl::kSpotSwitch, 1.0f, 0.999f, 0.0f},    {tegl::kSpotSwitch, 0.0f, 0.25f, 0.0f},
        {tegl::kSpotThreeWay, 0.0f, 0.999f, 0.0f},  {tegl::kSpotThreeWay, 1.0f, 0.999f, 4.0f},  // below the centre
        {tegl::kSpotThreeWay, 2.0f, 0.999f, -4.0f},                                             // above
    };
    for (const SwitchDrawCase& c : cases) {
        tegl::Widget_UISpot spot;
        spot.kind = c.kind;
        spot.value = c.value;
        spot.position = {300.0f, 200.0f};
        StartFrame(false);
        view->registry.Add(spot);
        DrawPass(spot);
        const std::vector<tegl::Overlay2DVertex> drawn = Vertices2D();
        // Looks for the dot among all the vertices, since the spot's own circle is drawn along
        // with it.
        EXPECT_TRUE(Contains(drawn, Circle(1.0f, {300.0f, 200.0f + c.dotY}, 3.0f, {0, 0, 0, c.dotAlpha})))
            << c.kind << " " << c.value;
        if (c.kind == tegl::kSpotThreeWay) {
            // The highlight sits one unit left of and above the dot and moves with it: at value 1
            // the dot is at (300, 204) and the highlight at (299, 203).
            EXPECT_TRUE(Contains(drawn, Circle(1.0f, {299.0f, 199.0f + c.dotY}, 1.5f, {1, 1, 1, 0.8f})))
                << "the highlight, " << c.value;
        }
    }
}

// Hiding a slider only stops the visible drawing. It stays in the registry and in the picking
// pass, so it can still be clicked and dragged.
TEST_F(SmallControls, ASliderDrawsItsKnobAlongTheLineAndAHiddenOneIsStillPickedAndDragged)
{
    Owner owner;
    tegl::Widget_UILineSlider slider(&owner);
    slider.start = {0.0f, 0.0f};
    slider.end = {100.0f, 0.0f};
    slider.knobT = 0.5f;
    // The knob lies at the fraction knobT of the way from start to end: 0.5 of 100 is 50.
    EXPECT_EQ(slider.Knob(), (tvect::V2f{50.0f, 0.0f}));
    view->registry.Add(slider);
    const tvect::V4<float> accent{0.16f, 0.5f, 1.0f, 0.8f};
    EXPECT_TRUE(Same(DrawPass(slider), Circle(1.25f, {50.0f, 0.0f}, 3.0f, {0.5f, 0.75f, 1.0f, 0.8f}, &accent)));

    slider.hidden = true;
    EXPECT_TRUE(DrawPass(slider).empty());
    StartFrame(true);
    view->registry.Add(slider);
    // The picking circle has a radius of 8 against the 3 drawn, and it is there although the
    // slider is hidden.
    EXPECT_TRUE(
        Same(DrawPass(slider), Circle(1.25f, {50.0f, 0.0f}, 8.0f, Colour(tegl::PickingColour(slider.firstId)))));
    Hover(slider);
    EXPECT_TRUE(view->registry.DispatchClick());
    for (const int32_t phase : {0, 1, 2}) Drag(*view, {10.0f, 0.0f}, phase);
    // One report for the click and one for each of the three drag phases.
    ASSERT_EQ(owner.reports.size(), 4u);
    for (const Owner::Report& report : owner.reports) {
        EXPECT_EQ(report.sender, &slider);
        // The slider reports its address, not the knob's position, so an owner has to read the
        // state from the slider.
        EXPECT_EQ(report.value, reinterpret_cast<uint64_t>(&slider));
    }
}

}  // namespace
