// Icons drawn for real: a view paints a shipped icon and a small test icon through the
// device's overlay pipelines on llvmpipe, and the frame is judged region by region.
#include <gtest/gtest.h>

#include <string>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/PainterFixture.h"
#include "tests/vulkan/PaintingView.h"
#include "view/SvgIcon.h"
#include "vulkan/ViewFramePicture.h"

namespace {

constexpr uint32_t kWidth = 200, kHeight = 80;

void PaintIcons(tegl::TVulkan& p)
{
    // Corner marks 1.5 units wide and a square of #1a80ff at 0.8 from 5 to 11, at scale 4.
    EXPECT_EQ(SvgIcon::LoadFile(p, std::string(TSL_ICON_DIR) + "/zoom_all.svg", {10, 10}, 4, 1),
              SvgIcon::Status::Drawn);
    EXPECT_EQ(SvgIcon::Draw(p,
                            "<svg><circle cx=\"10\" cy=\"10\" r=\"8\" fill=\"#ff0000\"/>"
                            "<path d=\"M20,2L36,2L36,18Z\" fill=\"#00ff00\"/></svg>",
                            {100, 10}, 2, 1),
              SvgIcon::Status::Drawn);
}

using SvgIconPixels = tsltest::DeviceTest;

TEST_F(SvgIconPixels, IconsShowWhereTheirShapesWereDrawn)
{
    tsltest::PaintingView view(*vulkan, PaintIcons);
    tsltest::LookDownZ(view, kWidth, kHeight, -0.01f);
    const t3d::Image picture = tgl::CaptureViewFrame(view);
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
    const tsltest::Frame frame{picture.width, picture.height, picture.pixels};

    const tsltest::Rgba white{255, 255, 255, tsltest::kAny}, black{0, 0, 0, tsltest::kAny};
    tsltest::Rgba square = tsltest::Blended(tsltest::Expected(26 / 255.0f, 128 / 255.0f, 1, 0.8f), white);
    square.a = tsltest::kAny;
    tsltest::ExpectRegions(
        frame,
        {
            {32, 32, 52, 52, square},                        // the square, 30 to 54
            {42, 18, 46, 26, white},                         // above it, between the marks
            {12, 16, 16, 28, black},                         // the top-left mark's upright
            {16, 12, 28, 16, black},                         // and its bar
            {68, 56, 72, 68, black},                         // the bottom-right mark
            {58, 58, 64, 64, white},                         // inside that corner
            {112, 22, 128, 38, {255, 0, 0, tsltest::kAny}},  // the circle round (120, 30)
            {104, 46, 108, 50, white},                       // outside its rim
            {160, 16, 170, 24, {0, 255, 0, tsltest::kAny}},  // the triangle's corner at the top right
            {142, 36, 150, 44, white},                       // below its slanted side
        },
        "svg_icons");
}

}  // namespace
