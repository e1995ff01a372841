// A view's frame as a picture: drawn off-screen at the view's size and written as PNG,
// with the picking state and read rectangle the view had before.
#include <gtest/gtest.h>

#include "platform/gx/GxPixelMap.h"
#include "tests/common/TempFolder.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/TVView.h"
#include "vulkan/ViewFramePicture.h"

namespace {

// Captures a view whose only output is its background, so the expected pixels follow from the
// constructor: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153. One test reads the captured image
// directly; the other saves it, reads the PNG back and then makes the same view draw nothing.
class BackgroundView : public tgl::TVView {
public:
    explicit BackgroundView(tgl::TVulkan* owner) : TVView(owner)
    {
        background[0] = 0.2f;
        background[1] = 0.4f;
        background[2] = 0.6f;
    }
    // Returning false tells the caller there is no frame; a null table counts as that too.
    bool BeginFrame(tegl::PipelineTable* table) override { return table != nullptr && drawing; }
    bool drawing = true;
};

using ViewFramePicture = tsltest::DeviceTest;

TEST_F(ViewFramePicture, IsTheViewsOpaqueFrameAtItsSize)
{
    BackgroundView view(vulkan);
    view.Resize(48, 32);
    // Values unlike the 48 by 32 frame, so a rectangle left over from the capture would show.
    view.readRect[0] = 5, view.readRect[1] = 6, view.readRect[2] = 7, view.readRect[3] = 8;
    view.picking = 0;
    const t3d::Image frame = tgl::CaptureViewFrame(view);
    ASSERT_EQ(frame.width, 48u);
    ASSERT_EQ(frame.height, 32u);
    ASSERT_EQ(frame.channels, 4);
    for (size_t i = 0; i < frame.pixels.size(); i += 4) {
        ASSERT_NEAR(frame.pixels[i], 51, 1) << "pixel " << i / 4;
        ASSERT_NEAR(frame.pixels[i + 1], 102, 1);
        ASSERT_NEAR(frame.pixels[i + 2], 153, 1);
        ASSERT_EQ(frame.pixels[i + 3], 255);
    }
    EXPECT_EQ(view.readRect[0], 5.0f);  // the picking rectangle is the view's own again
    EXPECT_EQ(view.readRect[3], 8.0f);
}

TEST_F(ViewFramePicture, IsWrittenAsPngAndIsNothingWhenTheViewDrawsNothing)
{
    tsltest::TempFolder folder;
    BackgroundView view(vulkan);
    view.Resize(20, 10);
    ASSERT_TRUE(tgl::SaveViewFrame(view, folder.Path("frame.png")));
    const GX::Image written{IO::Location(GS::UniString::FromUtf8(folder.Path("frame.png")))};
    GSPixMapHandle pixels = written.ToGSPixMapHandle();  // alpha, red, green, blue
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(GXGetGSPixMapWidth(pixels), 20);
    EXPECT_EQ(GXGetGSPixMapHeight(pixels), 10);
    // Row 5, column 10 of the 20 by 10 picture. Rows are stepped by their stored byte length,
    // which may exceed 20 * 4.
    const uint8_t* middle = GXGetGSPixMapBaseAddr(pixels) + 5 * GXGetGSPixMapRowBytes(pixels) + 10 * 4;
    EXPECT_EQ(middle[0], 255);
    EXPECT_NEAR(middle[1], 51, 1);
    EXPECT_NEAR(middle[3], 153, 1);
    GXDeleteGSPixMap(pixels);

    view.drawing = false;
    EXPECT_TRUE(tgl::CaptureViewFrame(view).pixels.empty());
    EXPECT_FALSE(tgl::SaveViewFrame(view, folder.Path("none.png")));
    view.drawing = true;
    // The view is willing to draw again, so only the empty size makes this capture come back
    // empty.
    view.Resize(0, 0);
    EXPECT_TRUE(tgl::CaptureViewFrame(view).pixels.empty());
}

}  // namespace
