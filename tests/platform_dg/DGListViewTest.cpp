// The list view item: items with their texts, images and selection, the cell and image
// sizes; the scripted user's selection and double click as the callback hears them (from
// script lines); the tool-tip request with and without the per-item help style; and the
// grid of images and texts in a dialog picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dg/DGListView.h"
#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/gx/GxPixelMap.h"

namespace {

// The fixture fills a list view with three named items, and the tests drive it through DG calls or
// script lines. The callback writes each change, double click and help request as a line into this
// static vector, which SetUp clears because it outlives a test. Selections are compared as
// comma-separated item numbers, and a painted picture is checked by counting pixels within cells.
// Items count from 1, and 0 means none.
std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// Joins the selected item numbers with commas, "3,4" for two items, and gives an empty string when
// nothing is selected.
std::string Selected(int16_t dialogId, int16_t item)
{
    std::string text;
    for (int16_t listItem : DGListViewGetSelectedItems(dialogId, item))
        text += (text.empty() ? "" : ",") + std::to_string(listItem);
    return text;
}

int16_t Record(int16_t message, int16_t dialogId, int16_t item, DGUserData, DGMessageData data)
{
    // Item 0 means the message is for the dialog itself and not for one of its items.
    if (item == 0) return 0;
    switch (message) {
    case DG_MSG_CHANGE: Heard().push_back("change " + Selected(dialogId, item)); return 0;
    case DG_MSG_DOUBLECLICK: Heard().push_back("double " + Selected(dialogId, item)); return 0;
    case DG_MSG_ITEMHELP: {
        // The reference is not const because the answer goes back through the same record: the
        // callback fills in the text and returns 1 to say that it answered.
        auto& help = *reinterpret_cast<DGHelpMsgData*>(data);
        Heard().push_back("help " + std::to_string(help.listItem));
        // With no list item named there is nothing to describe, so the request stays unanswered
        // and the text untouched.
        if (help.listItem == 0) return 0;
        help.text = GS::UniString::FromUtf8("tip " + std::to_string(help.listItem));
        return 1;
    }
    default: return 0;
    }
}

// A square image of one colour as the host's image support gives it.
DG::Icon Square(int32_t side, uint32_t argb)
{
    GSPixMapHandle map = GXCreateGSPixMap(side, side, GXPixelType_ARGB32, 72, 0);
    uint8_t* bytes = GXGetGSPixMapBaseAddr(map);
    // Each pixel is four bytes in the order alpha, red, green, blue, written one by one so that
    // the host's byte order does not matter. The running index needs rows without padding: a side
    // of 40 means rows of exactly 160 bytes.
    for (int32_t i = 0; i < side * side; ++i) {
        bytes[i * 4] = 0xFF;
        bytes[i * 4 + 1] = (argb >> 16) & 0xFF;
        bytes[i * 4 + 2] = (argb >> 8) & 0xFF;
        bytes[i * 4 + 3] = argb & 0xFF;
    }
    const GX::Image image(map);
    // The map was created here and is released here, once the image has been made from it.
    GXDeleteGSPixMap(map);
    return DG::Icon(image);
}

class DGListView : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        dg::ClearUserActions();
        Heard().clear();
        palette = DGCreateBlankDockablePalette(300, 200, 0, 0, 0, 0, &Record, 0, {});
        list = DGAppendDialogItem(palette, DG_ITM_LISTVIEW, 1, 0, 0, 0, 300, 200);
        DGShowItem(palette, list);
        for (const char* name : {"alpha", "beta", "gamma"}) {
            const int16_t listItem = DGListViewInsertItem(palette, list, DG_LIST_BOTTOM);
            DGListViewSetItemText(palette, list, listItem, GS::UniString::FromUtf8(name));
        }
    }
    void TearDown() override { dg::Reset(); }

    std::string TextAt(int16_t listItem) const { return DGListViewGetItemText(palette, list, listItem).ToUtf8(); }

    // A line that does not parse fails the test, while one that parses but cannot be carried out
    // just returns false. Tests can therefore expect a refusal, such as opening item 4 of three.
    bool Script(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        if (!dg::ParseUserAction(line, action, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        return dg::PerformUserAction(action, palette);
    }

    int16_t palette = 0, list = 0;
};

TEST_F(DGListView, ItemsKeepTheirTextsImagesAndSelectionAcrossInsertsAndDeletes)
{
    DGListViewSetItemImage(palette, list, 2, DG::Icon(ACAPI_GetOwnResModule(), 546));
    DGListViewSelectItem(palette, list, 2, true);
    // Selecting a second item adds to the selection instead of replacing it.
    DGListViewSelectItem(palette, list, 3, true);
    EXPECT_EQ(DGListViewInsertItem(palette, list, 1), 1) << "an item before the first";
    EXPECT_EQ(TextAt(3), "beta");
    EXPECT_EQ(DGListViewGetItemImage(palette, list, 3).ResourceId(), 546);
    // Items 2 and 3 were selected, and the insert before item 1 moves both down by one.
    EXPECT_EQ(Selected(palette, list), "3,4") << "the selection moved with its items";
    // With several items selected, the single-item getter gives the first of them.
    EXPECT_EQ(DGListViewGetSelectedItem(palette, list), 3);
    DGListViewDeleteItem(palette, list, 3);
    // Deleting item 3 takes it out of the selection, and the other selected item moves up from 4
    // to 3.
    EXPECT_EQ(Selected(palette, list), "3");
    EXPECT_EQ(TextAt(9), "") << "outside the items";
    DGListViewSelectItem(palette, list, 0, true);
    EXPECT_EQ(DGListViewGetSelectedItem(palette, list), 0) << "item 0 clears the selection";
    DGListViewDeleteItem(palette, list, DG_ALL_ITEMS);
    EXPECT_EQ(DGListViewGetItemCount(palette, list), 0);

    DGListViewSetItemSize(palette, list, 85, 115);
    DGListViewSetImageSize(palette, list, 75, 0);
    EXPECT_EQ(DGListViewGetItemWidth(palette, list), 85);
    EXPECT_EQ(DGListViewGetItemHeight(palette, list), 115);
    EXPECT_EQ(DGListViewGetImageWidth(palette, list), 75);
    EXPECT_EQ(DGListViewGetImageHeight(palette, list), 1) << "a side is at least one pixel";
    const int16_t button = DGAppendDialogItem(palette, DG_ITM_BUTTON, 0, 0, 0, 0, 10, 10);
    EXPECT_EQ(DGListViewInsertItem(palette, button, DG_LIST_BOTTOM), 0) << "only list views hold items";
}

TEST_F(DGListView, TheScriptedUserSelectsAndDoubleClicksItemsAsTheCallbackHearsThem)
{
    const std::string id = std::to_string(list);
    ASSERT_TRUE(Script("select " + id + " 1,3"));
    ASSERT_TRUE(Script("open " + id + " 2"));
    ASSERT_TRUE(Script("open " + id + " 2"));
    // The select line gives one change for both items. The first open changes the selection from
    // 1,3 to 2 and then reports the double click; the second finds 2 already selected and reports
    // only the double click.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"change 1,3", "change 2", "double 2", "double 2"}))
        << "the first click of a double click changes only a selection that differs";
    Heard().clear();
    EXPECT_FALSE(Script("open " + id + " 4")) << "no such item";
    // Item 1 exists but 7 does not, and the whole line is refused: item 1 is not selected and no
    // change is sent.
    EXPECT_FALSE(Script("select " + id + " 1,7"));
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    EXPECT_EQ(Selected(palette, list), "2") << "a refused line leaves the selection";
}

TEST_F(DGListView, AToolTipRequestCarriesTheListItemOnlyWithThePerItemHelpStyle)
{
    // The style decides whether the item under the mouse is named in the request. Over item 2 the
    // callback hears 0 with the first style and 2 with the second; over no item it hears 0 even
    // with the second.
    struct Case {
        int16_t style, over;
        const char* heard;
        bool answered;
        const char* text;
    } cases[] = {
        {DG_LVHS_ITEM, 2, "help 0", false, ""},
        {DG_LVHS_LISTITEM, 2, "help 2", true, "tip 2"},
        {DG_LVHS_LISTITEM, 0, "help 0", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        Heard().clear();
        DGListViewSetHelpStyle(palette, list, c.style);
        bool answered = false;
        EXPECT_EQ(dg::AskToolTip(palette, list, c.over, answered).ToUtf8(), c.text);
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(Heard(), std::vector<std::string>{c.heard});
    }
}

TEST_F(DGListView, APictureShowsEachImageAtTheImageSizeInItsCellAndTheSelectedCell)
{
    // Cells of 85 by 115 start one pixel inside the frame, so the three lie side by side from x 1,
    // 86 and 171, and the last ends at 256 within the width of 300.
    DGListViewSetItemSize(palette, list, 85, 115);
    DGListViewSetImageSize(palette, list, 75, 75);
    DGListViewSetItemImage(palette, list, 1, Square(40, 0xFFFF0000));
    DGListViewSetItemImage(palette, list, 2, DG::Icon(ACAPI_GetOwnResModule(), 546));
    DGListViewSelectItem(palette, list, 3, true);
    const dg::Picture picture = dg::PaintDialog(palette);
    // Counts the pixels that pass the test; the right and bottom edges are not included, so
    // neighbouring areas can share a border value.
    auto count = [&](int32_t left, int32_t top, int32_t right, int32_t bottom, auto test) {
        int32_t found = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x) found += test(picture.At(x, y)) ? 1 : 0;
        return found;
    };
    const auto red = [](uint32_t p) { return p == 0xFFFF0000u; };
    // The first cell starts inside the frame; its image is centred, 5 pixels below its top.
    EXPECT_EQ(count(1, 1, 86, 116, red), 75 * 75) << "the image scaled to the image size";
    EXPECT_EQ(count(86, 0, 300, 200, red), 0) << "only in its own cell";
    // The second image covers x 91 to 165 and y 6 to 80, so this point, 128 and 41, lies near its
    // middle. The next check takes another point inside it and expects the same colour.
    const uint32_t iconColour = picture.At(86 + 42, 1 + 40);
    EXPECT_NE(iconColour, 0xFFFFFFFFu) << "the icon resource's square in the second cell";
    EXPECT_EQ(picture.At(86 + 30, 1 + 30), iconColour);
    // Only the blue channel is tested, so the red image would count as dark too. The area below
    // starts at y 82, just under the image, to keep it out.
    const auto dark = [](uint32_t p) { return (p & 0xFF) < 100; };
    EXPECT_GT(count(1, 82, 86, 116, dark), 5) << "the first item's text below its image";
    const auto highlighted = [](uint32_t p) { return p == 0xFFCCE4F7u; };
    // The cell has 85 * 115 = 9775 pixels, so the limit of 2000 leaves ample room for the text
    // drawn over the highlight.
    EXPECT_GT(count(171, 1, 256, 116, highlighted), 2000) << "the selected third cell";
    EXPECT_EQ(count(1, 1, 171, 116, highlighted), 0);
}

}  // namespace

