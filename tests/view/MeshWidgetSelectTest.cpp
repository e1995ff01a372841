// Clicks on a rendered mesh, dispatched by the view's registry as the window does: the
// placement selected in item mode with one "item_selectionChanged", Shift toggling, the
// element modes setting the selection bit of one vertex, edge or polygon in the mesh and
// its display copy without an event, a reduced copy selecting nothing and saying so, and
// the middle button's camera flight to the point under the pointer.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/Mutex.h"
#include "import/MessageLog.h"
#include "tests/common/RecordingUserInterface.h"
#include "tests/view/MeshViewFixture.h"

namespace {

constexpr double kHalf = 0.5;
constexpr int32_t kShift = 1;

class MeshWidgetSelect : public tsltest::MeshView {
protected:
    void SetUp() override
    {
        MeshView::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        placement = AddLocator(*scene);
        other = AddLocator(*scene);
        cube = AddTwoPartCube(*placement, kHalf, AddMaterial(0, 0.8f, 0), AddMaterial(0.8f, 0, 0));
        Capture();
    }
    // A normal frame in the selection mode, then a click at the middle of the front face.
    bool ClickFront(int16_t selectionMode, int32_t modifiers = 0, int32_t button = 0)
    {
        tegl::EditorViewSettings().selectionMode = selectionMode;
        Capture();
        PointAt(200, 160, modifiers);
        view->mouse.button = button;
        return view->registry.DispatchClick();
    }
    size_t Posted(const std::string& name) const { return std::ranges::count(ui.events, name); }
    // The selection bit of element e of the kind the mode selects.
    static bool Selected(const t3d::MeshData& data, int16_t selectionMode, uint32_t e)
    {
        if (selectionMode == 2) return (data.vertices.at(e).flags & t3d::kSelectedFlag) != 0;
        if (selectionMode == 3) return (data.edges.at(e).flags & t3d::kSelectedFlag) != 0;
        return (data.polygons.at(e).flags & t3d::kSelectedFlag) != 0;
    }
    static size_t SelectedCount(const t3d::MeshData& data, int16_t selectionMode)
    {
        const size_t n =
            selectionMode == 2 ? data.vertices.size() : (selectionMode == 3 ? data.edges.size() : data.polygons.size());
        size_t count = 0;
        for (uint32_t e = 0; e < n; ++e) count += Selected(data, selectionMode, e) ? 1 : 0;
        return count;
    }
    uint32_t HoveredElement(int16_t selectionMode)
    {
        if (selectionMode == 2) return view->registry.HoveredVertex();
        if (selectionMode == 3) return view->registry.HoveredEdge();
        return view->registry.HoveredPolygon();
    }

