// The overlay's command list: what each add operation stores for the pen, the scale and the
// origin the writer set.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LIB_ArchiCad/editor/OverlayDraw.h"

namespace {

using tui::OverlayDraw;

// Checks what the overlay's add operations put in its command list, without drawing anything. The
// pen, the origin and the scale are set on the overlay first, since the add operation turns its
// arguments into stored coordinates at once by scaling, cutting off and then adding the origin.
// Each case pairs one add operation with the whole command it should leave behind. The last test
// covers an overlay that was never opened, where the list works and the window calls have no
// effect.
struct AddCase {
    const char* name;
    std::function<void(OverlayDraw&)> add;
    OverlayDraw::Command expected;
};

// The colour is fixed here and must stay the same as the one the test sets on the overlay. Shapes
// leave the text empty.
OverlayDraw::Command Expect(int32_t type, int32_t style, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t width,
                            std::string text = {})
{
    OverlayDraw::Command command;
    command.type = type;
    command.style = style;
    command.x0 = x0;
    command.y0 = y0;
    command.x1 = x1;
    command.y1 = y1;
    command.width = width;
    command.red = 10;
    command.green = 300;  // stored whole; only the drawing takes the low byte
    command.blue = 30;
    command.text = std::move(text);
    return command;
}

TEST(OverlayDrawCommands, AddOperationsScaleThenPlaceByOrigin)
{
    // scale 1.5, origin (25, 25): a value v lands at trunc(1.5 v) + 25.
    const AddCase cases[] = {
        {"line scales its width", [](OverlayDraw& o) { o.AddLine(10, 20, -3, 7, 3); },
         Expect(OverlayDraw::kLine, OverlayDraw::kDashed, 40, 55, 21, 35, 4)},
        {"rectangle scales its width", [](OverlayDraw& o) { o.AddRect(0, 1, 101, 200, 1); },
         Expect(OverlayDraw::kRectangle, OverlayDraw::kDashed, 25, 26, 176, 325, 1)},
        {"inflated rectangle keeps inflate and width", [](OverlayDraw& o) { o.AddRectInflated(10, 20, 30, 40, 2, 3); },
         Expect(OverlayDraw::kRectangle, OverlayDraw::kDashed, 38, 53, 72, 87, 3)},
        {"inflated rectangle of a rectangle",
         [](OverlayDraw& o) {
             // Inflation is added after scale and origin and is not scaled: 7 becomes 10 + 25 =
             // 35, and 4 to each side gives 31 and 39. The width 1 is also stored as given.
             o.AddRectInflated(OverlayDraw::Rect16{7, 7, 7, 7}, 4, 1);
         },
         Expect(OverlayDraw::kRectangle, OverlayDraw::kDashed, 31, 31, 39, 39, 1)},
        {"text takes its point only",
         [](OverlayDraw& o) {
             // Cutting off goes towards zero: 3 gives 4 + 25 = 29, and -3 gives -4 + 25 = 21. Text
             // is stored as solid although the pen is dashed, and its second point and width stay
             // 0.
             o.AddText(OverlayDraw::Point16{3, -3}, "E D I T");
         },
         Expect(OverlayDraw::kText, OverlayDraw::kSolid, 29, 21, 0, 0, 0, "E D I T")},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own overlay, so the list holds just the command under test and no pen
        // setting carries over.
        OverlayDraw overlay(true);
        overlay.Lock();
        overlay.style = OverlayDraw::kDashed;
        overlay.colour = OverlayDraw::Colour{10, 300, 30};
        overlay.origin = OverlayDraw::Point{25, 25};
        overlay.scale = 1.5f;
        c.add(overlay);
        // The next line takes the first command by reference, so an empty list must end the test
        // here.
        ASSERT_EQ(overlay.Commands().size(), 1u);
        const OverlayDraw::Command& got = overlay.Commands()[0];
        EXPECT_EQ(got.type, c.expected.type);
        EXPECT_EQ(got.style, c.expected.style);
        EXPECT_EQ(got.x0, c.expected.x0);
        EXPECT_EQ(got.y0, c.expected.y0);
        EXPECT_EQ(got.x1, c.expected.x1);
        EXPECT_EQ(got.y1, c.expected.y1);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.red, c.expected.red);
        EXPECT_EQ(got.green, c.expected.green);
        EXPECT_EQ(got.blue, c.expected.blue);
        EXPECT_EQ(got.text, c.expected.text);
        overlay.Unlock();
    }
}

TEST(OverlayDrawCommands, ConstructedClosedWithItsDefaultsAndClearedByTheWriter)
{
    OverlayDraw overlay(false);
    EXPECT_FALSE(overlay.IsOpen());
    EXPECT_FALSE(overlay.IsInputTransparent());
    EXPECT_EQ(overlay.colour.red + overlay.colour.green + overlay.colour.blue, 0);
    EXPECT_EQ(overlay.GetWindowRect().width, 800);
    EXPECT_EQ(overlay.GetWindowRect().height, 800);
    EXPECT_EQ(overlay.origin.x + overlay.origin.y, 0);
    EXPECT_FLOAT_EQ(overlay.scale, 1.0f);
    EXPECT_FLOAT_EQ(overlay.Opacity(), 1.0f);

    // Closed, the list still fills and the window calls do nothing.
    overlay.AddLine(1, 2, 3, 4, 1);
    overlay.Invalidate();
    overlay.SetOpacity(0.5f);
    // The value is remembered without a window, so it can be set before the overlay is opened.
    EXPECT_FLOAT_EQ(overlay.Opacity(), 0.5f);
    // The line is still there after Invalidate: asking for a redraw does not use up the list, and
    // the writer empties it with ClearCommands.
    EXPECT_EQ(overlay.Commands().size(), 1u);
    overlay.ClearCommands();
    EXPECT_TRUE(overlay.Commands().empty());
}

}  // namespace
