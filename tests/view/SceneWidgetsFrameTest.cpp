// A box scene drawn for real with its reference and status widgets on: the ground grid
// round the box, the axis gizmo in the bottom-left corner, the origin marker over the box's
// middle and the object name line in the top-left corner, judged in chosen regions of the
// picture (kept as a PNG on failure); the device's validation stays silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/view/MeshViewFixture.h"
#include "tests/vulkan/PainterFixture.h"
#include "view/SceneCommands.h"
#include "vulkan/OverlayBlock.h"

namespace {

using tsltest::Frame;
using tsltest::Rgba;

int Distance(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Any pixel of [x0, x1) x [y0, y1) for which the test holds.
template <typename Test>
bool AnyPixel(const Frame& frame, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, Test test)
{
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x)
            if (test(frame.At(x, y))) return true;
    return false;
}

class SceneWidgetsFrame : public tsltest::MeshView {};

TEST_F(SceneWidgetsFrame, GridAxisOriginAndNameLineShowRoundABox)
{
    mode.showOverlays = true;
    mode.solidVariant = 1;  // flat diffuse colours
    tegl::EditorViewSettings().debugLevel = 0;
    t3d::Locator* placement = AddLocator(*scene);
    te3d::Material* green = AddMaterial(0.0f, 0.8f, 0.0f);
    AddTwoPartCube(*placement, 0.25, green, green);
    scene->SetName("Box");
    scene->SetSelected(true);
    const Frame frame = Capture();
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    const Rgba background = tsltest::Expected(grey[0], grey[1], grey[2], tsltest::kAny);

    // The grid's square is (-2, -2)-(2, 2) round a box of half size 0.25, wider than the
    // view on the ground: beside the box and in the corners the background is tinted blue.
    const tvect::V2<float> ground = PixelOf(0.75, 0.1, 0.0);
    for (const Rgba p : {frame.At(static_cast<uint32_t>(ground.x), static_cast<uint32_t>(ground.y)), frame.At(390, 150),
                         frame.At(150, 310)}) {
        EXPECT_GT(p.b, p.r + 10) << "the grid over the background";
        EXPECT_LT(p.r, background.r);
    }

    // The gizmo at (30, H - 30) seen down -z: a red X axis to the right, a green Y axis up.
    EXPECT_TRUE(AnyPixel(frame, 36, 288, 44, 293, [](Rgba p) { return p.r > 150 && p.g < 100 && p.b < 100; }));
    EXPECT_TRUE(AnyPixel(frame, 28, 278, 33, 286, [](Rgba p) { return p.g > 150 && p.r < 100 && p.b < 100; }));
    EXPECT_FALSE(AnyPixel(frame, 10, 250, 60, 310, [](Rgba p) { return p.b > 150 && p.r < 100 && p.g < 100; }))
        << "the Z axis points at the eye and is not drawn";

    // The origin's tripod over the box's middle: its X arm a dark line over white on the
    // green face, 20 units long; the white under it, at half alpha, shows along its sides.
    EXPECT_TRUE(AnyPixel(frame, 203, 157, 216, 164, [](Rgba p) { return p.g < 120; }));
    EXPECT_TRUE(AnyPixel(frame, 203, 157, 216, 164, [](Rgba p) { return p.r > 40 && p.g > 210; }));
    EXPECT_FALSE(AnyPixel(frame, 224, 157, 230, 164, [](Rgba p) { return p.g < 120 || p.r > 100; }));

    // The mode line in the top-left corner, in the colour that stands out from the grey.
    EXPECT_TRUE(AnyPixel(frame, 6, 6, 70, 20, [&](Rgba p) { return Distance(p, background) > 200; }));
    EXPECT_FALSE(AnyPixel(frame, 150, 6, 300, 20, [&](Rgba p) { return Distance(p, background) > 200; }))
        << "nothing else on the name line's height but the name";

    if (HasFailure()) frame.Save("box_scene_widgets");
}

// The same box in a view wide enough for the toggle row: the row's five buttons at a raised
// debug level show at the top right beside the name line, over the grid, with the gizmo and
// the origin marker in their places.
TEST_F(SceneWidgetsFrame, TheToggleRowShowsWithTheGridAxisOriginAndNameLine)
{
    view->Resize(640, tsltest::kViewHeight);
    mode.showOverlays = true;
    mode.solidVariant = 1;
    tegl::EditorViewSettings().debugLevel = 1;
    AddTwoPartCube(*AddLocator(*scene), 0.25, AddMaterial(0.0f, 0.8f, 0.0f), nullptr);
    scene->SetName("Box");
    scene->SetSelected(true);
    const t3d::Image picture = tgl::CaptureViewFrame(*view);
    ASSERT_EQ(picture.width, 640u);
    const Frame frame{picture.width, picture.height, picture.pixels};
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    const Rgba background = tsltest::Expected(grey[0], grey[1], grey[2], tsltest::kAny);
    const auto differs = [&](Rgba p) { return Distance(p, background) > 20; };

    tegl::Widget_SmallButtons& row = view->WidgetSet().smallButtons;
    EXPECT_FLOAT_EQ(row.nodes.rect[0], 354.0f);
    for (const tegl::Widget_UIButton* button : row.Buttons()) {
        const auto x0 = static_cast<uint32_t>(button->rect[0]), y0 = static_cast<uint32_t>(button->rect[1]);
        const auto x1 = static_cast<uint32_t>(button->rect[2]), y1 = static_cast<uint32_t>(button->rect[3]);
        EXPECT_TRUE(AnyPixel(frame, x0 + 2, y0 + 2, x1 - 2, y1 - 2, [](Rgba p) { return p.r < 200; }))
            << button->label << ": its label";
    }
    EXPECT_TRUE(AnyPixel(frame, 6, 6, 70, 20, [&](Rgba p) { return Distance(p, background) > 200; })) << "name line";
    EXPECT_TRUE(AnyPixel(frame, 36, 288, 44, 293, [](Rgba p) { return p.r > 150 && p.g < 100 && p.b < 100; }))
        << "the gizmo's X axis";
    EXPECT_TRUE(AnyPixel(frame, 560, 150, 640, 310, [](Rgba p) { return p.b > p.r + 10; })) << "the grid's tint";
    EXPECT_TRUE(AnyPixel(frame, 300, 140, 340, 180, differs)) << "the box and its origin marker";
    if (HasFailure()) frame.Save("box_scene_widgets_and_row");
}

// How many vertices of the frame's 2D list carry the colour: a line's solid rows, a glyph's
// quad or a shape's outline.
uint32_t UseOf(tegl::TVView& view, float r, float g, float b, float a)
{
    // The list is mapped only while a frame writes it.
    te3d::GpuBlock& block = view.list2D.vertices;
    block.EnsureMapped();
    const std::vector<tegl::Overlay2DVertex> vertices = tsltest::Written<tegl::Overlay2DVertex>(block);
    block.Unmap();
    const uint32_t packed = tegl::PackOverlayColor(r, g, b, a);
    uint32_t count = 0;
    for (const tegl::Overlay2DVertex& v : vertices) count += v.color == packed ? 1 : 0;
    return count;
}

TEST_F(SceneWidgetsFrame, TheListsHoldTheAxesLabelsAndTheNameLineInTheirColours)
{
    mode.showOverlays = true;
    tegl::EditorViewSettings().debugLevel = 0;
    t3d::Locator* placement = AddLocator(*scene);
    AddTwoPartCube(*placement, 0.25, nullptr, nullptr);
    scene->SetSelected(true);
    Capture();
    // An antialiased line has two solid rows of two vertices, a letter a quad.
    EXPECT_GE(UseOf(*view, 1, 0, 0, 1), 8u) << "the X axis and its label";
    EXPECT_GE(UseOf(*view, 0, 1, 0, 1), 8u) << "the Y axis and its label";
    EXPECT_EQ(UseOf(*view, 0, 0, 1, 1), 0u) << "the Z axis points at the eye";
    const tvect::V4<float> line = tegl::Widget_LibName::ContrastColour(view->background);
    EXPECT_GE(UseOf(*view, line.x, line.y, line.z, line.w), 4u * 12u) << "the mode line's twelve letters";
    // The origin's tripod: three white lines at half alpha under three dark ones.
    EXPECT_GE(UseOf(*view, 1, 1, 1, 0.5f), 12u);
    EXPECT_GE(UseOf(*view, 0.1f, 0.1f, 0.1f, 1), 12u);
}

TEST_F(SceneWidgetsFrame, WithoutASceneOnlyTheHintGreyOverWhiteAndTheOpenButton)
{
    ResetScene();
    vulkan->SetActiveScene(nullptr);
    mode.showOverlays = true;
    Capture();
    // "No Scene to display": 16 letters besides its blanks, once in white and once in grey.
    EXPECT_GE(UseOf(*view, 1, 1, 1, 1), 4u * 16u);
    EXPECT_GE(UseOf(*view, 0.5f, 0.5f, 0.5f, 1), 4u * 16u);
    EXPECT_EQ(UseOf(*view, 1, 0, 0, 1), 0u) << "no axis without a scene";
    const tegl::Widget_UIButton& open = view->WidgetSet().scene.openButton;
    EXPECT_EQ(open.label, "Open 3D Model");
    EXPECT_NEAR(open.rect[0], 5.0f - 4.0f, 1.0f) << "measured at (5, 45) with a margin of 4";
    ASSERT_EQ(view->registry.widgets.size(), 2u);
    EXPECT_EQ(view->registry.widgets[1], &open);
}

// A scene behind the eye: the sign's disc of radius 40 in the middle of the view, its rim
// in the accent colour at 0.4, and the three lines of its text.
TEST_F(SceneWidgetsFrame, ASceneBehindTheEyeShowsTheDiscInTheMiddle)
{
    mode.showOverlays = true;
    t3d::Locator* placement = AddLocator(*scene);
    AddMesh(*placement, {nullptr}, [](t3d::MeshData& data) { data.AddBox({-0.5, -0.5, 9.0}, {0.5, 0.5, 10.0}, 0); });
    Capture();
    Capture();  // the second frame registers with the first one's clip planes
    ASSERT_EQ(view->WidgetSet().sceneNotVisible.state, tegl::Widget_SceneNotVisible::BehindCamera);
    te3d::GpuBlock& block = view->list2D.vertices;
    block.EnsureMapped();
    const std::vector<tegl::Overlay2DVertex> vertices = tsltest::Written<tegl::Overlay2DVertex>(block);
    block.Unmap();
    const uint32_t rim = tegl::PackOverlayColor(0.16f, 0.5f, 1.0f, 0.4f);
    uint32_t rimVertices = 0;
    for (const tegl::Overlay2DVertex& v : vertices) {
        if (v.color != rim) continue;
        ++rimVertices;
        const float r = std::hypot(v.x - tsltest::kViewWidth / 2.0f, v.y - tsltest::kViewHeight / 2.0f);
        EXPECT_NEAR(r, 40.0f, 1.5f) << v.x << " " << v.y;
    }
    EXPECT_GT(rimVertices, 16u);
    EXPECT_GE(UseOf(*view, 0, 0, 0, 0.4f), 4u * (5 + 8 + 6)) << "\"Scene\", \"behind the\", \"camera\"";
}

// The loader line below the mode line: "Loader: " and the name of the loader registered
// under the scene's loader GUID; left out for a GUID no loader has, and for none.
TEST_F(SceneWidgetsFrame, TheLoaderLineNamesTheRegisteredLoader)
{
    const tegl::SceneCommands before = tegl::InstalledSceneCommands();
    tegl::InstalledSceneCommands().loaderName = [](const tutil::Guid& guid) {
        return guid.bytes[0] == 7 ? std::string("Assimp") : std::string();
    };
    mode.showOverlays = true;
    scene->SetSelected(true);
    auto lineVertices = [&] {
        Capture();
        const tvect::V4<float> c = tegl::Widget_LibName::ContrastColour(view->background);
        return UseOf(*view, c.x, c.y, c.z, c.w);
    };
    const uint32_t none = lineVertices();
    scene->loaderGuid.bytes[0] = 9;
    EXPECT_EQ(lineVertices(), none) << "no loader has the GUID";
    scene->loaderGuid.bytes[0] = 7;
    EXPECT_GE(lineVertices(), none + 4u * 13u) << "\"Loader:\" and \"Assimp\"";
    tegl::InstalledSceneCommands() = before;
}

// At a raised debug level the frame also draws the meshes' ground shadow and, with the
// pointer near the gizmo, the zoom column; the device's validation stays silent (checked as
// the test ends) and the box is still seen in its colour.
TEST_F(SceneWidgetsFrame, ShadowAndZoomColumnAtARaisedDebugLevel)
{
    mode.showOverlays = true;
    mode.solidVariant = 1;
    tegl::EditorViewSettings().debugLevel = 1;
    t3d::Locator* placement = AddLocator(*scene);
    te3d::Material* green = AddMaterial(0.0f, 0.8f, 0.0f);
    AddTwoPartCube(*placement, 0.25, green, green);
    Place(*placement, 0.5, 0.0, 1.0);  // above the ground: the shadow lies at height 0
    view->pointerInside = 1;
    view->mouse.currentPosition[0] = 40.0f;
    view->mouse.currentPosition[1] = tsltest::kViewHeight - 40.0f;
    const Frame frame = Capture();
    const auto& listed = view->registry.registered;
    EXPECT_NE(std::find(listed.begin(), listed.end(), &view->WidgetSet().sceneShadow), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), &view->WidgetSet().axis.zoomButton), listed.end());
    EXPECT_NE(view->WidgetSet().sceneShadow.passFlags & tegl::PassFlag(tegl::kPassSolid), 0u);
    const tvect::V2<float> top = PixelOf(0.5, 0.0, 1.25);
    const Rgba face = frame.At(static_cast<uint32_t>(top.x), static_cast<uint32_t>(top.y));
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.r, 60);
    if (HasFailure()) frame.Save("shadow_and_zoom_column");
}

}  // namespace
