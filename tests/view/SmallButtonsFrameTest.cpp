// A box scene drawn by the production frame on the device with the small buttons row and a
// camera symbol over it: the buttons show where the row places them, only the debug button
// at debug level 0, and the camera's red axis shows next to where the camera projects.
#include <gtest/gtest.h>

#include <string>

#include "tests/view/MeshViewFixture.h"
#include "view/SmallButtons.h"

namespace {

// The mesh view with its overlays, the row among them; the name line, grid and axis gizmo
// stay off, so that the row and the camera are judged alone.
class SmallButtonsFrame : public tsltest::MeshView {
protected:
    void SetUp() override
    {
        tsltest::MeshView::SetUp();
        mode.showOverlays = true;
        page.showModelInfo = page.showGrid = page.showAxis = false;
    }
};

constexpr uint32_t kWidth = 640;

// A pixel inside the button's face, clear of its label and its rounded corners.
bool FaceShows(const tsltest::Frame& frame, const tegl::OverlayRect& rect)
{
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    const tsltest::Rgba background = tsltest::Expected(grey[0], grey[1], grey[2], 1.0f);
    tsltest::Rgba face = tsltest::Blended(tsltest::Expected(0.98f, 0.98f, 0.98f, 0.4f), background);
    face.a = tsltest::kAny;  // the frame's alpha is not the blend's
    return tsltest::PixelIs(frame, static_cast<uint32_t>(rect[0]) + 6, static_cast<uint32_t>(rect[1]) + 2, face, 3);
}

bool LabelShows(const tsltest::Frame& frame, const tegl::OverlayRect& rect)
{
    for (uint32_t y = static_cast<uint32_t>(rect[1]) + 2; y + 2 < static_cast<uint32_t>(rect[3]); ++y)
        for (uint32_t x = static_cast<uint32_t>(rect[0]) + 2; x + 2 < static_cast<uint32_t>(rect[2]); ++x)
            if (frame.At(x, y).r < 190) return true;
    return false;
}

TEST_F(SmallButtonsFrame, TheRowAndACameraSymbolShowOverTheBoxScene)
{
    view->Resize(kWidth, tsltest::kViewHeight);
    AddTwoPartCube(*AddLocator(*scene), 0.5, nullptr, nullptr);
    auto* camera = new t3d::Camera;
    scene->AddComponent(camera);
    Place(*camera, 0.8, 0.5, 0.0);
    tegl::EditorViewSettings().debugLevel = 1;
    page.showDebugInfo = true;  // the debug button's label at 0.8, the others at 0.3

    const t3d::Image picture = tgl::CaptureViewFrame(*view);
    ASSERT_EQ(picture.width, kWidth);
    const tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    tegl::Widget_SmallButtons& row = view->WidgetSet().smallButtons;
    EXPECT_FLOAT_EQ(row.nodes.rect[0], 354.0f);
    bool ok = true;
    for (tegl::Widget_UIButton* button : row.Buttons()) {
        EXPECT_TRUE(FaceShows(frame, button->rect)) << button->label;
        EXPECT_TRUE(LabelShows(frame, button->rect)) << button->label;
        ok = ok && FaceShows(frame, button->rect) && LabelShows(frame, button->rect);
    }
    const float* grey = tegl::EditorViewSettings().colorOf3DViewBackground;
    const tsltest::Rgba background = tsltest::Expected(grey[0], grey[1], grey[2], 1.0f);
    EXPECT_TRUE(tsltest::PixelIs(frame, 350, 12, background)) << "left of the row's inset";

    // The camera's centre projects at (320 + 0.8 / k, 160 - 0.5 / k), k the world size of one
    // pixel at depth 3; its red axis runs 10 pixels to the right of it.
    const float k = 3.0f * std::tan(std::numbers::pi_v<float> / 8.0f) / 160.0f;
    const uint32_t cx = static_cast<uint32_t>(320.0f + 0.8f / k), cy = static_cast<uint32_t>(160.0f - 0.5f / k);
    bool red = false;
    for (uint32_t y = cy - 2; y <= cy + 2; ++y)
        for (uint32_t x = cx + 2; x <= cx + 9; ++x) {
            const tsltest::Rgba pixel = frame.At(x, y);
            red = red || (pixel.r > 180 && pixel.g < 120 && pixel.b < 120);
        }
    EXPECT_TRUE(red) << "the camera's x axis near (" << cx << ", " << cy << ")";
    if (!ok || !red) frame.Save("small_buttons_camera");
}

TEST_F(SmallButtonsFrame, AtDebugLevelZeroOnlyTheDebugButtonShowsInItsPlace)
{
    view->Resize(kWidth, tsltest::kViewHeight);
    AddTwoPartCube(*AddLocator(*scene), 0.5, nullptr, nullptr);
    tegl::EditorViewSettings().debugLevel = 0;
    const t3d::Image picture = tgl::CaptureViewFrame(*view);
    ASSERT_EQ(picture.width, kWidth);
    const tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    tegl::Widget_SmallButtons& row = view->WidgetSet().smallButtons;
    EXPECT_TRUE(FaceShows(frame, row.debug.rect));
    EXPECT_TRUE(LabelShows(frame, row.debug.rect));
    for (tegl::Widget_UIButton* hidden : {&row.nodes, &row.selection, &row.pixelTest, &row.log})
        EXPECT_FALSE(LabelShows(frame, hidden->rect) || FaceShows(frame, hidden->rect)) << hidden->label;
    EXPECT_GT(row.debug.rect[0], row.pixelTest.rect[2]) << "after three empty places";
    if (!FaceShows(frame, row.debug.rect)) frame.Save("small_buttons_debug_only");
}

}  // namespace
