// Tool tips in the windowed mode: a pointer resting over an item asks its dialog for the help
// text and shows it (a list view asked with its item under the pointer), a tremble keeps it,
// a move on or a press takes it away, and an item without help shows none.
#include <gtest/gtest.h>

#include <string>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGListView.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

struct Heard {
    int16_t helped = 0, list = 0;
    static int16_t Callback(int16_t message, int16_t, int16_t item, DGUserData userData, DGMessageData data)
    {
        auto* self = reinterpret_cast<Heard*>(userData);
        if (message != DG_MSG_ITEMHELP) return 0;
        auto& help = *reinterpret_cast<DGHelpMsgData*>(data);
        if (item == self->helped)
            help.text = GS::UniString::FromUtf8("Press me\nand see");
        else if (item == self->list)
            help.text = GS::UniString::FromUtf8("item " + std::to_string(help.listItem));
        else
            return 0;
        return 1;
    }
};

class DGWindowedToolTip : public tsltest::WindowedPaletteTest<Heard> {
protected:
    DGWindowedToolTip() : WindowedPaletteTest({.manualClock = true}) {}
    void SetUp() override
    {
        WindowedPaletteTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        heard.helped = Add(DG_ITM_BUTTON, 10, 10, 80, 24);
        silent = Add(DG_ITM_BUTTON, 100, 10, 80, 24);
        heard.list = Add(DG_ITM_LISTVIEW, 10, 50, 182, 60);
        DGListViewSetItemSize(palette, heard.list, 60, 50);
        DGListViewSetHelpStyle(palette, heard.list, DG_LVHS_LISTITEM);
        for (int n = 0; n < 3; ++n) DGListViewInsertItem(palette, heard.list, DG_LIST_BOTTOM);
    }
    int16_t Add(int16_t type, int16_t x, int16_t y, int16_t width, int16_t height)
    {
        const int16_t item = DGAppendDialogItem(palette, type, 0, 0, x, y, width, height);
        DGShowItem(palette, item);
        return item;
    }
    // The pointer at the point, then `rest` milliseconds still, then a round of the mode.
    std::string RestAt(int x, int y, uint32_t rest = 600, win::UINT message = win::WM_MOUSEMOVE)
    {
        Mouse(message, x, y);
        win::AdvanceManualClockBy(rest);
        dg::detail::FollowToolTip();
        return dg::detail::ShownToolTip();
    }

    int16_t silent = 0;
};

TEST_F(DGWindowedToolTip, ARestingPointerShowsTheItemsHelpUntilItMovesOnOrPresses)
{
    EXPECT_EQ(RestAt(30, 20, 100), "") << "too short a rest";
    EXPECT_EQ(RestAt(40, 20, 400), "") << "the rest starts again with each move";
    EXPECT_EQ(RestAt(41, 21, 0), "") << "a tremble is no move, and the rest is not long enough yet";
    win::AdvanceManualClockBy(200);
    dg::detail::FollowToolTip();
    EXPECT_EQ(dg::detail::ShownToolTip(), "Press me\nand see");
    EXPECT_EQ(RestAt(42, 20, 0), "Press me\nand see") << "a tremble keeps it";

    Click(window, 42, 20);
    EXPECT_EQ(dg::detail::ShownToolTip(), "") << "a press takes it away";
    win::AdvanceManualClockBy(1000);
    dg::detail::FollowToolTip();
    EXPECT_EQ(dg::detail::ShownToolTip(), "") << "and it comes back only after a move";

    EXPECT_EQ(RestAt(120, 20), "") << "an item without help";
    EXPECT_EQ(RestAt(300, 250), "") << "beside every item";
    EXPECT_EQ(RestAt(10 + 1 + 60 + 30, 50 + 25), "item 2") << "the list view's item under the pointer";
    EXPECT_EQ(RestAt(30, 20), "Press me\nand see");
    EXPECT_EQ(RestAt(120, 20, 0), "") << "moving on takes it away";
}

}  // namespace
