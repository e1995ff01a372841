// The scene reference widgets: the grid rectangle and its push constants, the axis ends in
// their drawing order, the shadow's placement and ground, the origin marker's length, and
// which passes each widget registers for with the page's switches and cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/Matrix33.h"
#include "libpart/te3d/LibraryObject.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"
#include "tests/view/MeshViewFixture.h"
#include "tests/vulkan/PainterFixture.h"
#include "view/SceneReferenceWidgets.h"
#include "vulkan/OverlayBlock.h"

namespace {

using tegl::GridRect;

TEST(SceneReference, GridPushGivesTheStripCornersAndOneMainFiveSubLinesPerUnit)
{
    const tegl::GridPush push = tegl::GridPush::Of({-1.0f, -1.0f, 5.0f, 3.0f});
    const float corners[8] = {-1, -1, -1, 3, 5, -1, 5, 3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(push.corners[i], corners[i]) << i;
    EXPECT_EQ(push.main[0], 6.0f);
    EXPECT_EQ(push.main[1], 4.0f);
    EXPECT_EQ(push.sub[0], 30.0f);
    EXPECT_EQ(push.sub[1], 20.0f);
}

TEST(SceneReference, AxisEndsAreSortedByDepthTheHigherAxisFirstOnATie)
{
    // Looking down -z: X right, Y up on screen, Z at the viewer with no length on screen.
    const std::vector<tegl::AxisEnd> ends = tegl::AxisEnds({}, {30.0f, 270.0f});
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0].axis, 1);
    EXPECT_EQ(ends[1].axis, 0);
    EXPECT_EQ(ends[2].axis, 2);
    EXPECT_EQ(ends[1].end.x, 45.0f);
    EXPECT_EQ(ends[1].end.y, 270.0f);
    EXPECT_EQ(ends[0].end.y, 255.0f);
    EXPECT_FALSE(ends[2].screen.Length() > 0.1f);  // skipped by the drawing

    // A view whose three axes lie at the same depth draws Z, Y, X.
    tvect::Transformf equal;
    const float a = 1.0f / std::sqrt(3.0f), b = 1.0f / std::sqrt(2.0f), c = 1.0f / std::sqrt(6.0f);
    const float rows[3][3] = {{b, -b, 0}, {c, c, -2 * c}, {a, a, a}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) equal.m.At(r, k) = rows[r][k];
    const std::vector<tegl::AxisEnd> tied = tegl::AxisEnds(equal, {30.0f, 270.0f});
    if (tied[0].depth == tied[1].depth && tied[1].depth == tied[2].depth) {
        EXPECT_EQ(tied[0].axis, 2);
        EXPECT_EQ(tied[1].axis, 1);
        EXPECT_EQ(tied[2].axis, 0);
    }
}

TEST(SceneReference, ShadowKeepsXAndYAndPutsEveryPointAtTheGround)
{
    tvect::Transformf world;
    world.m.At(0, 2) = 0.5f;
    world.m.At(2, 0) = 0.3f;
    world.t = {1.0f, 2.0f, 3.0f};
    const tvect::Transformf shadow = tegl::ShadowPlacement(world, -2.0f);
    for (const tvect::V3f p : {tvect::V3f{0, 0, 0}, tvect::V3f{1, 2, 3}, tvect::V3f{-4, 0, 7}}) {
        const tvect::V3f w = world.Apply(p), s = shadow.Apply(p);
        EXPECT_FLOAT_EQ(s.x, w.x);
        EXPECT_FLOAT_EQ(s.y, w.y);
        EXPECT_FLOAT_EQ(s.z, -2.0f);
    }
}

