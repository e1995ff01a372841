// A frame of the 3D view page's view on the device with the validation layer on: the box of
// the active scene seen through the perspective preset, fitted as the page fits it, over the
// page's custom background. The frame is written as a PNG beside the test's other pictures.
#include <gtest/gtest.h>

#include "tests/shell/Page3dViewFixture.h"
#include "tests/vulkan/OffscreenTarget.h"
#include "vulkan/ViewFramePicture.h"

namespace {

using tsltest::Page3dViewTest;

TEST_F(Page3dViewTest, TheViewShowsTheSceneThroughThePresetOverTheCustomBackground)
{
    plugin::Globals::Instance().InstallViewSettings();
    page->variables.viewCam = tegl::kCameraPerspective;
    page->variables.useCustomColorBackground = 1;
    page->variables.customColorBackground[0] = 0.0f;
    page->variables.customColorBackground[1] = 0.0f;
    page->variables.customColorBackground[2] = 1.0f;
    page->ApplyCamera();
    tegl::TVView& view = Window().view3D;
    ASSERT_EQ(view.camera, &page->presets[tegl::kCameraPerspective]);

    const t3d::Image picture = tgl::CaptureViewFrame(view);
    ASSERT_EQ(picture.width, 200u);
    ASSERT_EQ(picture.height, 150u);
    const tsltest::Frame frame{picture.width, picture.height, picture.pixels};
    const tsltest::Rgba blue = tsltest::Expected(0.0f, 0.0f, 1.0f, 1.0f);
    tsltest::ExpectRegions(frame, {{0, 0, 8, 8, blue}, {192, 142, 200, 150, blue}}, "page_view");
    // The fitted box fills the middle of the view.
    EXPECT_FALSE(tsltest::RegionIs(frame, 95, 70, 105, 80, blue, 40)) << "the box is in the middle";
    EXPECT_FALSE(tsltest::RegionIs(frame, 60, 60, 61, 61, blue, 40)) << "and spreads around it";
    tsltest::SaveViewFrame(view, "page_view");
    EXPECT_EQ(tsltest::ValidationMessages(warningsBefore, errorsBefore), "");
}

}  // namespace
