// The list box item: rows with their cells, user data and selection kept across inserts and
// deletes, the scripted user's click on a row and column as the callback hears it (from a
// script line too), and the header, colours and selection in a dialog picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGListBox.h"
#include "platform/dg/DGListBoxState.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"

namespace {

// The fixture builds a list box of three rows and two columns, and the tests read it back through
// DG getters, through what the callback hears, or by counting pixels in a painted picture. Rows
// and columns count from 1, and 0 means none. The callback gets no user data, so it writes to this
// function's static vector, which outlives each test and must be cleared in SetUp.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

int16_t Record(int16_t message, int16_t dialogId, int16_t item, DGUserData, DGMessageData data)
{
    // The data is read as click data below, which holds just for a click on an item, so this check
    // has to come before the cast.
    if (item == 0 || message != DG_MSG_CLICK) return 0;
    const auto& click = *reinterpret_cast<const DGListBoxClickData*>(data);
    // The selection is read while the callback runs, which shows whether the row was selected
    // before the click was reported.
    Heard().push_back("click " + std::to_string(click.listItem) + " " + std::to_string(click.tabIndex) + " selected " +
                      std::to_string(DGListBoxGetSelected(dialogId, item)));
    return 0;
}

class DGListBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        dg::ClearUserActions();
        Heard().clear();
        palette = DGCreateBlankDockablePalette(240, 200, 0, 0, 0, 0, &Record, 0, {});
        list = DGAppendDialogItem(palette, DG_ITM_LISTBOX, 65, 15, 0, 0, 240, 200);
        DGShowItem(palette, list);
        DGListBoxSetTabFieldCount(palette, list, 2);
        DGListBoxSetTabFieldProperties(palette, list, 1, 0, 120, DG_IS_LEFT, DG_IS_TRUNCEND, true);
        DGListBoxSetTabFieldProperties(palette, list, 2, 120, 238, DG_IS_LEFT, DG_IS_TRUNCEND, false);
        for (const char* name : {"alpha", "beta", "gamma"}) {
            // The bottom insert returns the new row's number, so the rows get the user data 101,
            // 102 and 103.
            const int16_t row = DGListBoxInsertItem(palette, list, DG_LIST_BOTTOM);
            DGListBoxSetTabItemText(palette, list, row, 1, GS::UniString::FromUtf8(name));
            DGListBoxSetItemUserData(palette, list, row, 100 + row);
        }
    }
    void TearDown() override { dg::Reset(); }

    std::string TextAt(int16_t row, int16_t column) const
    {
        return DGListBoxGetTabItemText(palette, list, row, column).ToUtf8();
    }

    int16_t palette = 0, list = 0;
};

TEST_F(DGListBox, RowsKeepTheirCellsUserDataAndSelectionAcrossInsertsAndDeletes)
{
    EXPECT_EQ(DGListBoxGetItemCount(palette, list), 3);
    // The width is the right edge of the last column, 238, not the item's own 240.
    EXPECT_EQ(DGListBoxGetItemWidth(palette, list), 238);
    DGListBoxSelectItem(palette, list, 2);
    EXPECT_EQ(DGListBoxInsertItem(palette, list, 1), 1) << "a row before the first";
    // "beta" was row 2 with user data 102; the insert before row 1 makes it row 3, and text, user
    // data and selection go with it.
    EXPECT_EQ(DGListBoxGetSelected(palette, list), 3) << "the selected row moved down with its text";
    EXPECT_EQ(TextAt(3, 1), "beta");
    EXPECT_EQ(DGListBoxGetItemUserData(palette, list, 3), 102);
    EXPECT_EQ(TextAt(3, 2), "") << "a column never set is empty";
    EXPECT_EQ(TextAt(9, 1), "") << "outside the rows";
    DGListBoxDeleteItem(palette, list, 3);
    EXPECT_EQ(DGListBoxGetSelected(palette, list), 0) << "the selected row is gone";
    DGListBoxSetScrollPosition(palette, list, 2);
    DGListBoxDeleteItem(palette, list, DG_ALL_ITEMS);
    EXPECT_EQ(DGListBoxGetItemCount(palette, list), 0);
    // With all rows gone the scroll position falls back from 2 to 1, its value for an empty list.
    EXPECT_EQ(DGListBoxGetScrollPosition(palette, list), 1);
    const int16_t button = DGAppendDialogItem(palette, DG_ITM_BUTTON, 0, 0, 0, 0, 10, 10);
    EXPECT_EQ(DGListBoxInsertItem(palette, button, DG_LIST_BOTTOM), 0) << "only list boxes hold rows";
}

TEST_F(DGListBox, AClickOnARowAndColumnSelectsTheRowBeforeTheCallbackHearsIt)
{
    dg::UserAction action;
    std::string error;
    // The numbers after the item id are the row and the column. Column 3 reaches the callback as
    // given, although the list has two columns.
    ASSERT_TRUE(dg::ParseUserAction("cell " + std::to_string(list) + " 2 3", action, error)) << error;
    ASSERT_TRUE(dg::PerformUserAction(action, palette));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"click 2 3 selected 2"}));
    // The action's value is the row, and 4 is past the last of the three.
    action.value = 4;
    EXPECT_FALSE(dg::PerformUserAction(action, palette)) << "no such row";
    EXPECT_FALSE(dg::ParseUserAction("cell " + std::to_string(list) + " 2", action, error)) << "no column";
    // Neither refused attempt reached the callback, so the one click from before is still all it
    // heard.
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(DGListBox, APictureShowsTheHeaderTheColouredCellAndTheSelectedRow)
{
    const auto countOf = [](const dg::Picture& picture, auto test) {
        size_t count = 0;
        for (uint32_t pixel : picture.pixels) count += test(pixel) ? 1 : 0;
        return count;
    };
    // Colour channels of 16 bits end up as 8 in the picture: 20000, 40000 and 60000 become about
    // 78, 156 and 233. The ranges around them leave room for the blended edges of the letters.
    const auto bluish = [](uint32_t p) {
        return ((p >> 16) & 0xFF) < 110 && ((p >> 8) & 0xFF) > 120 && ((p >> 8) & 0xFF) < 180 && (p & 0xFF) > 200;
    };
    const auto header = [](uint32_t p) { return p == 0xFFE8E8E8; };
    const auto selection = [](uint32_t p) { return p == 0xFF0078D7; };
    // Painted before the header, colour and selection are set, as the baseline for the counts
    // below.
    const dg::Picture plain = dg::PaintDialog(palette);
    EXPECT_LT(countOf(plain, header), 50u) << "no header texts, no header (a few text edge pixels share its grey)";
    EXPECT_EQ(countOf(plain, selection), 0u);

    DGListBoxSetHeaderItemText(palette, list, 1, GS::UniString::FromUtf8("Name"));
    DGListBoxSetTabItemText(palette, list, 1, 2, GS::UniString::FromUtf8("coloured"));
    // The coloured cell is in row 1 and the selection in row 3, so the highlight does not mix with
    // the coloured text.
    DGListBoxSetTabItemColor(palette, list, 1, 2, {20000, 40000, 60000});
    DGListBoxSelectItem(palette, list, 3);
    const dg::Picture shown = dg::PaintDialog(palette);
    EXPECT_GT(countOf(shown, header), 500u);
    EXPECT_GT(countOf(shown, bluish), 10u) << "the coloured cell";
    EXPECT_GT(countOf(shown, selection), 500u) << "the selected row";
}

}  // namespace
