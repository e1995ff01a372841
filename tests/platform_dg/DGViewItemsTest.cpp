// The dialog manager's items that tile palettes into views: tab controls with their tabs,
// client area and blank tab pages (gone with their control), roll-downs that the user folds,
// and scroll bars with their range and page.
#include <gtest/gtest.h>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGScrollBar.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/DGTextSize.h"
#include "platform/dg/UCRollDown.h"

namespace {

// Collects clicks and changes as "message dialog item". The callback is static to fit the dialog
// manager's function pointer, and finds its object through the user data given when the palette
// was created.
struct Messages {
    std::vector<std::string> lines;
    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData)
    {
        if (message == DG_MSG_CLICK || message == DG_MSG_CHANGE)
            reinterpret_cast<Messages*>(userData)->lines.push_back(
                std::to_string(message) + " " + std::to_string(dialogId) + " " + std::to_string(item));
        return 0;
    }
};

// Each test opens its own palette through Open. The palette keeps the address of messages, so
// TearDown resets the dialogs while that member still exists.
class DGViewItems : public ::testing::Test {
protected:
    void SetUp() override { dg::Reset(); }
    void TearDown() override { dg::Reset(); }
    int16_t Open()
    {
        return DGCreateBlankDockablePalette(300, 200, 0, 0, 0, 0, &Messages::Callback,
                                            reinterpret_cast<DGUserData>(&messages), {});
    }
    Messages messages;
};

TEST_F(DGViewItems, TabsAreInsertedAndNamedAndTheStripOfMoreThanOneTakesItsPlace)
{
    const int16_t palette = Open();
    const int16_t single = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 1, 0, 10, 10, 100, 80);
    const int16_t several = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 120, 10, 100, 80);
    DGTabControlInsertItem(palette, single, 1);
    DGTabControlSetItemText(palette, single, 1, GS::UniString::FromUtf8("Only"));
    // Positions count from 1 and may be one past the last tab: the second insertion at 1 goes in
    // front of the first tab, and the one at 3 appends. Tabs start without a text, hence the two
    // empty entries below.
    for (int16_t tab : {1, 1, 3}) DGTabControlInsertItem(palette, several, tab);
    DGTabControlSetItemText(palette, several, 3, GS::UniString::FromUtf8("Third"));
    DGTabControlSetItemText(palette, several, 4, GS::UniString::FromUtf8("None"));  // no such tab
    EXPECT_EQ(dg::FindItem(palette, single)->entries, std::vector<std::string>{"Only"});
    EXPECT_EQ(dg::FindItem(palette, several)->entries, (std::vector<std::string>{"", "", "Third"}));
    // Nothing has chosen a tab here; the first one is selected by itself.
    EXPECT_EQ(DGTabControlGetSelectedItem(palette, several), 1);
    const DGRect client = DGTabControlGetClientRect(palette, several);
    // The strip takes 22 pixels from the control's top at 10, giving 32. The single control,
    // without a strip, keeps its own top of 10.
    EXPECT_EQ(client.top, 32);  // below the strip
    EXPECT_EQ(client.left, 120);
    EXPECT_EQ(DGTabControlGetClientRect(palette, single).top, 10);
}

