// Text sizes of the dialog manager's UI font: measured from Liberation Sans, so that they
// are the same wherever the tests run; lines, wrapping, scale, faces and the limits.
#include <gtest/gtest.h>

#include "platform/dg/DGTextSize.h"

namespace {

using DG::Utils::GetTextDimensions;
using DG::Utils::TextDimensions;

TextDimensions Size(const char* text, int32_t flags = DG_IS_LARGE, int16_t maxWidth = 500, bool wrap = false,
                    double scale = 1.0)
{
    return GetTextDimensions(GS::UniString::FromUtf8(text), flags, maxWidth, 500, scale, wrap);
}

TEST(TextSize, WidthsComeFromTheFontsAdvances)
{
    const int16_t line = DG::Utils::LineHeight(DG_IS_LARGE);
    EXPECT_EQ(line, 14);  // Liberation Sans, 13 px from ascent to descent, and its line gap
    EXPECT_EQ(Size("OK").width, 17);
    EXPECT_EQ(Size("Cancel").width, 37);
    EXPECT_EQ(Size("OK").height, line);
    EXPECT_LT(Size("iiii").width, Size("WWWW").width);
    EXPECT_LT(Size("Cancel", DG_IS_SMALL).width, Size("Cancel").width);
    EXPECT_GT(Size("Cancel", DG_IS_BOLD).width, Size("Cancel").width);
    EXPECT_NEAR(Size("Cancel", DG_IS_LARGE, 500, false, 2.0).width, 2 * Size("Cancel").width, 2);
    EXPECT_EQ(Size("").width, 0);
    EXPECT_EQ(Size("").height, line);
}

TEST(TextSize, LinesWrappingAndLimits)
{
    const int16_t line = DG::Utils::LineHeight(DG_IS_LARGE);
    const TextDimensions two = Size("Short\r\nA longer line");
    EXPECT_EQ(two.height, 2 * line);
    EXPECT_EQ(two.width, Size("A longer line").width);
    const int16_t firstTwo = Size("aaa bbb").width;
    const TextDimensions wrapped = Size("aaa bbb ccc", DG_IS_LARGE, firstTwo, true);
    EXPECT_EQ(wrapped.height, 2 * line);
    EXPECT_EQ(wrapped.width, firstTwo);
    EXPECT_EQ(Size("aaa bbb ccc", DG_IS_LARGE, firstTwo, false).width, firstTwo);  // clamped, one line
    EXPECT_EQ(Size("aaa bbb ccc", DG_IS_LARGE, firstTwo, false).height, line);
    EXPECT_EQ(Size("unbreakable", DG_IS_LARGE, 10, true).height, line);  // a word too wide stands alone
    EXPECT_EQ(Size("unbreakable aaa bbb", DG_IS_LARGE, firstTwo, true).height, 2 * line);
    EXPECT_EQ(Size("aaa bbb ccc ddd eee", DG_IS_LARGE, firstTwo, true).height, 3 * line);
    const TextDimensions limited = GetTextDimensions(GS::UniString::FromUtf8("a\nb\nc\nd"), 0, 500, 20, 1.0, false);
    EXPECT_EQ(limited.height, 20);
    EXPECT_EQ(GetTextDimensions(GS::UniString::FromUtf8("OK"), 0, 500, 500, -3.0, false).width, Size("OK").width);
}

}  // namespace
