// The item states, redraws, tab page parents and the mouse record of the stand-in dialog
// manager, and the scripted user's mouse line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGMouse.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"

namespace {

// The fixture builds one palette with a tab control, a page on it and a static text on the page,
// and the tests call DG functions and read the result back through getters, dg::FindItem or the
// call log. Taking the log also empties it, so a comparison covers just the calls since the last
// take. Dialogs and mouse are global state, which is why SetUp and TearDown both reset them.
int16_t NoMessages(int16_t, int16_t, int16_t, DGUserData, DGMessageData) { return 0; }

class DGItemStates : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        palette = DGCreateBlankDockablePalette(300, 200, 0, 0, 0, 0, &NoMessages, 0, {1});
        tabs = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 0, 0, 300, 200);
        page = DGCreateTabPage(palette, tabs, 300, 200);
        item = DGAppendDialogItem(page, DG_ITM_STATICTEXT, 0, 0, 5, 5, 50, 18);
        dg::TakeCallLog();
    }
    void TearDown() override { dg::Reset(); }
    int16_t palette = 0, tabs = 0, page = 0, item = 0;
};

TEST_F(DGItemStates, EnabledStateFontAndDefaultColourFollowTheItem)
{
    EXPECT_TRUE(DGIsItemEnabled(page, item));
    DGDisableItem(page, item);
    EXPECT_FALSE(DGIsItemEnabled(page, item));
    // An id the page does not hold reads as disabled.
    EXPECT_FALSE(DGIsItemEnabled(page, 99));
    EXPECT_EQ(DGGetItemFont(page, item), 0);
    DGSetItemFont(page, item, 52);
    EXPECT_EQ(DGGetItemFont(page, item), 52);
    DGSetItemTextColor(page, item, 1, 2, 3);
    DGResetDefaultTextColor(page, item);
    EXPECT_FALSE(dg::FindItem(page, item)->hasTextColor);
    // Drops what the calls above logged, so the comparison below starts from an empty log.
    dg::TakeCallLog();
    DGRedrawItem(page, item);
    DGInvalidateItem(page, item);
    DGResetDefaultTextColor(page, item);
    DGRedrawItem(page, 99);  // no such item: no call reaches the log
    const std::string p = std::to_string(page), i = std::to_string(item);
    EXPECT_EQ(dg::TakeCallLog(), (std::vector<std::string>{"RedrawItem " + p + " " + i, "InvalidateItem " + p + " " + i,
                                                           "ResetTextColor " + p + " " + i}));
}

TEST_F(DGItemStates, ATabPageNamesTheDialogOfItsTabControl)
{
    EXPECT_EQ(DGGetTabPageParentId(page), palette);
    // A palette is a dialog but not a tab page, so its parent reads 0, the same as for id 0.
    EXPECT_EQ(DGGetTabPageParentId(palette), 0);
    EXPECT_EQ(DGGetTabPageParentId(0), 0);
}

TEST_F(DGItemStates, TheMouseReportsItsDialogsPositionOrElseTheScreens)
{
    // Id 0 stands for the screen, and the palette gets a position of its own.
    dg::SetMouseVertical(0, 400);
    dg::SetMouseVertical(palette, 12);
    dg::SetMouseModifiers(DG_MOD_OPTION | DG_MOD_SHIFT);
    dg::SetMouseButton(1);
    DGMousePosData mouse;
    DGGetMousePosition(palette, &mouse);
    EXPECT_EQ(mouse.dialogId, palette);
    EXPECT_EQ(mouse.vertical, 12);
    // This 12 is the two modifier flags combined; it has nothing to do with the vertical 12 above.
    EXPECT_EQ(mouse.modifiers, 12);
    EXPECT_EQ(mouse.button, 1);
    // The page has no position set, so it reports the screen's 400, not the 12 of the palette that
    // holds it.
    DGGetMousePosition(page, &mouse);
    EXPECT_EQ(mouse.vertical, 400);
    dg::Reset();
    DGGetMousePosition(0, &mouse);
    EXPECT_EQ(mouse.vertical, 0);
    EXPECT_EQ(mouse.modifiers, 0);
    EXPECT_EQ(mouse.button, 0);
}

TEST_F(DGItemStates, TheScriptedUserMovesTheMouseOnTheScreenOrOverATitledDialog)
{
    // The script line's "in Steps" finds the palette by this title, so it must be set before the
    // actions run.
    DGSetDialogTitle(palette, GS::UniString::FromUtf8("Steps"));
    const struct {
        const char* line;
        bool accepted;
    } lines[] = {
        {"mouse 300 8 1", true},    {"mouse 20 0 1 in Steps", true}, {"mouse 1 2", false},
        {"mouse 1 70000 0", false}, {"mouse 1 0 2", false},          {"mouse x 0 0", false},
    };
    for (const auto& line : lines) {
        dg::UserAction action;
        std::string error;
        EXPECT_EQ(dg::ParseUserAction(line.line, action, error), line.accepted) << line.line << ": " << error;
        // Accepted lines run later in this order, so the state left at the end is the second
        // line's.
        if (line.accepted) dg::QueueUserAction(action);
    }
    dg::RunUserActions();
    DGMousePosData mouse;
    DGGetMousePosition(0, &mouse);
    EXPECT_EQ(mouse.vertical, 300);
    DGGetMousePosition(palette, &mouse);
    EXPECT_EQ(mouse.vertical, 20);
    EXPECT_EQ(mouse.modifiers, 0);
    EXPECT_EQ(mouse.button, 1);
}

}  // namespace