TEST_F(DGViewItems, BlankTabPagesShowTheirTabAndGoWithTheirTabControl)
{
    const int16_t palette = Open();
    // Makes the button item 1 and the tab control item 2, so that removing item 2 at the end can
    // be seen to spare what stands before it.
    DGAppendDialogItem(palette, DG_ITM_BUTTON, 7, 0, 0, 0, 10, 10);
    const int16_t tabs = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 0, 20, 200, 100);
    DGShowItem(palette, tabs);
    std::vector<int16_t> pages;
    for (int16_t tab : {1, 2}) {
        DGTabControlInsertItem(palette, tabs, tab);
        pages.push_back(DGCreateBlankTabPage(palette, tabs, tab, 400, 400));
        DGSetTabPageFixPoint(pages.back(), 1);
        // A tab page's items are placed in the palette's coordinates: below the strip here.
        const int16_t button = DGAppendDialogItem(pages.back(), DG_ITM_BUTTON, 7, 0,
                                                  static_cast<int16_t>(tab == 1 ? 5 : 100), 20 + 22 + 5, 60, 20);
        DGSetItemText(pages.back(), button, GS::UniString::FromUtf8(tab == 1 ? "First" : "Second"));
        DGShowItem(pages.back(), button);
    }
    EXPECT_EQ(dg::FindDialog(pages[1])->tabIndex, 2);
    EXPECT_EQ(dg::FindDialog(pages[1])->fixPoint, 1);
    dg::UserAction choose;
    choose.kind = dg::UserActionKind::chooseEntry;
    choose.item = tabs;
    choose.value = 2;
    // Queuing does not carry the action out; the run that follows does, and it must come before
    // the picture is painted for the second page to show.
    dg::QueueUserAction(choose);
    dg::RunUserActions();
    // The picture shows the second tab's page, not the first.
    const dg::Picture picture = dg::PaintDialog(palette);
    EXPECT_EQ(DGGetItemRect(pages[1], 1).top, 20 + 22 + 5);
    // Both points lie two pixels inside a button's corner. At (102, 49) the second page's button
    // face is drawn; at (7, 49), where the first page has its button, only the background may
    // show.
    EXPECT_EQ(picture.At(100 + 2, 20 + 22 + 5 + 2), 0xFFE1E1E1u);
    EXPECT_EQ(picture.At(5 + 2, 20 + 22 + 5 + 2), 0xFFF0F0F0u);
    // Removes the tab control alone. Its pages are dialogs of their own, so the checks look both
    // for the page by its number and for pages still listed under the palette.
    DGRemoveDialogItems(palette, 2);
    EXPECT_EQ(dg::FindDialog(pages[0]), nullptr);
    EXPECT_TRUE(dg::TabPagesOf(palette).empty());
    EXPECT_EQ(dg::FindItem(palette, 1)->type, DG_ITM_BUTTON);
}

// The edits and the tab control are each item 1 in their own dialog, so the number in a line says
// nothing until the dialog is known; the name after the last " in " decides.
TEST_F(DGViewItems, AnActionNamesAPageByTheTextOfItsTabAndItsItemById)
{
    const int16_t palette = Open();
    DGSetDialogTitle(palette, GS::UniString::FromUtf8("Palette"));
    const int16_t tabs = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 0, 0, 200, 100);
    std::vector<int16_t> pages;
    for (int16_t tab : {1, 2}) {
        DGTabControlInsertItem(palette, tabs, tab);
        DGTabControlSetItemText(palette, tabs, tab, GS::UniString::FromUtf8(tab == 1 ? "Lamp" : "Shade"));
        pages.push_back(DGCreateBlankTabPage(palette, tabs, tab, 200, 80));
        DGAppendDialogItem(pages.back(), DG_ITM_EDITTEXT, DG_ET_TEXT, 0, 5, 30, 60, 20);
    }
    // A page of 0 or more is an index into pages, so 0 is "Lamp" and 1 is "Shade". With -1 the
    // text goes to the palette's own item, and with -2 the line still parses but performing it
    // fails.
    const struct {
        const char* line;
        int16_t page;  // whose edit gets the text; 0: none
        const char* text;
    } cases[] = {
        {"type 1 warm in Shade", 1, "warm"},
        {"type 1 lights in hall in Lamp", 0, "lights in hall"},  // the last " in " names the page
        {"type 1 dim", -1, "dim"},                               // no page named: the palette's own item 1
        {"type 1 x in Nothing", -2, "x"},                        // names no dialog or page
    };
    for (const auto& c : cases) {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(c.line, action, error)) << error;
        EXPECT_EQ(action.text, c.text) << c.line;
        EXPECT_EQ(dg::PerformUserAction(action, 0), c.page != -2) << c.line;
        if (c.page >= 0) {
            EXPECT_EQ(dg::FindItem(pages[static_cast<size_t>(c.page)], 1)->text, c.text) << c.line;
        }
    }
    // Item 1 of the palette is the tab control itself, so it takes the text of the line that named
    // no page.
    EXPECT_EQ(dg::FindItem(palette, tabs)->text, "dim");
    dg::UserAction choose;
    std::string error;
    // This line is only parsed. It shows that an entry can be chosen by its text as well as by a
    // number.
    ASSERT_TRUE(dg::ParseUserAction("choose 1 Large in Shade", choose, error)) << error;
    EXPECT_EQ(choose.dialog, "Shade");
    EXPECT_EQ(choose.text, "Large");
}

