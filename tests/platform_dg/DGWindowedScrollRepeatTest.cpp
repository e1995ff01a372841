// A scroll bar held down in the windowed mode, on the manual clock: the press steps (or pages)
// at once, and held, again after a short delay at a steady rate while the pointer stays on the
// part it pressed (on the track until the thumb reaches the pointer), never past the range;
// let go, it stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGScrollBar.h"
#include "platform/dg/DGState.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinWindowMessages.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

struct Heard {
    int tracks = 0;
    static int16_t Callback(int16_t message, int16_t, int16_t, DGUserData userData, DGMessageData)
    {
        if (message == DG_MSG_TRACK) ++reinterpret_cast<Heard*>(userData)->tracks;
        return 0;
    }
};

class DGWindowedScrollRepeat : public tsltest::WindowedPaletteTest<Heard> {
protected:
    DGWindowedScrollRepeat() : WindowedPaletteTest({.manualClock = true}) {}
};

// The pointer held at a point while the clock moves on, and the bar's value afterwards.
struct Hold {
    int advance;
    int x, y;
    double value;
};

TEST_F(DGWindowedScrollRepeat, AHeldEndOrTrackStepsAtOnceThenRepeatsAfterADelayUntilLetGo)
{
    // From 10 to 210 across, 14 high: its ends are 14 long, and its thumb of a 10 page in a range
    // of 100 is 18 long and moves 180 over the range (at 50 it stands from 101 to 119).
    const int16_t bar = DGAppendDialogItem(palette, DG_ITM_SCROLLBAR, 0, 0, 10, 40, 200, 14);
    DGShowItem(palette, bar);
    DGSetItemMinLong(palette, bar, 0);
    DGSetItemMaxLong(palette, bar, 100);
    DGScrollBarSetPageSize(palette, bar, 10);
    constexpr int kOn = 47, kOff = 80;  // heights on the bar and below it
    const struct {
        const char* what;
        int start, x;
        double pressed;  // the value right after the press
        std::vector<Hold> holds;
        int tracks;
    } cases[] = {
        {"a click steps once", 50, 15, 49, {}, 1},
        {"the last end held",
         50,
         205,
         51,
         {{249, 205, kOn, 51}, {1, 205, kOn, 52}, {50, 205, kOn, 53}, {50, 205, kOn, 54}},
         4},
        {"the end held while the pointer leaves it and comes back",
         50,
         205,
         51,
         {{250, 205, kOn, 52}, {50, 150, kOn, 52}, {50, 205, kOff, 52}, {50, 205, kOn, 53}},
         3},
        {"the track held pages until the thumb reaches the pointer",
         50,
         190,
         60,
         {{250, 190, kOn, 70}, {50, 190, kOn, 80}, {50, 190, kOn, 90}, {50, 190, kOn, 90}, {50, 190, kOn, 90}},
         4},
        {"the track held before the thumb", 50, 30, 40, {{250, 30, kOn, 30}, {50, 30, kOn, 20}}, 3},
        {"never past the range", 98, 205, 99, {{250, 205, kOn, 100}, {50, 205, kOn, 100}, {50, 205, kOn, 100}}, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        DGSetItemValLong(palette, bar, each.start);
        heard.tracks = 0;
        Mouse(win::WM_LBUTTONDOWN, each.x, kOn);
        EXPECT_EQ(dg::FindItem(palette, bar)->value, each.pressed) << "stepped at the press";
        int x = each.x, y = kOn;
        for (const Hold& hold : each.holds) {
            if (hold.x != x || hold.y != y) Mouse(win::WM_MOUSEMOVE, x = hold.x, y = hold.y);
            win::AdvanceManualClockBy(static_cast<uint32_t>(hold.advance));
            Pump();
            EXPECT_EQ(dg::FindItem(palette, bar)->value, hold.value) << "after " << hold.advance << " ms at " << x;
        }
        const double held = dg::FindItem(palette, bar)->value;
        Mouse(win::WM_LBUTTONUP, x, y);
        win::AdvanceManualClockBy(1000);
        Pump();
        EXPECT_EQ(dg::FindItem(palette, bar)->value, held) << "let go, it stops";
        EXPECT_EQ(heard.tracks, each.tracks);
    }
}

}  // namespace