    tsltest::RecordingUserInterface ui;
    t3d::Locator* placement = nullptr;
    t3d::Locator* other = nullptr;
    te3d::Mesh* cube = nullptr;
};

TEST_F(MeshWidgetSelect, APlainClickDeselectsAllSelectsThePlacementAndPostsOnce)
{
    other->SetSelected(true);
    EXPECT_TRUE(ClickFront(0));
    EXPECT_TRUE(placement->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    EXPECT_EQ(Posted("item_selectionChanged"), 1u);
    EXPECT_EQ(ui.events.size(), 1u);
}

TEST_F(MeshWidgetSelect, ShiftTogglesThePlacementAndKeepsTheOthers)
{
    other->SetSelected(true);
    placement->SetSelected(true);
    EXPECT_TRUE(ClickFront(0, kShift));
    EXPECT_FALSE(placement->IsSelected());
    EXPECT_TRUE(other->IsSelected());
    EXPECT_EQ(Posted("item_selectionChanged"), 1u);
    EXPECT_TRUE(ClickFront(0, kShift));
    EXPECT_TRUE(placement->IsSelected());
    EXPECT_TRUE(other->IsSelected());
    EXPECT_EQ(Posted("item_selectionChanged"), 2u);
}

TEST_F(MeshWidgetSelect, AClickOnTheBackgroundChangesNothing)
{
    placement->SetSelected(true);
    tegl::EditorViewSettings().selectionMode = 0;
    Capture();
    PointAt(5, 5);
    EXPECT_FALSE(view->registry.DispatchClick());
    EXPECT_TRUE(placement->IsSelected());
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(MeshWidgetSelect, ElementModesSetTheSelectionBitOfTheHoveredElementAndPostNothing)
{
    placement->SetSelected(true);
    for (const int16_t selectionMode : {2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "selection mode " << selectionMode);
        // Another element of the kind selected before: a plain click leaves only the hovered one.
        te3d::DisplayBufferSet& set = cube->displaySets[0];
        if (selectionMode == 2) cube->data.vertices[0].flags |= t3d::kSelectedFlag;
        if (selectionMode == 3) cube->data.edges[0].flags |= t3d::kSelectedFlag;
        if (selectionMode == 4) cube->data.polygons[0].flags |= t3d::kSelectedFlag;
        ASSERT_TRUE(ClickFront(selectionMode));
        const uint32_t e = HoveredElement(selectionMode);
        ASSERT_NE(e, tegl::kNoElement);
        EXPECT_TRUE(Selected(cube->data, selectionMode, e));
        EXPECT_TRUE(Selected(set.data, selectionMode, e));
        EXPECT_EQ(SelectedCount(cube->data, selectionMode), 1u);
        EXPECT_EQ(SelectedCount(set.data, selectionMode), 1u);
        EXPECT_TRUE(placement->IsSelected()) << "the placement stays selected";
        EXPECT_EQ(view->redraw, 1);
        // Shift and a click on it again: it toggles off.
        ASSERT_TRUE(ClickFront(selectionMode, kShift));
        EXPECT_FALSE(Selected(cube->data, selectionMode, e));
        EXPECT_FALSE(Selected(set.data, selectionMode, e));
        EXPECT_EQ(SelectedCount(cube->data, selectionMode), 0u);
    }
    EXPECT_TRUE(ui.events.empty()) << "element selection posts no event";
}

TEST_F(MeshWidgetSelect, AClickedEdgeIsDrawnInTheSelectionColourFromTheNextFrameOn)
{
    placement->SetSelected(true);
    tegl::EditorViewSettings().selectionMode = 3;
    mode.drawWire = true;
    mode.solidVariant = 1;
    const float left = PixelOf(-kHalf, 0, kHalf).x, right = PixelOf(kHalf, 0, kHalf).x;
    // The selection colour at 0.8 over the face or the background, within a pixel of the border.
    auto orangeAt = [](const tsltest::Frame& frame, float x) {
        for (int dx = -1; dx <= 1; ++dx) {
            const tsltest::Rgba p = frame.At(static_cast<uint32_t>(x + dx), 160);
            if (p.r > 200 && p.g > 80 && p.g < 160 && p.b < 60) return true;
        }
        return false;
    };
    tsltest::Frame frame = Capture();
    EXPECT_FALSE(orangeAt(frame, left));
    PointAt(left + 8, 160);
    ASSERT_TRUE(view->registry.DispatchClick());
    ASSERT_NE(view->registry.HoveredEdge(), tegl::kNoElement);
    // While the pointer stays, the hovered edge's highlight lies over it: the highlight
    // colour brightened, in a thick line of the overlay.
    frame = Capture();
    const tsltest::Rgba hovered = frame.At(static_cast<uint32_t>(left), 160);
    EXPECT_GT(hovered.g, 180);
    EXPECT_GT(hovered.b, 180);
    EXPECT_LT(hovered.r, 140);
    // With the pointer gone the edge shows selected.
    view->registry.ResetHover();
    view->pointerInside = 0;
    frame = Capture();
    EXPECT_TRUE(orangeAt(frame, left));
    EXPECT_FALSE(orangeAt(frame, right));
    if (HasFailure()) frame.Save("selected edge");
}

TEST_F(MeshWidgetSelect, AShiftDragPaintsTheStateItsFirstVertexDecided)
{
    placement->SetSelected(true);
    tegl::EditorViewSettings().selectionMode = 2;
    Capture();
    // Near three corners of the front face in turn: top left, top right, bottom right.
    const float corners[3][2] = {{130, 90}, {270, 90}, {270, 230}};
    struct Case {
        bool firstSelected;
        bool expected;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.firstSelected ? "the first vertex selected: all deselected" : "all selected");
        std::vector<uint32_t> swept;
        for (const auto& at : corners) {
            PointAt(at[0], at[1], kShift);
            swept.push_back(view->registry.HoveredVertex());
            ASSERT_NE(swept.back(), tegl::kNoElement);
        }
        for (uint32_t v = 0; v < cube->data.vertices.size(); ++v) {
            const bool on = v == swept[0] ? c.firstSelected : !c.expected;
            for (t3d::MeshData* data : {&cube->data, &cube->displaySets[0].data})
                data->vertices[v].flags = on ? (data->vertices[v].flags | t3d::kSelectedFlag)
                                             : (data->vertices[v].flags & ~t3d::kSelectedFlag);
        }
        tegl::EditorViewSettings().paintAction = -1;  // as the window sets it when Shift goes down
        for (const auto& at : corners) {
            PointAt(at[0], at[1], kShift);
            view->mouse.button = 0;
            EXPECT_TRUE(view->registry.DispatchDrag());
        }
        for (const uint32_t v : swept) EXPECT_EQ(Selected(cube->data, 2, v), c.expected) << "vertex " << v;
        for (const uint32_t v : swept) EXPECT_EQ(Selected(cube->displaySets[0].data, 2, v), c.expected);
    }
    // Without Shift a drag is the camera's.
    PointAt(130, 90);
    EXPECT_FALSE(view->registry.DispatchDrag());
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(MeshWidgetSelect, AnElementModeClickOnAnUnselectedPlacementSelectsThePlacement)
{
    EXPECT_TRUE(ClickFront(4));
    EXPECT_TRUE(placement->IsSelected());
    EXPECT_EQ(SelectedCount(cube->data, 4), 0u);
    EXPECT_EQ(Posted("item_selectionChanged"), 1u);
}

TEST_F(MeshWidgetSelect, OnAReducedCopyElementModesSelectNothingAndTheLogSaysSo)
{
    placement->SetSelected(true);
    tegl::EditorViewSettings().detailLevel = te3d::detailSimplified;  // "polyReduced"
    const size_t logged = [] {
        tutil::ScopedLock lock(MessageLog::GlobalMutex());
        return MessageLog::Global().messages.size();
    }();
    ASSERT_TRUE(ClickFront(4));
    const te3d::DisplayBufferSet& reduced = cube->displaySets[1];
    ASSERT_EQ(reduced.partMode, te3d::partPolyReduced);
    ASSERT_EQ(view->registry.GetHoveredWidget(), &WidgetOf(cube));
    EXPECT_EQ(SelectedCount(cube->data, 4), 0u);
    EXPECT_EQ(SelectedCount(reduced.data, 4), 0u);
    EXPECT_TRUE(ui.events.empty());
    tutil::ScopedLock lock(MessageLog::GlobalMutex());
    const std::vector<LogMessage>& messages = MessageLog::Global().messages;
    ASSERT_EQ(messages.size(), logged + 1);
    EXPECT_EQ(messages.back().text, tegl::kReducedCopyNotice);
    EXPECT_EQ(messages.back().level, logWarning);
}

TEST_F(MeshWidgetSelect, AMiddleClickFliesTheCameraToThePointUnderThePointer)
{
    const uint32_t requests = view->registry.animationRequests;
    EXPECT_TRUE(ClickFront(0, 0, 2));
    const tegl::PickHit hit = WidgetOf(cube).HitPoint();
    ASSERT_TRUE(hit.IsHit());
    EXPECT_NEAR(view->camera->target.z, kHalf, 1e-5);
    EXPECT_NEAR(view->camera->target.x, hit.x, 1e-5);
    ASSERT_EQ(view->animation.active, 1);
    ASSERT_FALSE(view->animation.keys.empty());
    EXPECT_FLOAT_EQ(view->animation.keys.back().time, tegl::kFlightSeconds);
    EXPECT_FLOAT_EQ(tegl::kFlightSeconds, 0.3f);
    EXPECT_EQ(view->registry.animationRequests, requests + 1);
    EXPECT_FALSE(placement->IsSelected()) << "the middle button selects nothing";
    EXPECT_TRUE(ui.events.empty());
}

TEST_F(MeshWidgetSelect, AMiddleClickWithoutAHitLeavesTheCamera)
{
    Capture();
    PointAt(5, 5);
    view->mouse.button = 2;
    // The background has no widget: the click reaches no mesh. Asked directly, the cube's
    // widget finds no hit and starts nothing.
    tegl::Widget_Mesh& widget = WidgetOf(cube);
    EXPECT_TRUE(widget.OnClick());
    EXPECT_EQ(view->animation.active, 0);
}

}  // namespace
