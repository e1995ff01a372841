// The camera symbol and the cursor widget: the symbol's size from its depth, the cameras it
// leaves out, its colours; the paint circle, the material drag hint and the picking marker.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/ArcPoints.h"
#include "foundation/Rectangle.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Base.h"
#include "t3d/Camera.h"
#include "t3d/Transform.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/view/OverlayWidgetFixture.h"
#include "view/CameraWidgets.h"
#include "view/OverlayDrawing.h"

namespace {

// The tests add a widget to the view's registry, look at the pass flags it got, then draw it and
// compare the overlay vertices with a reference drawing or with expected colours and positions.
// Adding comes first, because it settles whether and in which pass the widget takes part; hover
// answers are written between adding and drawing. The fixtures share the view and painter of their
// base, and the editor view settings are reached through a global accessor, so a pointer stored
// there or in the view must be cleared before its target dies.
constexpr float kFov = std::numbers::pi_v<float> / 4.0f;

class CameraWidgets : public tsltest::OverlayWidgetTest {
protected:
    void SetUp() override
    {
        tsltest::OverlayWidgetTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for again before the view is used.
        if (IsSkipped() || HasFatalFailure()) return;
        tsltest::RegisterSceneClasses();
        scene = std::make_unique<te3d::Scene>();
        // The eye at the origin looking down -z; 600 pixels high at UI scale 1.
        view->ownCamera.fieldOfView = kFov;
        view->camera = &view->ownCamera;
        // Half the height, 300 pixels, covers half the field of view, so one pixel at distance 1
        // measures tan(22.5 degrees) / 300, about 0.00138; it is passed with a negative sign.
        tsltest::LookDownZ(*view, 800, 600, std::tan(-kFov / 2) / 300.0f);
    }
    void TearDown() override
    {
        // The scene was made after the base's set-up and is released before the base is torn down,
        // in reverse order. After a skipped set-up the pointer is null and the reset does nothing.
        scene.reset();
        tsltest::OverlayWidgetTest::TearDown();
    }
    // Each call adds one more camera and leaves the earlier ones in the scene. In the loops below
    // only the newest gets a widget, so the others do not affect what is checked.
    t3d::Camera* AddCamera(double x, double y, double z)
    {
        auto* camera = new t3d::Camera;
        scene->AddComponent(camera);
        Place(*camera, x, y, z);
        return camera;
    }
    static void Place(t3d::Locator& locator, double x, double y, double z)
    {
        // The position sits in a Transform component, not in the locator itself. The kind is
        // checked before the cast, each Transform found is set, and a locator without one is left
        // unchanged.
        for (size_t i = 0; i < locator.ComponentCount(); ++i)
            if (t3d::Item::IsKind(t3d::Transform::StaticClassInfo(), locator.Component(i)))
                static_cast<t3d::Transform*>(locator.Component(i))->position = {x, y, z};
    }
    // Bounds that nothing has widened have their minimum above their maximum. Only the x axis is
    // looked at, and the negated comparison also counts a NaN as empty.
    bool ExtraBoundsEmpty() const { return !(view->registry.extraBounds.min[0] <= view->registry.extraBounds.max[0]); }

