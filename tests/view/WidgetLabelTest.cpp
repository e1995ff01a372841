// A control's text frame measured in the device's current face: the snapped text width
// and the face's size, each with the margin on both sides.
#include <gtest/gtest.h>

#include "tests/vulkan/PainterFixture.h"
#include "view/WidgetLabel.h"

namespace {

using WidgetLabelMeasure = tsltest::PainterTest;

TEST_F(WidgetLabelMeasure, TextWidthAndFaceSizeWithTheMarginTwice)
{
    tegl::WidgetLabel label;
    label.margin = 3;
    label.anchor = {40, 50};
    vulkan->textFace = 0;
    EXPECT_EQ(label.Measure(*vulkan), (tvect::V2f{6, 18})) << "an empty text";

    label.text = "Apply";
    const tvect::V2f size = label.Measure(*vulkan);
    EXPECT_FLOAT_EQ(size.x, vulkan->TextWidth("Apply", 0) + 6);
    EXPECT_GT(size.x, 6);
    vulkan->textFace = 6;
    EXPECT_EQ(label.Measure(*vulkan).y, 21) << "the big face";
    vulkan->textFace = 0;
}

}  // namespace
