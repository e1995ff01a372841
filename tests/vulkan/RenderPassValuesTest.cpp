// The values a view's render pass is recorded with.
#include <gtest/gtest.h>

#include "vulkan/RenderPassValues.h"
#include "vulkan/TVView.h"

namespace {

// Checks how a background colour, the picking and depth switches, a size and an optional scissor
// become the render area, viewport, scissor and clear values of a pass. No device is needed, since
// the result is plain data. The three components are exact in binary, so the tests can compare
// floats for equality.
const float kBackground[3] = {0.25f, 0.5f, 0.75f};

TEST(RenderPassValues, ScissorRectangleBecomesOffsetAndExtent)
{
    // The rectangle is given by its edges: 110 − 10 = 100 wide and 70 − 20 = 50 high. The render
    // area keeps the full 640 and isn't cut down to the scissor.
    const tgl::ScissorRect rect{10, 20, 110, 70};
    const tgl::RenderPassValues values = tgl::MakeRenderPassValues(kBackground, false, true, 640.0f, 480.0f, &rect);
    EXPECT_EQ(values.scissor.offset.x, 10);
    EXPECT_EQ(values.scissor.offset.y, 20);
    EXPECT_EQ(values.scissor.extent.width, 100u);
    EXPECT_EQ(values.scissor.extent.height, 50u);
    EXPECT_EQ(values.renderArea.extent.width, 640u);
}

TEST(RenderPassValues, AreaAndScissorAreWholePixelsAndTheViewportExact)
{
    // 640.7 becomes 640, where rounding would give 641. Without a rectangle the scissor covers the
    // whole area.
    const tgl::RenderPassValues values = tgl::MakeRenderPassValues(kBackground, false, false, 640.7f, 480.2f, nullptr);
    EXPECT_EQ(values.renderArea.offset.x, 0);
    EXPECT_EQ(values.renderArea.offset.y, 0);
    EXPECT_EQ(values.renderArea.extent.width, 640u);
    EXPECT_EQ(values.renderArea.extent.height, 480u);
    EXPECT_EQ(values.scissor.offset.x, 0);
    EXPECT_EQ(values.scissor.extent.width, 640u);
    EXPECT_EQ(values.scissor.extent.height, 480u);
    EXPECT_EQ(values.viewport.x, 0.0f);
    EXPECT_EQ(values.viewport.width, 640.7f);
    EXPECT_EQ(values.viewport.height, 480.2f);
    EXPECT_EQ(values.viewport.minDepth, 0.0f);
    EXPECT_EQ(values.viewport.maxDepth, 1.0f);
}

struct ClearCase {
    bool picking, withDepth;
    float expected[4];
    // One clear value for colour, and a second when the pass has depth.
    uint32_t clearCount;
};

TEST(RenderPassValues, ClearsTheBackgroundWithAlphaZeroAndAllZeroWhilePicking)
{
    const ClearCase cases[] = {
        {false, true, {0.25f, 0.5f, 0.75f, 0.0f}, 2},
        {false, false, {0.25f, 0.5f, 0.75f, 0.0f}, 1},
        {true, true, {0.0f, 0.0f, 0.0f, 0.0f}, 2},
    };
    for (const ClearCase& c : cases) {
        const tgl::RenderPassValues values =
            tgl::MakeRenderPassValues(kBackground, c.picking, c.withDepth, 8.0f, 8.0f, nullptr);
        EXPECT_EQ(values.clearCount, c.clearCount);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(values.clears[0].color.float32[i], c.expected[i]) << c.picking << i;
        // The second clear value counts only with depth: the far plane, 1.0, and stencil 0.
        if (c.withDepth) {
            EXPECT_EQ(values.clears[1].depthStencil.depth, 1.0f);
            EXPECT_EQ(values.clears[1].depthStencil.stencil, 0u);
        }
    }
}

}  // namespace