    std::unique_ptr<te3d::Scene> scene;
};

TEST_F(CameraWidgets, ACameraTwiceAsFarGetsASymbolTwiceAsLargeAndWidensTheDepthRange)
{
    // At depth 10 one pixel is 10 * 0.4142 / 300, about 0.0138 units.
    const float unitAtDepth10 = 10.0f * std::tan(kFov / 2) / 300.0f;
    EXPECT_NEAR(tegl::Widget_Camera::ScreenScale(*view, {0, 0, -10}), unitAtDepth10, 1e-6f);
    tegl::Widget_Camera near(AddCamera(0, 0, -10)), far(AddCamera(1, 0, -20));
    view->registry.Add(near);
    EXPECT_EQ(near.passFlags, tegl::PassFlag(tegl::kPassGuides3D));
    EXPECT_EQ(near.idCount, 0u);
    // The box reaches ten pixels' worth from its centre, about 0.138 units here, and by the same
    // amount towards negative z.
    EXPECT_NEAR(near.symbolBox.maxX, 10.0f * unitAtDepth10, 1e-5f);
    EXPECT_FLOAT_EQ(near.symbolBox.minZ, -near.symbolBox.maxX);
    // This is a reference, so the checks after the second Add read the merged bounds and not a
    // copy from the first.
    const tegl::ExtraBounds& extra = view->registry.extraBounds;
    EXPECT_NEAR(extra.min[2], -10.0f - near.symbolBox.maxX, 1e-5f);
    EXPECT_NEAR(extra.max[2], -10.0f + near.symbolBox.maxX, 1e-5f);
    view->registry.Add(far);
    EXPECT_NEAR(far.symbolBox.maxX, 2.0f * near.symbolBox.maxX, 1e-5f);
    // The far symbol's half size is about 0.276, so the merged range now starts near -20.276 in z
    // and ends near 1.276 in x.
    EXPECT_NEAR(extra.min[2], -20.0f - far.symbolBox.maxX, 1e-5f) << "merged";
    EXPECT_NEAR(extra.max[0], 1.0f + far.symbolBox.maxX, 1e-5f);
}

TEST_F(CameraWidgets, HiddenOffScreenOrOverlayFreeCamerasAreNotDrawnAndWidenNothing)
{
    struct Case {
        const char* what;
        std::function<t3d::Camera*()> make;
    };
    // The view keeps only a pointer to this mode, so it must outlive the loop, and each round sets
    // the pointer back to null.
    tegl::ViewDisplayMode noOverlays;
    noOverlays.showOverlays = false;
    // At depth 10 the 800 pixel wide view reaches about 400 * 0.0138 = 5.5 units to either side,
    // so x = 1000 is far outside. The eye looks down -z, so a camera at z = 10 is behind it.
    const Case cases[] = {
        {"hidden",
         [&] {
             t3d::Camera* camera = AddCamera(0, 0, -10);
             camera->GetBase()->isVisible = false;
             return camera;
         }},
        {"below a hidden parent",
         [&] {
             auto* parent = new t3d::Locator;
             scene->AddComponent(parent);
             parent->GetBase()->isVisible = false;
             // The camera itself stays visible; only the link to the hidden parent can keep it
             // from being drawn, which is why the link is confirmed first.
             t3d::Camera* camera = AddCamera(0, 0, -10);
             EXPECT_TRUE(t3d::ItemX::LinkSlots(parent, "parent", camera, "children"));
             EXPECT_EQ(camera->FindLinkedLocator("parent"), parent);
             return camera;
         }},
        {"off screen to the right", [&] { return AddCamera(1000, 0, -10); }},
        {"behind the eye and aside", [&] { return AddCamera(0, 500, 10); }},
        {"overlays off",
         [&] {
             view->frameDisplayMode = &noOverlays;
             return AddCamera(0, 0, -10);
         }},
    };
    for (const Case& c : cases) {
        // The frame begins before the camera is made, so the case without overlays changes the
        // display mode inside the running frame.
        StartFrame(false);
        tegl::Widget_Camera widget(c.make());
        view->registry.Add(widget);
        EXPECT_EQ(widget.passFlags, 0u) << c.what;
        EXPECT_TRUE(ExtraBoundsEmpty()) << c.what;
        view->frameDisplayMode = nullptr;
    }
}

TEST_F(CameraWidgets, TheSymbolIsDrawnInTheWireOrSelectionColourWithItsThreeAxesInFullColour)
{
    tegl::EditorViewSettings().colorOfWire[1] = 0.25f;
    for (const bool selected : {false, true}) {
        t3d::Camera* camera = AddCamera(0, 0, -10);
        camera->GetBase()->selected = selected;
        tegl::Widget_Camera widget(camera);
        StartFrame(false);
        view->registry.Add(widget);
        // The painter is shared by the widgets, so the state and the 3D transform are recorded
        // before the draw and must be the same after it.
        const tsltest::PainterState before = tsltest::StateOf(*vulkan);
        const tvect::Transformf transform3D = vulkan->transform3D;
        DrawPass(widget, tegl::kPassGuides3D);
        EXPECT_EQ(tsltest::StateOf(*vulkan), before);
        EXPECT_EQ(vulkan->transform3D, transform3D);
        EXPECT_FALSE(vulkan->antialias);
        const std::vector<tegl::Overlay3DVertex> drawn = Vertices3D();
        ASSERT_FALSE(drawn.empty());
        const float* rgb =
            selected ? tegl::EditorViewSettings().colorOfSelection : tegl::EditorViewSettings().colorOfWire;
        // The edge colour is packed with its alpha, 0.5 when selected and 0.3 otherwise, and
        // serves below to tell edge vertices from axis vertices.
        const uint32_t edges = tsltest::Packed(rgb[0], rgb[1], rgb[2], selected ? 0.5f : 0.3f);
        size_t edgeVertices = 0, axisVertices[3] = {};
        // The extremes start the wrong way round, so the first edge vertex replaces both.
        float right = -1e9f, left = 1e9f;
        for (const tegl::Overlay3DVertex& v : drawn) {
            if (v.color == edges) {
                ++edgeVertices;
                right = std::max(right, v.x);
                left = std::min(left, v.x);
            }
            // The comparisons turn into 0 or 1, giving opaque red for x, green for y and blue for
            // z.
            for (int axis = 0; axis < 3; ++axis)
                if (v.color == tsltest::Packed(axis == 0, axis == 1, axis == 2, 1)) ++axisVertices[axis];
        }
        EXPECT_GT(edgeVertices, 0u) << selected;
        for (int axis = 0; axis < 3; ++axis) EXPECT_GT(axisVertices[axis], 0u) << axis;
        // Body and lens: from -15 to 37.5 overlay units around the camera's centre at (400, 300),
        // give or take the lines' width and the perspective of their depth.
        EXPECT_NEAR(left, 400.0f - 15.0f, 2.5f);
        EXPECT_NEAR(right, 400.0f + 37.5f, 2.5f);
    }
}

using CursorWidget = tsltest::OverlayWidgetTest;

TEST_F(CursorWidget, ThePaintCircleNeedsThePaintModeAndTheWindowsFocusAndOverlays)
{
    tegl::Widget_Cursor& cursor = view->WidgetSet().cursor;
    tegl::EditorViewSettings().paintMode = 1;
    // Set to true beforehand so that the false seen after Add is the widget's own doing. The
    // overlay pass stays on, because losing the paint circle does not take the cursor out of it.
    cursor.paintCursor = true;
    view->registry.Add(cursor);
    EXPECT_FALSE(cursor.paintCursor) << "the page has no window with the focus";
    EXPECT_EQ(cursor.passFlags, tegl::PassFlag(tegl::kPassOverlay));
    EXPECT_EQ(cursor.idCount, 0u);
    tegl::ViewDisplayMode noOverlays;
    noOverlays.showOverlays = false;
    view->frameDisplayMode = &noOverlays;
    view->registry.Add(cursor);
    EXPECT_EQ(cursor.passFlags, 0u);
    view->frameDisplayMode = nullptr;
}

// One paint action with its expected circle colour and sign. 1 gives a green plus and 0 a magenta
// minus; -1 and 7 both end in the white plus/minus, so values other than those two share one
// fallback here.
struct PaintCase {
    int32_t paintAction;
    tvect::V3f colour;
    const char* sign;
};

TEST_F(CursorWidget, ThePaintCircleIsNinePixelsWideInTheColourAndSignOfThePaintAction)
{
    const PaintCase cases[] = {
        {-1, {1, 1, 1}, "+/-"},
        {1, {0, 1, 0}, "+"},
        {0, {1, 0, 1}, "-"},
        {7, {1, 1, 1}, "+/-"},
    };
    tegl::Widget_Cursor& cursor = view->WidgetSet().cursor;
    // At scale 2 the mouse pixels (200, 100) become the overlay point (100, 50), which is p below.
    view->uiScale = 2.0f;
    view->mouse.currentPosition[0] = 200;
    view->mouse.currentPosition[1] = 100;
    const tvect::V2f p{100, 50};
    for (const PaintCase& c : cases) {
        tegl::EditorViewSettings().paintAction = c.paintAction;
        view->registry.Add(cursor);
        // This must come after Add, which clears the flag for a page whose window has no focus;
        // set earlier, no circle would be drawn.
        cursor.paintCursor = true;
        const tsltest::PainterState before = tsltest::StateOf(*vulkan);
        const std::vector<tegl::Overlay2DVertex> drawn = DrawPass(cursor);
        EXPECT_EQ(tsltest::StateOf(*vulkan), before);
        const tvect::V4<float> stroke{c.colour.x, c.colour.y, c.colour.z, 0.5f};
        // The radius of 4.5 makes the nine units of width. Fill and outline share the colour and
        // differ in alpha, 0.3 against 0.5; the sign starts 3.5 units to the side of p in x and y.
        EXPECT_TRUE(Contains(drawn, Circle(1.5f, p, 4.5f, {c.colour.x, c.colour.y, c.colour.z, 0.3f}, &stroke)))
            << c.paintAction;
        EXPECT_TRUE(Contains(drawn, GlyphsOf(c.sign, {103.5f, 46.5f}, 0, vulkan->textColor))) << c.sign;
    }
}

// Puts the view into a drag of one material named Brick from the item list, with the pointer at
// (300, 200). The settings point at the fixture's own drag member, so a test can change its kind
// and the next draw sees it.
class DragHint : public tsltest::OverlayWidgetTest {
protected:
    void SetUp() override
    {
        tsltest::OverlayWidgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tsltest::RegisterSceneClasses();
        dragged = std::make_unique<te3d::Material>();
        dragged->GetBase()->name = "Brick";
        other = std::make_unique<te3d::Material>();
        drag.kind = tegl::kDragFromItemList;
        drag.items = {dragged.get()};
        tegl::EditorViewSettings().dragged = &drag;
        view->mouseState = tegl::kMouseDragOver;
        view->registry.cursorPos[0] = 300;
        view->registry.cursorPos[1] = 200;
    }
    void TearDown() override
    {
        // The settings outlive the fixture, so the pointer to its member is dropped before the
        // member is destroyed.
        tegl::EditorViewSettings().dragged = nullptr;
        tsltest::OverlayWidgetTest::TearDown();
    }
    // The frame's hover answer: the material under the pointer.
    std::vector<tegl::Overlay2DVertex> DrawOver(te3d::Material* hovered)
    {
        tegl::Widget_Cursor& cursor = view->WidgetSet().cursor;
        view->registry.Add(cursor);
        view->registry.hoveredValid = view->registry.hoveredPolygonValid = true;
        view->registry.hoveredMaterial = hovered;
        view->registry.hoveredMaterialValid = true;
        return DrawPass(cursor);
    }
    std::unique_ptr<te3d::Material> dragged, other;
    tegl::DraggedItems drag;
};

TEST_F(DragHint, TheNameAndSameMaterialOverAPolygonThatHasItAlready)
{
    // The hovered material is the very object being dragged, and that identity selects the
    // red-shadowed text instead of the offer to apply. Each text is drawn twice, the coloured
    // shadow shifted by half a unit.
    const std::vector<tegl::Overlay2DVertex> drawn = DrawOver(dragged.get());
    EXPECT_TRUE(Contains(drawn, GlyphsOf("Brick", {300, 200}, 0, {1, 1, 1, 0.3f})));
    EXPECT_TRUE(Contains(drawn, GlyphsOf("Brick", {300.5f, 200.5f}, 0, {0, 0, 0, 0.3f})));
    EXPECT_TRUE(Contains(drawn, GlyphsOf("Same material", {320, 220}, 0, {1, 1, 1, 0.3f})));
    EXPECT_TRUE(Contains(drawn, GlyphsOf("Same material", {320.5f, 220.5f}, 0, {1, 0, 0, 0.3f})));
    EXPECT_FALSE(Contains(drawn, GlyphsOf("Apply material", {320, 220}, 0, {0, 1, 0, 1})));
}

TEST_F(DragHint, TheNameAndApplyMaterialOnABlueBoxOverAnotherMaterial)
{
    const std::vector<tegl::Overlay2DVertex> drawn = DrawOver(other.get());
    const float w = tegl::GlyphRunWidth(*vulkan->currentAtlas, "Apply material", 0), f = vulkan->normalTextSize;
    const std::vector<tegl::Overlay2DVertex> box = Drawn(1.0f, [&](tegl::TVulkan& painter) {
        painter.antialias = false;
        painter.fillColor = {0.16f, 0.5f, 1.0f, 0.6f};
        // The box leaves 3 units around the text placed at (320, 220): it runs from 317 to 323 + w
        // across and from 217 - f to 223 down.
        painter.DrawPolyline(tgeom::BuildRectangle({317, 217 - f}, {w + 6, f + 6}), true, false, true, 0);
    });
    EXPECT_TRUE(Contains(drawn, box));
    EXPECT_TRUE(Contains(drawn, GlyphsOf("Apply material", {320, 220}, 0, {0, 1, 0, 1})));
    EXPECT_TRUE(Contains(drawn, GlyphsOf("Brick", {300, 200}, 0, {1, 1, 1, 0.3f})));
}

TEST_F(DragHint, OnlyTheNameOverTheBackgroundOrWithoutADragFromTheItemList)
{
    const std::vector<tegl::Overlay2DVertex> name = GlyphsOf("Brick", {300, 200}, 0, {1, 1, 1, 0.3f});
    const std::vector<tegl::Overlay2DVertex> shadow = GlyphsOf("Brick", {300.5f, 200.5f}, 0, {0, 0, 0, 0.3f});
    std::vector<tegl::Overlay2DVertex> both = name;
    both.insert(both.end(), shadow.begin(), shadow.end());
    // Same compares the whole drawing, so a null material must give the name followed by its
    // shadow and nothing more.
    EXPECT_TRUE(Same(DrawOver(nullptr), both));
    drag.kind = 1;
    EXPECT_TRUE(DrawOver(other.get()).empty());
    // The kind is put back first, so the empty drawing that follows can only come from the mouse
    // state.
    drag.kind = tegl::kDragFromItemList;
    view->mouseState = 0;
    EXPECT_TRUE(DrawOver(other.get()).empty());
}

TEST_F(CursorWidget, ThePickingMarkerIsACircleAndAPentagonWhereTheIdWasFound)
{
    page.showDebugInfo = true;
    tegl::Widget_Cursor& cursor = view->WidgetSet().cursor;
    view->registry.cursorPos[0] = 100;
    view->registry.cursorPos[1] = 80;
    view->registry.hitPos[0] = 104;
    view->registry.hitPos[1] = 83;
    // The circle of radius 12 marks the cursor position; the pentagon of radius 8 below marks the
    // hit position, four units right and three further along y.
    const std::vector<tegl::Overlay2DVertex> circle = Drawn(vulkan->lineWidth, [](tegl::TVulkan& painter) {
        painter.antialias = false;
        painter.DrawCircle(true, false, {100, 80}, 12);
    });
    const std::vector<tegl::Overlay2DVertex> pentagon = Drawn(vulkan->lineWidth, [](tegl::TVulkan& painter) {
        painter.antialias = false;
        painter.DrawPolyline(tgeom::BuildCircle({104, 83}, 8, 5, 0), true, true, false, 0);
    });
    std::vector<tegl::Overlay2DVertex> both = circle;
    both.insert(both.end(), pentagon.begin(), pentagon.end());
    // Both 0 and kNoReading stand for no id found. The hit position is the same in all three
    // rounds, so only the id decides whether the pentagon joins the circle.
    for (const uint32_t hoverId : {0u, tegl::kNoReading, 9u}) {
        view->registry.Add(cursor);
        view->registry.hoverId = hoverId;
        EXPECT_TRUE(Same(DrawPass(cursor), hoverId == 9u ? both : circle)) << hoverId;
    }
}

}  // namespace