// Compares a roll-down of style 1, one of style 3 and a user control of another type under the
// same click. The first answers with message 6, the change, and the other two with 4, the plain
// click.
TEST_F(DGViewItems, AUserClickOnARollDownWithAFoldMarkSendsTheChange)
{
    const int16_t palette = Open();
    const int16_t foldable = DGAppendDialogItem(palette, DG_ITM_USERCONTROL, 0, UC_ROLLDOWN, 0, 0, 90, 14);
    const int16_t fixed = DGAppendDialogItem(palette, DG_ITM_USERCONTROL, 0, UC_ROLLDOWN, 0, 20, 90, 14);
    const int16_t other = DGAppendDialogItem(palette, DG_ITM_USERCONTROL, 0, 7, 0, 40, 90, 14);
    UCRollDownSetStyle(palette, foldable, 1);
    UCRollDownSetStyle(palette, fixed, 3);
    UCRollDownSetText(palette, foldable, GS::UniString::FromUtf8("Title"));
    UCRollDownSetFont(palette, foldable, UC_ROLLDOWN_BOLD);
    // The item is no roll-down, so the call must leave its text empty, as the last check confirms.
    UCRollDownSetText(palette, other, GS::UniString::FromUtf8("not a roll-down"));
    DGSetItemValLong(palette, foldable, 1);
    for (int16_t item : {foldable, fixed, other}) {
        dg::UserAction click;
        click.item = item;
        dg::QueueUserAction(click);
    }
    dg::RunUserActions();
    const std::string p = std::to_string(palette);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"6 " + p + " " + std::to_string(foldable),
                                                        "4 " + p + " " + std::to_string(fixed),
                                                        "4 " + p + " " + std::to_string(other)}));
    EXPECT_EQ(dg::FindItem(palette, foldable)->value, 1.0);  // the dialog sets the new state
    EXPECT_EQ(dg::FindItem(palette, foldable)->text, "Title");
    // The roll-down's own bold constant is stored as the general font flag, so the two must not be
    // taken for the same value.
    EXPECT_EQ(dg::FindItem(palette, foldable)->fontFlags, DG_IS_BOLD);
    EXPECT_EQ(dg::FindItem(palette, other)->text, "");
}

// The thumb's share of the track is page / (range + page): 100 / (300 + 100) is a quarter. The bar
// is 102 pixels wide with one pixel of edge on each side, leaving a track of 100 and a thumb of
// 25.
TEST_F(DGViewItems, AScrollBarsThumbStandsForItsPageWithinTheRange)
{
    const int16_t palette = Open();
    const int16_t bar = DGAppendDialogItem(palette, DG_ITM_SCROLLBAR, 2, 0, 0, 0, 102, 14);
    DGShowItem(palette, bar);
    DGSetItemMinLong(palette, bar, 0);
    DGSetItemMaxLong(palette, bar, 300);
    DGScrollBarSetPageSize(palette, bar, 100);
    DGSetItemValLong(palette, bar, 400);  // beyond the range: the maximum
    EXPECT_EQ(DGGetItemValLong(palette, bar), 300);
    EXPECT_EQ(dg::FindItem(palette, bar)->pageSize, 100);
    // A thumb of a quarter of the track (25 of 100 pixels), at its end.
    const dg::Picture picture = dg::PaintDialog(palette);
    // At the maximum the thumb covers pixels 76 to 100 of the track, which runs from 1 to 100.
    // Pixel 75 is the last of the bare track, so a thumb one pixel too wide or misplaced fails
    // here.
    EXPECT_EQ(picture.At(75, 7), 0xFFE9E9E9u);
    EXPECT_EQ(picture.At(76, 7), 0xFFC2C2C2u);
    EXPECT_EQ(picture.At(100, 7), 0xFFC2C2C2u);
}

}  // namespace