// Item ids are counted within each dialog, so one number can name an item of the palette and
// another of its page. The palette's item is tried first, and the page's is used when that one has
// no rows.
TEST_F(DGListView, AScriptLinesItemIdNamesAListViewOfThePageWhenTheDialogsItemOfThatIdHasNoRows)
{
    DGSetDialogTitle(palette, GS::UniString::FromUtf8("Browser"));
    const int16_t button = DGAppendDialogItem(palette, DG_ITM_BUTTON, 0, 0, 0, 0, 10, 10);
    const int16_t tabs = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 1, 0, 0, 0, 300, 200);
    const int16_t page = DGCreateTabPage(palette, tabs, 300, 200);
    // Serves only to take the page's first id, so that the list view after it gets the same id as
    // the palette's second item, the button.
    DGAppendDialogItem(page, DG_ITM_BUTTON, 0, 0, 0, 0, 10, 10);
    const int16_t inner = DGAppendDialogItem(page, DG_ITM_LISTVIEW, 1, 0, 0, 0, 300, 200);
    ASSERT_EQ(inner, button) << "the page's list view and the palette's button share their id";
    DGListViewInsertItem(page, inner, DG_LIST_BOTTOM);
    ASSERT_TRUE(Script("select " + std::to_string(inner) + " 1 in Browser"));
    EXPECT_EQ(Selected(page, inner), "1");
    ASSERT_TRUE(Script("select " + std::to_string(list) + " 2 in Browser"));
    EXPECT_EQ(Selected(palette, list), "2") << "the palette's own list view";
    // The second line went to the palette's list view alone, so the page's selection is still the
    // one from the first line.
    EXPECT_EQ(Selected(page, inner), "1");
}
