// The mesh widget: its id count, material flags, wire looks and push-constant layout.
#include <cstddef>

#include <gtest/gtest.h>

#include "view/MeshWidget.h"
#include "view/MeshWidgetPush.h"
#include "view/ViewDisplayMode.h"

namespace {

// 1000 bytes of 20 each hold 50 elements: a claim of 60 is cut to 50, a claim of 40 stands. An
// element size of zero yields 0 instead of a division by zero.
TEST(MeshWidgetIds, TheIdCountIsTheBytesOverTheElementSizeButNoMoreThanClaimed)
{
    struct Case {
        uint32_t bytes, size, claimed, expected;
    };
    for (const Case& c : {Case{1000, 20, 60, 50}, Case{1000, 20, 40, 40}, Case{0, 20, 5, 0}, Case{100, 0, 5, 0}})
        EXPECT_EQ(tegl::BlockElementCount(c.bytes, c.size, c.claimed), c.expected) << c.bytes << "/" << c.size;
}

TEST(MeshWidgetFlags, TheSolidPassesStartFromTheModesBits)
{
    struct Case {
        int16_t mode;
        bool selected, byAncestor, hovered, elementHover;
        uint32_t expected;
    };
    // In mode 0, selected and hovered give 0x1 + 0x4 = 0x5, and selected through an ancestor gives
    // 0x1 + 0x2 = 0x3. In mode 2 a hovered element adds 0x8 to the hover's 0x4, making 0xC. Mode 1
    // drops all four inputs.
    for (const Case& c : {Case{0, true, false, true, false, 0x5}, Case{0, true, true, false, false, 0x3},
                          Case{1, true, true, true, true, 0x0}, Case{2, false, false, true, true, 0xC},
                          Case{4, false, false, false, false, 0x0}})
        EXPECT_EQ(tegl::SolidBaseFlags(c.mode, c.selected, c.byAncestor, c.hovered, c.elementHover), c.expected)
            << "mode " << c.mode;
}

TEST(MeshWidgetFlags, TheWireLookFollowsItsTable)
{
    const tegl::ViewEditorSettings editor;
    const tegl::WireLook hoveredSelected = tegl::ChooseWireLook(1, 0, true, true, editor);
    // Hover and selection together blend the two colours, 70% highlight and 30% selection, so
    // neither state hides the other.
    EXPECT_FLOAT_EQ(hoveredSelected.colour[0], 0.7f * editor.colorOfHighlight[0] + 0.3f * editor.colorOfSelection[0]);
    EXPECT_EQ(tegl::ChooseWireLook(1, 0, false, false, editor).colour[3], 0.75f);
    EXPECT_EQ(tegl::ChooseWireLook(1, 3, true, true, editor).colour[3], 0.3f);
    const tegl::WireLook element = tegl::ChooseWireLook(2, 3, false, true, editor);
    EXPECT_EQ(element.colour[2], 0.99f);
    EXPECT_EQ(element.depthBias, 5e-7f);
    EXPECT_EQ(tegl::ChooseWireLook(0, 0, true, true, editor).colour[3], 0.1f);
}

TEST(MeshWidgetPush, TheBlocksLieAtTheirOffsets)
{
    // Sixteen floats of the matrix fill the first 64 bytes, then come thickness and start id. The
    // colour waits until 80, the next multiple of 16 after 72.
    EXPECT_EQ(offsetof(tegl::EdgeVertexPush, thickness), 64u);
    EXPECT_EQ(offsetof(tegl::EdgeVertexPush, startId), 68u);
    EXPECT_EQ(tegl::kEdgeColourOffset, 80u);
    EXPECT_EQ(tegl::kStartVertIdOffset, 64u);
    EXPECT_EQ(tegl::kEdgeThickness, 4.0f);
    EXPECT_EQ(tegl::kOutlineThickness, 8.0f);
    EXPECT_EQ(tegl::PointSize(1.5f), 6.0f);
    tvect::Transformf placement;
    placement.m.At(0, 1) = 2.0f;
    placement.t = {3.0f, 4.0f, 5.0f};
    const tegl::TransformPush push = tegl::TransformPush::Of(placement);
    // Row 0, column 1 lands at index 1 * 4 + 0 = 4, and the translation starts the last column at
    // 12.
    EXPECT_EQ(push.transf[4], 2.0f) << "column by column";
    EXPECT_EQ(push.transf[12], 3.0f);
    EXPECT_EQ(push.transf[15], 1.0f);
    EXPECT_EQ(tegl::PartPen(nullptr), 6);
}

}  // namespace
