// The view base's size and scale.
#include <gtest/gtest.h>

#include "vulkan/TVView.h"

namespace {

TEST(ViewBase, ResizeKeepsTheLogicalSizeAndResetsTheReadRectangle)
{
    tgl::TVView view(nullptr);
    // Set before Resize, which divides the size by it: 640 by 480 at scale 2 gives 320 by 240.
    view.uiScale = 2.0f;
    // A leftover value that Resize must overwrite.
    view.readRect[0] = 5;
    view.Resize(640, 480);
    EXPECT_EQ(view.width, 640.0f);
    EXPECT_EQ(view.height, 480.0f);
    EXPECT_EQ(view.logicalWidth, 320.0f);
    EXPECT_EQ(view.logicalHeight, 240.0f);
    const float expected[4] = {0, 0, 640, 480};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view.readRect[i], expected[i]) << i;
}

TEST(ViewBase, ScaleIsTheViewsFactorWithoutAWindow)
{
    tgl::TVView view(nullptr);
    view.Resize(300, 150);
    view.scaleFactor = 1.5f;
    // Takes over the factor and recomputes the logical size without another Resize: 300 / 1.5 =
    // 200 and 150 / 1.5 = 100.
    view.OnScaleChanged();
    EXPECT_EQ(view.uiScale, 1.5f);
    EXPECT_EQ(view.logicalWidth, 200.0f);
    EXPECT_EQ(view.logicalHeight, 100.0f);
}

TEST(ViewBase, TheBaseTakesNoFrame)
{
    tgl::TVView view(nullptr);
    // False tells the caller that no frame was begun.
    EXPECT_FALSE(view.BeginFrame(nullptr));
    view.Draw();  // without a device there is nothing to drop
    EXPECT_EQ(view.descriptorPool, VK_NULL_HANDLE);
}

}  // namespace
