// GDI drawing into a device context over pixels: rectangles with the selected pen and brush,
// the dash pattern, the selection answer and handles that are no longer live.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/WinGdi.h"

namespace {

// Draws rectangles through a device context over a pixel buffer, samples the pixels at and around
// their edges, and then tries pens and contexts after they were deleted. Each test owns its buffer
// and makes its own context over it, selects a pen and a brush, and draws. kBlank is a dark grey
// and not black, so that drawing with a black pen still shows.
constexpr uint32_t kBlank = 0xFF101010u;

struct Pixels {
    int width = 40, height = 30;
    // The size is written out again here and has to agree with width and height, which At and
    // CreatePixelDC use.
    std::vector<uint32_t> argb = std::vector<uint32_t>(static_cast<size_t>(40 * 30), kBlank);
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
};

TEST(WinGdi, ARectangleOutlinesWithThePenInsideItsEdgesAndFillsWithTheBrush)
{
    // The rectangle 5, 4, 25, 20 covers x 5 to 24 and y 4 to 19. The second ring is read at (6,
    // 10), one pixel in from the left edge: a pen two wide covers it, a pen one wide leaves it to
    // the brush. With no pen the brush fills the edge too.
    const struct {
        const char* what;
        int penStyle, penWidth, brush;
        uint32_t edge, inside, secondRing;
    } cases[] = {
        {"solid pen, white brush", win::PS_SOLID, 1, win::WHITE_BRUSH, 0xFF112233u, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"solid pen, no brush", win::PS_SOLID, 1, win::NULL_BRUSH, 0xFF112233u, kBlank, kBlank},
        {"two pixels wide", win::PS_SOLID, 2, win::NULL_BRUSH, 0xFF112233u, kBlank, 0xFF112233u},
        {"no pen", win::PS_NULL, 1, win::WHITE_BRUSH, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        Pixels pixels;
        win::HDC dc = win::CreatePixelDC(pixels.argb.data(), pixels.width, pixels.height);
        ASSERT_NE(dc, nullptr);
        const win::HPEN pen = win::CreatePen(c.penStyle, c.penWidth, win::RGB(0x11, 0x22, 0x33));
        win::SelectObject(dc, pen);
        win::SelectObject(dc, win::GetStockObject(c.brush));
        EXPECT_TRUE(win::Rectangle(dc, 5, 4, 25, 20));
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pixels.At(5, 4), c.edge);
        EXPECT_EQ(pixels.At(24, 19), c.edge);  // right and bottom lie one inside
        EXPECT_EQ(pixels.At(25, 10), kBlank);
        EXPECT_EQ(pixels.At(15, 20), kBlank);
        EXPECT_EQ(pixels.At(6, 10), c.secondRing);
        EXPECT_EQ(pixels.At(15, 12), c.inside);
        EXPECT_EQ(pixels.At(4, 4), kBlank);
        // The context goes before the pen, so the pen is no longer selected anywhere when it is
        // deleted.
        win::DeleteDC(dc);
        EXPECT_TRUE(win::DeleteObject(pen));
    }
}

TEST(WinGdi, ADashedPenDrawsEighteenAndLeavesSixAlongTheOutline)
{
    std::vector<uint32_t> argb(static_cast<size_t>(60 * 10), kBlank);
    win::HDC dc = win::CreatePixelDC(argb.data(), 60, 10);
    // The three colour bytes are equal, so the value reads the same as COLORREF and as ARGB.
    const win::HPEN pen = win::CreatePen(win::PS_DASH, 1, 0x969696);
    const win::HGDIOBJ previous = win::SelectObject(dc, pen);
    EXPECT_EQ(previous, win::GetStockObject(win::BLACK_PEN));  // a new context's pen
    win::SelectObject(dc, win::GetStockObject(win::NULL_BRUSH));
    win::Rectangle(dc, 0, 0, 60, 10);
    std::string top;
    // Row 0 starts the buffer, so x alone is the index of a pixel on the top edge.
    for (int x = 0; x < 60; ++x) top += argb[static_cast<size_t>(x)] == 0xFF969696u ? '-' : ' ';
    // The 60 pixels split into 18 + 6 + 18 + 6 = 48 and the first 12 of a third dash, with the
    // pattern starting at the left corner.
    EXPECT_EQ(top, std::string(18, '-') + std::string(6, ' ') + std::string(18, '-') + std::string(6, ' ') +
                       std::string(12, '-'));
    // Selecting the first pen again answers the dashed one, which is then free to be deleted.
    EXPECT_EQ(win::SelectObject(dc, previous), pen);
    win::DeleteObject(pen);
    win::DeleteDC(dc);
}

TEST(WinGdi, HandlesThatAreNotLiveAreRefused)
{
    std::vector<uint32_t> argb(16, kBlank);
    win::HDC dc = win::CreatePixelDC(argb.data(), 4, 4);
    const win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, 0);
    win::SelectObject(dc, pen);
    EXPECT_TRUE(win::DeleteObject(pen));
    EXPECT_FALSE(win::DeleteObject(pen));
    EXPECT_FALSE(win::DeleteObject(win::GetStockObject(win::NULL_BRUSH)));  // stock objects stay
    // The refused selection leaves the context as it was, which the drawing below depends on.
    EXPECT_EQ(win::SelectObject(dc, pen), nullptr);
    EXPECT_EQ(win::GetStockObject(99), nullptr);
    // The deleted pen still draws as it did while selected.
    EXPECT_TRUE(win::Rectangle(dc, 0, 0, 4, 4));
    // Black from the deleted pen, distinct from the grey of kBlank.
    EXPECT_EQ(argb[0], 0xFF000000u);
    EXPECT_TRUE(win::DeleteDC(dc));
    EXPECT_FALSE(win::Rectangle(dc, 0, 0, 4, 4));
    EXPECT_FALSE(win::DeleteDC(dc));
    EXPECT_EQ(win::CreatePixelDC(nullptr, 4, 4), nullptr);
}

}  // namespace
