// A user item's window area: the handle is a device context of a child window of the
// dialog's window that lies over the item, follows its moves (a tab page's item those of its
// tab control too) and goes with the item; other items have none.
#include <gtest/gtest.h>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/DGUserItems.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinWindow.h"

namespace {

int16_t Ignore(int16_t, int16_t, int16_t, DGUserData, DGMessageData) { return 0; }

class DGUserItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        palette = DGCreateBlankDockablePalette(400, 300, 0, 0, 0, 0, &Ignore, 0, {});
    }
    void TearDown() override { dg::Reset(); }

    // The window's place in its dialog's window and its size.
    DGRect PlaceOf(win::HWND window) const
    {
        win::POINT origin{0, 0}, corner{0, 0};
        win::ClientToScreen(DGGetDialogWindow(palette), &origin);
        win::ClientToScreen(window, &corner);
        win::RECT client{};
        win::GetClientRect(window, &client);
        const auto x = static_cast<int16_t>(corner.x - origin.x), y = static_cast<int16_t>(corner.y - origin.y);
        return {x, y, static_cast<int16_t>(x + client.right), static_cast<int16_t>(y + client.bottom)};
    }
    static void ExpectRect(const DGRect& got, const DGRect& expected)
    {
        EXPECT_EQ(got.left, expected.left);
        EXPECT_EQ(got.top, expected.top);
        EXPECT_EQ(got.right, expected.right);
        EXPECT_EQ(got.bottom, expected.bottom);
    }

    int16_t palette = 0;
};

TEST_F(DGUserItems, TheHandleIsAChildWindowOverTheItemThatFollowsItAndGoesWithIt)
{
    const int16_t button = DGAppendDialogItem(palette, DG_ITM_BUTTON, 0, 0, 5, 5, 40, 20);
    const int16_t user = DGAppendDialogItem(palette, DG_ITM_USERITEM, 0, 0, 10, 30, 200, 150);
    EXPECT_EQ(DGUserGetControl(palette, button), nullptr) << "only user items have one";
    EXPECT_EQ(DGUserGetControl(palette, 99), nullptr);

    const win::HDC context = DGUserGetControl(palette, user);
    const win::HWND window = win::WindowFromDC(context);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(DGUserGetControl(palette, user), context) << "one per item";
    ExpectRect(PlaceOf(window), {10, 30, 210, 180});

    DGMoveGrowItem(palette, user, 5, 10, 100, -50);
    ExpectRect(PlaceOf(window), {15, 40, 315, 140});

    DGRemoveDialogItems(palette, user);
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_EQ(win::WindowFromDC(context), nullptr) << "its context is released";
}

TEST_F(DGUserItems, ATabPagesItemLiesInTheHoldersWindowAndMovesWithItsTabControl)
{
    const int16_t tabs = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 1, 0, 20, 20, 300, 200);
    DGTabControlInsertItem(palette, tabs, 1);
    const int16_t page = DGCreateTabPage(palette, tabs, 300, 200);
    const DGRect client = DGTabControlGetClientRect(palette, tabs);
    const int16_t user = DGAppendDialogItem(page, DG_ITM_USERITEM, 0, 0, static_cast<int16_t>(client.left + 4),
                                            static_cast<int16_t>(client.top + 6), 50, 40);
    const win::HWND window = win::WindowFromDC(DGUserGetControl(page, user));
    ASSERT_NE(window, nullptr);
    const int16_t left = static_cast<int16_t>(client.left + 4), top = static_cast<int16_t>(client.top + 6);
    ExpectRect(PlaceOf(window), {left, top, static_cast<int16_t>(left + 50), static_cast<int16_t>(top + 40)});

    DGMoveGrowItem(palette, tabs, 30, 0, 0, 0);
    EXPECT_EQ(PlaceOf(window).left, left + 30);

    DGRemoveDialogItems(palette, tabs);  // the tab page goes with its control, and its items' windows
    EXPECT_FALSE(win::IsWindow(window));
}

}  // namespace
