// GDI lines, pixels, the DC brush and text drawn into a context over pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/WinGdi.h"
#include "platform/win/WinGdiText.h"

namespace {

// Draws lines, pixels, filled shapes and text through GDI calls into a small pixel buffer and
// reads the pixels back. A Canvas ties a device context to its buffer; a test selects a pen, brush
// or font into the context, draws, and then samples or counts the pixels that differ from kBlank.
// Colours go in as COLORREF values with red in the low byte and come out as ARGB words, so RGB(1,
// 2, 3) is read back as 0xFF010203.
constexpr uint32_t kBlank = 0xFF000000u;

struct Canvas {
    int width = 80, height = 30;
    // Declared before dc because members are initialised in this order and dc takes the address of
    // these pixels. The vector must keep its size while the context lives, and 80 and 30 must
    // agree with width and height.
    std::vector<uint32_t> argb = std::vector<uint32_t>(static_cast<size_t>(80 * 30), kBlank);
    win::HDC dc = win::CreatePixelDC(argb.data(), 80, 30);
    // The body runs before the members are destroyed, so the context goes while its pixels still
    // exist.
    ~Canvas() { win::DeleteDC(dc); }
    // Rows lie one after another: At(50, 10) reads index 10 * 80 + 50 = 850. The position isn't
    // checked, so it must lie inside the canvas.
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y * width + x)]; }
    // Counts from `from` up to but not including `to`; each comparison adds 0 or 1.
    int LitInRow(int y, int from, int to) const
    {
        int lit = 0;
        for (int x = from; x < to; ++x) lit += At(x, y) != kBlank;
        return lit;
    }
};

TEST(WinGdiLines, LinesRunFromTheCurrentPositionInThePenStyleAndLeaveTheEndPoint)
{
    // The line covers x 10 to 49, 40 points. Dotted gives six full periods of six with 18 lit,
    // then three of the last four, 21. Dashed gives 18 of the first 24 and the 16 left, 34. The
    // wide pen reaches one pixel further on each side, x 9 to 50, 42, and fills the row below as
    // well.
    const struct {
        const char* what;
        int style, width;
        int litOnRow, litBelow;
        uint32_t atEnd;
    } cases[] = {
        {"solid", win::PS_SOLID, 1, 40, 0, kBlank},
        {"dotted: three on, three off", win::PS_DOT, 1, 21, 0, kBlank},
        {"dashed: eighteen on, six off", win::PS_DASH, 1, 34, 0, kBlank},
        {"three wide: a square of three around each point", win::PS_SOLID, 3, 42, 42, 0xFF010203u},
        {"no pen", win::PS_NULL, 1, 0, 0, kBlank},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        const win::HPEN pen = win::CreatePen(c.style, c.width, win::RGB(1, 2, 3));
        win::SelectObject(canvas.dc, pen);
        win::POINT previous{};
        EXPECT_TRUE(win::MoveToEx(canvas.dc, 10, 10, &previous));
        EXPECT_TRUE(win::LineTo(canvas.dc, 50, 10));
        EXPECT_EQ(canvas.LitInRow(10, 0, 80), c.litOnRow);
        EXPECT_EQ(canvas.LitInRow(11, 0, 80), c.litBelow);
        EXPECT_EQ(canvas.At(50, 10), c.atEnd);  // the end point is not drawn, only a wide pen reaches it
        // Without a pen nothing is lit, so the start point is checked just for the pens that draw.
        if (c.litOnRow) {
            EXPECT_EQ(canvas.At(10, 10), 0xFF010203u);
        }
        // The position moved to the end: the next line goes on from there.
        EXPECT_TRUE(win::MoveToEx(canvas.dc, 0, 0, &previous));
        // MoveToEx hands back the position it replaces, which is how the test learns where LineTo
        // ended.
        EXPECT_EQ(previous.x, 50);
        EXPECT_EQ(previous.y, 10);
        win::DeleteObject(pen);
    }
}