TEST(SceneReference, ShadowLiesOnTheGroundOrBelowItUnderAModelReachingDown)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::array<double, 6> box;
        float ground;
    };
    const Case cases[] = {
        {{-1, -1, 0.5, 1, 1, 2}, 0.0f},
        {{-1, -1, -2, 1, 1, 2}, -2.0f},
        {{-1, -1, 0, 1, 1, 2}, 0.0f},
        {{inf, 0, 0, 0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(tegl::ShadowGround(c.box), c.ground) << c.box[2];
}

class SceneReferenceView : public tsltest::MeshView {
protected:
    void SetUp() override
    {
        MeshView::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        view->registry.ownerView = view.get();
        mode.showOverlays = true;
    }
    // A box mesh from (x0, y0, z0) to (x1, y1, z1) in a scene of its own.
    void BoxScene(double x0, double y0, double z0, double x1, double y1, double z1)
    {
        ResetScene();
        t3d::Locator* locator = AddLocator(*scene);
        AddMesh(*locator, {nullptr}, [&](t3d::MeshData& data) { data.AddBox({x0, y0, z0}, {x1, y1, z1}, 0); });
    }
    uint32_t FlagsAfterRegister(tgl::Widget& widget)
    {
        view->registry.StartFrame(view.get(), &page, 0, false, false);
        view->registry.Add(widget);
        return widget.passFlags;
    }
};

TEST_F(SceneReferenceView, GridRectangleHasWholeEvenUnitsAndHoldsTheOrigin)
{
    struct Case {
        double x0, y0, x1, y1;
        GridRect rect;
    };
    const Case cases[] = {
        {0.2, 0.3, 3.6, 1.1, {-1, -1, 5, 3}},
        {10, 10, 12, 11, {0, 0, 13, 13}},
        {-3, -3, -1, -2, {-4, -5, 0, 0}},  // y: round(-2.5) is -3, half away from zero
    };
    EXPECT_EQ(tegl::Widget_Grid::ComputeRect(nullptr), (GridRect{-1, -1, 1, 1}));
    EXPECT_EQ(tegl::Widget_Grid::ComputeRect(scene.get()), (GridRect{-1, -1, 1, 1}));  // no geometry yet
    for (const Case& c : cases) {
        BoxScene(c.x0, c.y0, 0.0, c.x1, c.y1, 1.0);
        EXPECT_EQ(tegl::Widget_Grid::ComputeRect(scene.get()), c.rect) << c.x0 << " " << c.y0;
    }
}

TEST_F(SceneReferenceView, GridRegistersForItsPassAndWidensTheExtraBounds)
{
    BoxScene(0.2, 0.3, 0.0, 3.6, 1.1, 1.0);
    tegl::Widget_Grid& grid = view->WidgetSet().grid;
    EXPECT_EQ(FlagsAfterRegister(grid), tegl::PassFlag(tegl::kPassGrid));
    EXPECT_EQ(view->registry.extraBounds.min[0], -1.0f);
    EXPECT_EQ(view->registry.extraBounds.max[0], 5.0f);
    EXPECT_EQ(view->registry.extraBounds.max[1], 3.0f);
    EXPECT_EQ(view->registry.extraBounds.max[2], 0.0f);
    page.viewCam = tegl::kCameraFloor;
    EXPECT_EQ(FlagsAfterRegister(grid), 0u);
    page.viewCam = tegl::kCameraPerspective;
    page.showGrid = false;
    EXPECT_EQ(FlagsAfterRegister(grid), 0u);
    page.showGrid = true;
    mode.showOverlays = false;
    EXPECT_EQ(FlagsAfterRegister(grid), 0u);
}

TEST_F(SceneReferenceView, PassesFollowTheCameraAndTheSwitches)
{
    struct Case {
        int16_t viewCam;
        uint32_t shadow, floor;
    };
    const Case cases[] = {
        {tegl::kCameraPerspective, tegl::PassFlag(tegl::kPassSolid), 0},
        {tegl::kCameraOrthographic, tegl::PassFlag(tegl::kPassSolid), 0},
        {tegl::kCameraTop, 0, 0},
        {tegl::kCameraFloor, 0, 0x80},
    };
    tegl::TVViewWidgets& set = view->WidgetSet();
    for (const Case& c : cases) {
        page.viewCam = c.viewCam;
        EXPECT_EQ(FlagsAfterRegister(set.sceneShadow), c.shadow) << c.viewCam;
        EXPECT_EQ(FlagsAfterRegister(set.floorBackground), c.floor) << c.viewCam;
    }
    page.viewCam = tegl::kCameraPerspective;
    EXPECT_EQ(FlagsAfterRegister(set.origin), tegl::PassFlag(tegl::kPassOverlay));
    EXPECT_EQ(set.origin.idCount, 0u);
    page.test_origoHighlightMode = 1;
    FlagsAfterRegister(set.origin);
    EXPECT_EQ(set.origin.idCount, 1u);
}

TEST_F(SceneReferenceView, ZoomColumnOnlyAtARaisedDebugLevelAndNearTheGizmo)
{
    tegl::Widget_Axis& axis = view->WidgetSet().axis;
    const float h = view->logicalHeight;
    auto columnListed = [&](float px, float py) {
        view->mouse.currentPosition[0] = px * view->uiScale;
        view->mouse.currentPosition[1] = py * view->uiScale;
        FlagsAfterRegister(axis);
        const auto& listed = view->registry.registered;
        return std::find(listed.begin(), listed.end(), &axis.zoomButton) != listed.end();
    };
    tegl::EditorViewSettings().debugLevel = 0;
    EXPECT_FALSE(columnListed(30.0f, h - 30.0f));
    EXPECT_EQ(axis.passFlags, tegl::PassFlag(tegl::kPassOverlay));
    tegl::EditorViewSettings().debugLevel = 1;
    EXPECT_TRUE(columnListed(30.0f, h - 30.0f));
    EXPECT_FLOAT_EQ(axis.zoomButton.opacity, 1.0f);
    EXPECT_EQ(axis.column.rect[0], 60.0f);
    EXPECT_EQ(axis.column.rect[1], h - 60.0f);
    // A layout places its children after they laid out their own, so each level of nesting
    // reaches its place a frame later: the zoom button in the next frame, the fit pair in the
    // one after. Then all sit inside the insets (4): the fit pair 2 right of the zoom button,
    // the pan button 6 below the row.
    EXPECT_TRUE(columnListed(30.0f, h - 30.0f));
    EXPECT_TRUE(columnListed(30.0f, h - 30.0f));
    EXPECT_EQ(axis.zoomButton.rect, (std::array<float, 4>{64, h - 56, 84, h - 36}));
    EXPECT_EQ(axis.fitSceneButton.rect, (std::array<float, 4>{86, h - 56, 96, h - 46}));
    EXPECT_EQ(axis.fitSelectedButton.rect, (std::array<float, 4>{86, h - 44, 96, h - 34}));
    EXPECT_EQ(axis.panButton.rect, (std::array<float, 4>{64, h - 28, 84, h - 8}));
    EXPECT_TRUE(columnListed(30.0f + 199.0f, h - 30.0f));
    EXPECT_NEAR(axis.panButton.opacity, 0.005f, 1e-5f);
    EXPECT_FALSE(columnListed(30.0f + 200.0f, h - 30.0f));
    page.showAxis = false;
    EXPECT_EQ(FlagsAfterRegister(axis), 0u);
}

TEST_F(SceneReferenceView, OriginMarkerIsAboutTwentyUnitsOnScreen)
{
    view->viewTransform = {};
    view->viewTransform.t = {0.0f, 0.0f, -10.0f};
    view->logical.pixelFactor = -0.01f;
    view->logical.halfWidth = 100.0f;
    view->logical.halfHeight = 100.0f;
    const float length = tegl::OriginMarkerLength(*view);
    EXPECT_FLOAT_EQ(length, 2.0f);
    // (L, 0, 0) at depth 10 lies L / (10 * 0.01) = 20 units right of the origin's point.
    EXPECT_NEAR(length / (10.0f * 0.01f), 20.0f, 1e-4f);
}

// The floor background's fill and border in the floor camera: the host pens' colours, black
// for a pen the host cannot read, nothing when both pens are 0.
TEST_F(SceneReferenceView, FloorBackgroundFillsAndBordersTheFootprintInTheHostPens)
{
    host::StandInHost::Get().Install();
    API_AttributeRecord pen;
    pen.header.typeID = API_PenID;
    pen.header.index = 5;
    pen.penColor = {1.0, 0.0, 0.0};
    host::HostProject::Get().attributes.push_back(pen);
    BoxScene(-0.5, -0.5, 0.0, 0.5, 0.5, 0.5);
    auto* object = new te3d::LibraryObject;
    scene->AddComponent(object);
    page.viewCam = tegl::kCameraFloor;
    auto countOf = [&](float r, float g, float b) {
        te3d::GpuBlock& block = view->list3D.vertices;
        block.EnsureMapped();
        const std::vector<tegl::Overlay3DVertex> vertices = tsltest::Written<tegl::Overlay3DVertex>(block);
        block.Unmap();
        const uint32_t packed = tegl::PackOverlayColor(r, g, b, 1.0f);
        uint32_t count = 0;
        for (const tegl::Overlay3DVertex& v : vertices) count += v.color == packed ? 1 : 0;
        return count;
    };
    struct Case {
        int16_t fill, border;
        uint32_t red, black;
    };
    // The fill's four corners; the border's four lines, one wide, with their middle row solid.
    const Case cases[] = {{5, 0, 4, 0}, {0, 5, 8, 0}, {5, 9, 4, 8}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        object->floorBackgroundFill = c.fill;
        object->floorBorderPen = c.border;
        Capture();
        EXPECT_GE(countOf(1, 0, 0), c.red) << c.fill << " " << c.border;
        EXPECT_GE(countOf(0, 0, 0), c.black) << c.fill << " " << c.border;
        if (c.red == 0) {
            EXPECT_EQ(countOf(1, 0, 0), 0u);
        }
    }
    host::HostProject::Get().Clear();
    host::StandInHost::Get().Reset();
    host::StandInHost::Get().Uninstall();
}

}  // namespace