TEST(WinGdiLines, TheDcBrushFillsWithItsSetColourAndSetPixelPaintsOne)
{
    Canvas canvas;
    // With no pen the outline is left to the brush, so the corner pixels show the brush colour
    // too.
    win::SelectObject(canvas.dc, win::GetStockObject(win::NULL_PEN));
    win::SelectObject(canvas.dc, win::GetStockObject(win::DC_BRUSH));
    // The setter answers the colour it replaces, and a new context starts with white.
    EXPECT_EQ(win::SetDCBrushColor(canvas.dc, win::RGB(0, 180, 0)), win::RGB(255, 255, 255));
    // Right and bottom are exclusive: the fill covers 2 to 5 both ways and leaves (6, 6) alone.
    win::Rectangle(canvas.dc, 2, 2, 6, 6);
    EXPECT_EQ(canvas.At(2, 2), 0xFF00B400u);
    EXPECT_EQ(canvas.At(5, 5), 0xFF00B400u);
    EXPECT_EQ(canvas.At(6, 6), kBlank);

    EXPECT_EQ(win::SetPixel(canvas.dc, 70, 20, win::RGB(9, 8, 7)), win::RGB(9, 8, 7));
    EXPECT_EQ(canvas.At(70, 20), 0xFF090807u);
    // x = 80 is one past the last column, so nothing is painted and the answer is the invalid
    // colour.
    EXPECT_EQ(win::SetPixel(canvas.dc, 80, 20, win::RGB(9, 8, 7)), static_cast<win::COLORREF>(-1));
    EXPECT_EQ(win::SetDCBrushColor(nullptr, 0), win::CLR_INVALID);
}

// A positive height asks for a cell of 16 pixels, from which the tests work out their row limits.
// The caller owns the font and deletes it.
win::HFONT BoldArial()
{
    return win::CreateFontW(16, 0, 0, 0, win::FW_BOLD, 0, 0, 0, win::ANSI_CHARSET, win::OUT_DEVICE_PRECIS,
                            win::CLIP_DEFAULT_PRECIS, win::ANTIALIASED_QUALITY, win::VARIABLE_PITCH, L"Arial");
}

TEST(WinGdiText, TextDrawsInTheSelectedFontAndColourWithinItsCell)
{
    Canvas canvas;
    const win::HFONT font = BoldArial();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(win::SelectObject(canvas.dc, font), nullptr);  // a new context has no font selected
    // A transparent background leaves the pixels between the strokes blank; otherwise the filled
    // cell would count as lit.
    EXPECT_EQ(win::SetBkMode(canvas.dc, win::TRANSPARENT), win::OPAQUE);
    win::SetTextColor(canvas.dc, win::RGB(255, 255, 255));
    const std::wstring text = L"EDIT";
    EXPECT_TRUE(win::TextOutW(canvas.dc, 4, 6, text.c_str(), static_cast<int>(text.size())));
    // These starting values would pass the top and bottom checks if nothing were drawn; the count
    // of white pixels is what catches that case.
    int lit = 0, top = canvas.height, bottom = -1, right = -1, white = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const uint32_t pixel = canvas.At(x, y);
            if (pixel == kBlank) continue;
            ++lit;
            // Smoothed edges give shades in between, so just pixels wholly inside a stroke are
            // pure white.
            white += pixel == 0xFFFFFFFFu;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            right = std::max(right, x);
        }
    EXPECT_GT(white, 40);  // the strokes' insides are fully covered
    EXPECT_GE(top, 6);
    EXPECT_LT(bottom, 6 + 16);  // within the 16-pixel cell
    EXPECT_GT(right, 30);
    EXPECT_LT(right, 50);

    // A shorter length draws a part of the text only.
    Canvas part;
    win::SelectObject(part.dc, font);
    win::SetBkMode(part.dc, win::TRANSPARENT);
    win::SetTextColor(part.dc, win::RGB(255, 255, 255));
    win::TextOutW(part.dc, 4, 6, text.c_str(), 1);
    int partRight = -1;
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            if (part.At(x, y) != kBlank) partRight = std::max(partRight, x);
    // The first letter starts at x = 4 and must end before 16, while the whole word reaches past
    // 30.
    EXPECT_LT(partRight, 16);
    EXPECT_TRUE(win::DeleteObject(font));
    EXPECT_FALSE(win::DeleteObject(font));
}

TEST(WinGdiText, AnOpaqueBackgroundFillsTheCellsWhite)
{
    Canvas canvas;
    const win::HFONT font = BoldArial();
    win::SelectObject(canvas.dc, font);
    win::SetTextColor(canvas.dc, win::RGB(255, 0, 0));
    // The background mode and colour are left as they are in a new context, opaque and white. The
    // cell covers rows 0 to 15, so row 16 stays blank.
    win::TextOutW(canvas.dc, 0, 0, L"ii", 2);
    EXPECT_EQ(canvas.At(0, 15), 0xFFFFFFFFu);  // below the letters, inside the cell
    EXPECT_EQ(canvas.At(0, 16), kBlank);
    win::DeleteObject(font);
}

}  // namespace
