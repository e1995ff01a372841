// The dialog manager's calls for the controls of a page: pop-ups, split buttons and the
// user-control pop-up with their entries, the roll-down's icon, background colours, item
// resolution, radio groups, the host's item objects, the font flags, the scripted user's
// clicks and choices on them, and their looks in a dialog picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemObjects.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGPopUp.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGScrollBar.h"
#include "platform/dg/DGSplitButton.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTabControl.h"
#include "platform/dg/DGTextSize.h"
#include "platform/dg/UCPopup.h"
#include "platform/dg/UCRollDown.h"
#include "tests/common/DialogPictures.h"

namespace {

// Collects what the dialog tells its owner, one text line for each message of interest, so that a
// test can compare content and order at once.
struct Messages {
    std::vector<std::string> lines;
    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData data)
    {
        // The callback is static, so the object comes back through the user data that was passed
        // when the palette was created.
        auto* self = reinterpret_cast<Messages*>(userData);
        // Clicks and changes become "message dialog item", the form the expected lines are built
        // in. Other messages leave no line, so they cannot disturb an exact comparison.
        if (message == DG_MSG_CLICK || message == DG_MSG_CHANGE)
            self->lines.push_back(std::to_string(message) + " " + std::to_string(dialogId) + " " +
                                  std::to_string(item));
        if (message == DG_MSG_RESOLUTIONCHANGE)
            self->lines.push_back("resolution " +
                                  std::to_string(reinterpret_cast<const DGResolutionMsgData*>(data)->factor));
        return 0;
    }
};

// The dialog state is shared by the process, so it is reset on both sides of a case. The reset in
// TearDown also runs before the member messages is destroyed, while the palette still holds a
// pointer to it.
class DGControlItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        palette = DGCreateBlankDockablePalette(400, 300, 0, 0, 0, 0, &Messages::Callback,
                                               reinterpret_cast<DGUserData>(&messages), {});
        // Creating the palette may leave calls in the log; they are taken out so that a test's
        // expected log starts with its own.
        dg::TakeCallLog();
    }
    void TearDown() override { dg::Reset(); }
    // The meaning of data depends on the type: the group for a radio button, the kind for a user
    // control, the flat look for a plain button. Since the log is emptied at the end, adding a
    // second item also drops the calls made before it.
    int16_t Add(int16_t type, int16_t variant, int32_t data, int16_t x = 0, int16_t y = 0, int16_t width = 80,
                int16_t height = 20)
    {
        const int16_t item = DGAppendDialogItem(palette, type, variant, data, x, y, width, height);
        DGShowItem(palette, item);
        dg::TakeCallLog();  // the log starts with what the test does to the item
        return item;
    }
    // Dereferences the lookup at once, so the item must exist. It is looked up afresh on each use
    // and so shows the state after the latest call.
    const dg::ItemState& State(int16_t item) const { return *dg::FindItem(palette, item); }
    // Goes through the text form of an action, so the parser is tested along with the action.
    // Nothing happens to the dialog until RunUserActions is called.
    static void Queue(const std::string& line)
    {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        dg::QueueUserAction(action);
    }
    static GS::UniString Text(const char* text) { return GS::UniString::FromUtf8(text); }

    Messages messages;
    int16_t palette = 0;
};

TEST_F(DGControlItems, PopUpEntriesAreInsertedNamedAndGetTheirIconsAndFonts)
{
    const int16_t popUp = Add(DG_ITM_POPUPCONTROL, 100, 0);
    DGPopUpInsertItem(palette, popUp, 1);
    // Positions count from 1. After the third insertion, again at 1, there are three entries and
    // the two older ones have moved to 2 and 3, which is why the text for 3 lands in the last
    // place.
    DGPopUpInsertItem(palette, popUp, 2);
    DGPopUpInsertItem(palette, popUp, 1);  // before the first
    DGPopUpSetItemText(palette, popUp, 1, Text("First"));
    DGPopUpSetItemText(palette, popUp, 3, Text("Third"));
    DGPopUpSetItemText(palette, popUp, 4, Text("None"));  // no such entry
    DGPopUpSetItemIcon(palette, popUp, 3, DG::Icon(1, 77));
    DGPopUpSetItemStyle(palette, popUp, 3, DG_IS_BOLD);
    EXPECT_EQ(State(popUp).entries, (std::vector<std::string>{"First", "", "Third"}));
    // No entry was chosen, yet the value is 1: a pop-up that has entries starts on its first.
    EXPECT_EQ(State(popUp).value, 1.0);
    ASSERT_EQ(State(popUp).entryLooks.size(), 3u);
    // The looks lie in a list beside the entries and are counted from 0, so entry 3 of the calls
    // is index 2 here.
    EXPECT_EQ(State(popUp).entryLooks[2].iconId, 77);
    EXPECT_EQ(State(popUp).entryLooks[2].fontFlags, DG_IS_BOLD);
    EXPECT_EQ(State(popUp).entryLooks[0].iconId, 0);
    const std::string id = std::to_string(palette) + " " + std::to_string(popUp);
    // The text for entry 4 left no line, so a call that names a missing entry is dropped before it
    // is logged. Accepted calls are logged in order, with the entry's number before its value.
    EXPECT_EQ(dg::TakeCallLog(), (std::vector<std::string>{"PopUpInsert " + id + " 1", "PopUpInsert " + id + " 2",
                                                           "PopUpInsert " + id + " 1", "PopUpText " + id + " 1 First",
                                                           "PopUpText " + id + " 3 Third", "PopUpIcon " + id + " 3 77",
                                                           "PopUpStyle " + id + " 3 16"}));
    // The calls of one kind of item leave the others alone.
    const int16_t button = Add(DG_ITM_BUTTON, 7, 0);
    dg::TakeCallLog();
    // Each of the three calls gets an item of the wrong kind: a plain button, an ordinary pop-up
    // and a button without the split variant. None may add an entry or leave a line in the log.
    DGPopUpInsertItem(palette, button, 1);
    UCPopupAppendItem(palette, popUp);
    DGSplitButtonAppendItem(palette, button, Text("x"), DG::Icon());
    EXPECT_TRUE(State(button).entries.empty());
    EXPECT_EQ(State(popUp).entries.size(), 3u);
    EXPECT_TRUE(dg::TakeCallLog().empty());
}

TEST_F(DGControlItems, SplitButtonsAndUserPopupsHoldTheirLooksAndEntries)
{
    // A split button is an ordinary button item with a variant of its own, and it is the variant
    // that makes it accept the split button calls.
    const int16_t split = Add(DG_ITM_BUTTON, DG_SPLITBUTTON_VARIANT, 0);
    DGSplitButtonSetArrowPartWidth(palette, split, 10);
    DGSplitButtonSetAlignment(palette, split, DG_SPLITBUTTON_RIGHT);
    DGSplitButtonAppendItem(palette, split, Text("One"), DG::Icon());
    DGSplitButtonAppendItem(palette, split, Text("Two"), DG::Icon(1, 5));
    // Replaces the empty icon given when the first entry was appended; the second entry's icon 5
    // must stay as it is.
    DGSplitButtonSetItemIcon(palette, split, 1, DG::Icon(1, 6));
    EXPECT_EQ(State(split).partWidth, 10);
    EXPECT_EQ(State(split).alignment, DG_SPLITBUTTON_RIGHT);
    EXPECT_EQ(State(split).entries, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(State(split).entryLooks[0].iconId, 6);
    EXPECT_EQ(State(split).entryLooks[1].iconId, 5);

    const int16_t popup = Add(DG_ITM_USERCONTROL, 0, UC_POPUP);
    UCPopupSetControlKind(palette, popup, UC_POPUP_TEXTS);
    UCPopupSetButtonType(palette, popup, 2);
    UCPopupSetAlignment(palette, popup, UC_POPUP_CENTER);
    // Appending gives entries without text. Only the second is named afterwards, so the first
    // shows what an untouched entry holds.
    for (int entry = 0; entry < 2; ++entry) UCPopupAppendItem(palette, popup);
    UCPopupSetItemText(palette, popup, 2, Text("Second"));
    UCPopupSetItemIcon(palette, popup, 2, DG::Icon(1, 9));
    UCPopupSetItemTextStyle(palette, popup, 2, DG_IS_ITALIC);
    EXPECT_EQ(State(popup).controlKind, UC_POPUP_TEXTS);
    EXPECT_EQ(State(popup).buttonType, 2);
    EXPECT_EQ(State(popup).alignment, UC_POPUP_CENTER);
    EXPECT_EQ(State(popup).entries, (std::vector<std::string>{"", "Second"}));
    EXPECT_EQ(State(popup).entryLooks[1].iconId, 9);
    EXPECT_EQ(State(popup).entryLooks[1].fontFlags, DG_IS_ITALIC);
    const std::string id = std::to_string(palette) + " " + std::to_string(popup);
    const std::vector<std::string> log = dg::TakeCallLog();
    // Each line is looked for on its own, because the log also has the first append and the order
    // is not at issue here. The append line carries the number of the new entry, 2 for the second.
    for (const std::string& line :
         {"UCPopupKind " + id + " 1", "UCPopupButtonType " + id + " 2", "UCPopupAlignment " + id + " 3",
          "UCPopupAppend " + id + " 2", "UCPopupText " + id + " 2 Second", "UCPopupIcon " + id + " 2 9",
          "UCPopupStyle " + id + " 2 32"})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
}

TEST_F(DGControlItems, ARollDownKeepsItsIconAndItsIconFieldWidth)
{
    const int16_t roll = Add(DG_ITM_USERCONTROL, 0, UC_ROLLDOWN);
    const int16_t other = Add(DG_ITM_USERCONTROL, 0, UC_POPUP);
    // Both items get the same two calls. The pop-up is a user control as well, so telling them
    // apart takes the control's kind and not only the item's type.
    for (int16_t item : {roll, other}) {
        UCRollDownSetIcon(palette, item, DG::Icon(1, 42));
        UCRollDownSetIconFieldWidth(palette, item, 28);
    }
    EXPECT_EQ(State(roll).iconId, 42);
    EXPECT_EQ(State(roll).partWidth, 28);
    EXPECT_EQ(State(other).iconId, 0);
    const std::string id = std::to_string(palette) + " " + std::to_string(roll);
    // Exactly two lines for four calls: those made on the pop-up are neither stored nor logged.
    EXPECT_EQ(dg::TakeCallLog(),
              (std::vector<std::string>{"RollDownIcon " + id + " 42", "RollDownIconWidth " + id + " 28"}));
}

TEST_F(DGControlItems, BackgroundColoursWidenToSixteenBitsAndTheResolutionIsTheHoldingDialogs)
{
    const int16_t label = Add(DG_ITM_STATICTEXT, 0, 0);
    DGSetItemBackgroundColor(palette, label, 255, 128, 0);
    // A separate flag says that a colour was set, so that black, which is all zeros, can be told
    // from no colour at all.
    EXPECT_TRUE(State(label).hasBackground);
    EXPECT_EQ(State(label).background.red, 65535);
    // Each byte is multiplied by 257, which maps the full range exactly: 255 * 257 = 65535 and 128
    // * 257 = 32896. A shift by eight bits would give only 65280 for full white.
    EXPECT_EQ(State(label).background.green, 32896);
    EXPECT_EQ(State(label).background.blue, 0);

    const int16_t tabs = Add(DG_ITM_TABCONTROL, 1, 0, 0, 0, 300, 200);
    // A tab page is a dialog with an id of its own, so the item inside it is addressed by the
    // page's id and not the palette's.
    const int16_t page = DGCreateTabPage(palette, tabs, 300, 200);
    const int16_t inner = DGAppendDialogItem(page, DG_ITM_USERITEM, 0, 0, 10, 10, 1, 1);
    EXPECT_EQ(DGGetItemResolutionFactor(page, inner), 1.0);
    // The factor is set on the palette alone. The page's item must report it too, and the
    // palette's callback must hear of it exactly once, with the factor written out in six
    // decimals.
    dg::SetScaleFactor(palette, 1.5);
    EXPECT_EQ(messages.lines, std::vector<std::string>{"resolution 1.500000"});
    EXPECT_EQ(DGGetItemResolutionFactor(page, inner), 1.5);
    EXPECT_EQ(DGGetItemResolutionFactor(palette, label), 1.5);
    EXPECT_EQ(DGGetItemResolutionFactor(page, 99), 1.0);  // no such item
}

TEST_F(DGControlItems, ARadioButtonSetOnClearsOnlyTheOthersOfItsGroup)
{
    // The last argument is the group: a and b share group 1 and c is in group 2. The check box
    // below also has 1 as its data, to show that a matching number does not make it part of a
    // radio group.
    const int16_t a = Add(DG_ITM_RADIOBUTTON, 1, 1), b = Add(DG_ITM_RADIOBUTTON, 1, 1),
                  c = Add(DG_ITM_RADIOBUTTON, 1, 2);
    const int16_t check = Add(DG_ITM_CHECKBOX, 1, 1);
    for (int16_t item : {a, c, check}) DGSetItemValLong(palette, item, 1);
    // Only a may change through this call. The later call that turns b off must not touch other
    // items either, as only switching on clears the neighbours.
    DGSetItemValLong(palette, b, 1);
    EXPECT_EQ(DGGetItemValLong(palette, a), 0);
    EXPECT_EQ(DGGetItemValLong(palette, b), 1);
    EXPECT_EQ(DGGetItemValLong(palette, c), 1);  // another group
    EXPECT_EQ(DGGetItemValLong(palette, check), 1);
    DGSetItemValLong(palette, b, 0);
    EXPECT_EQ(DGGetItemValLong(palette, c), 1);
}

TEST_F(DGControlItems, TheScriptedUserTurnsChecksSetsRadiosAndChoosesEntriesByNumberOrText)
{
    const int16_t check = Add(DG_ITM_CHECKBOX, 1, 0);
    const int16_t first = Add(DG_ITM_RADIOBUTTON, 1, 1), second = Add(DG_ITM_RADIOBUTTON, 1, 1);
    const int16_t popup = Add(DG_ITM_USERCONTROL, 0, UC_POPUP);
    for (const char* entry : {"Small", "Large Size"}) {
        UCPopupAppendItem(palette, popup);
        // Read after the append, the size is the number of the new entry, counted from 1.
        UCPopupSetItemText(palette, popup, static_cast<int16_t>(State(popup).entries.size()), Text(entry));
    }
    // Turned on beforehand so that the scripted click on its neighbour has something to clear.
    DGSetItemValLong(palette, first, 1);
    const std::string p = std::to_string(palette) + " ";
    // The rows run in order on the same items, so each starts from what the one before left: the
    // same click line first turns the check on and then off. The expected message begins with 4
    // for a click and 6 for a choice.
    const struct {
        std::string line;
        int16_t item;
        int32_t value;
        std::string message;
    } cases[] = {
        {"click " + std::to_string(check), check, 1, "4 " + p + std::to_string(check)},
        {"click " + std::to_string(check), check, 0, "4 " + p + std::to_string(check)},
        {"click " + std::to_string(second), second, 1, "4 " + p + std::to_string(second)},
        {"choose " + std::to_string(popup) + " Large Size", popup, 2, "6 " + p + std::to_string(popup)},
        {"choose " + std::to_string(popup) + " 1", popup, 1, "6 " + p + std::to_string(popup)},
    };
    for (const auto& c : cases) {
        // With the lines emptied in each round, the comparison below also proves that an action
        // sends one message and no more.
        messages.lines.clear();
        Queue(c.line);
        dg::RunUserActions();
        EXPECT_EQ(DGGetItemValLong(palette, c.item), c.value) << c.line;
        EXPECT_EQ(messages.lines, std::vector<std::string>{c.message}) << c.line;
    }
    EXPECT_EQ(DGGetItemValLong(palette, first), 0);  // the click on its neighbour cleared it
    // An entry that the list lacks is no choice.
    messages.lines.clear();
    dg::UserAction action;
    std::string error;
    // The line is well formed, so parsing succeeds. Whether the entry exists is known only when
    // the action is performed on the dialog, and there it fails without changing the value or
    // sending a message.
    ASSERT_TRUE(dg::ParseUserAction("choose " + std::to_string(popup) + " Huge", action, error));
    EXPECT_FALSE(dg::PerformUserAction(action, palette));
    EXPECT_EQ(DGGetItemValLong(palette, popup), 1);
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(DGControlItems, ItemObjectsAreNotedWhenTheyAreMade)
{
    const int16_t button = Add(DG_ITM_BUTTON, 7, 0);
    const DG::Panel panel(palette);
    {
        // The inner scope ends both objects before the log is read, so the two expected lines also
        // show that their destruction is not logged.
        DG::Button made(panel, button);
        // The test has added no item numbered 3: the note is made from the panel's id and the
        // given number.
        UC::RollDown roll(panel, 3);
        EXPECT_EQ(made.GetPanelId(), palette);
        EXPECT_EQ(made.GetId(), button);
    }
    const std::string p = std::to_string(palette);
    EXPECT_EQ(dg::TakeCallLog(), (std::vector<std::string>{"ItemObject " + p + " " + std::to_string(button) + " Button",
                                                           "ItemObject " + p + " 3 RollDown"}));
}

TEST_F(DGControlItems, TheFontFlagsOfTheTextStylesChangeTheFaceAndSize)
{
    // Measures the same word each time, so any difference in width comes from the flags alone. The
    // cases compare widths and name none in pixels, which keeps them valid for other fonts.
    const auto width = [](int32_t flags) {
        return DG::Utils::GetTextDimensions(GS::UniString::FromUtf8("Settings"), flags, 500, 500, 1.0, false).width;
    };
    const int16_t plain = width(0);
    EXPECT_GT(width(16), plain);     // bold
    EXPECT_LT(width(4), plain);      // small
    EXPECT_LT(width(8), width(4));   // extra small
    // The flags combine as bits: 20 is 16 for bold plus 4 for small, so the text is wider than
    // small text alone.
    EXPECT_GT(width(20), width(4));  // small bold
    EXPECT_EQ(width(48), plain);     // underlined keeps the plain face
    EXPECT_LT(DG::Utils::LineHeight(4), DG::Utils::LineHeight(0));
}

}  // namespace

namespace {

using tsltest::DarkPixels;

// Pixels are compared with these values exactly, so a change to the painter's colours must be
// repeated here.
constexpr uint32_t kFace = 0xFFF0F0F0, kButtonFrame = 0xFFADADAD, kPressed = 0xFFCCE4F7, kThumb = 0xFF0078D7;

TEST_F(DGControlItems, ThePictureShowsEachControlWithItsState)
{
    // The items are laid out without overlapping, so dark pixels counted in one item's rectangle
    // cannot come from another.
    const int16_t framed = Add(DG_ITM_BUTTON, 7, 0, 10, 10, 80, 24);
    const int16_t flat = Add(DG_ITM_BUTTON, 7, DG_BUTTON_FLAT, 100, 10, 80, 24);
    const int16_t checked = Add(DG_ITM_CHECKBOX, 1, 0, 10, 40, 80, 18);
    const int16_t unchecked = Add(DG_ITM_CHECKBOX, 1, 0, 100, 40, 80, 18);
    const int16_t radioOn = Add(DG_ITM_RADIOBUTTON, 1, 1, 10, 62, 80, 18);
    const int16_t radioOff = Add(DG_ITM_RADIOBUTTON, 1, 1, 100, 62, 80, 18);
    const int16_t pushed = Add(DG_ITM_CHECKBOX, 3, 0, 190, 40, 80, 22);
    const int16_t right = Add(DG_ITM_STATICTEXT, DG_IS_RIGHT, 0, 10, 90, 200, 18);
    const int16_t group = Add(DG_ITM_GROUPBOX, 0, 0, 10, 120, 200, 60);
    const int16_t slider = Add(DG_ITM_SLIDER, 0, 5, 220, 120, 150, 24);
    const int16_t number = Add(DG_ITM_EDITTEXT, DG_ET_INTEGER, 0, 220, 150, 80, 20);
    for (int16_t item : {framed, flat}) DGSetItemText(palette, item, Text("Go"));
    for (int16_t item : {checked, unchecked, radioOn, radioOff}) DGSetItemText(palette, item, Text(""));
    DGSetItemText(palette, right, Text("End"));
    DGSetItemText(palette, group, Text("Options"));
    for (int16_t item : {checked, radioOn, pushed}) DGSetItemValLong(palette, item, 1);
    // The range is set before the value, so that 10 is already within it and stands for the far
    // right end.
    DGSetItemMinLong(palette, slider, 0);
    DGSetItemMaxLong(palette, slider, 10);
    DGSetItemValLong(palette, slider, 10);
    DGSetItemValLong(palette, number, 42);

    const dg::Picture picture = dg::PaintDialog(palette);
    ASSERT_EQ(picture.width, 400);
    const auto box = [&](int16_t item) { return State(item).rect; };
    // Samples halfway down an edge, clear of the corners and of a caption that interrupts the top
    // line.
    const auto middle = [&](int16_t item) { return (box(item).top + box(item).bottom) / 2; };
    // A framed button has its frame, a flat one only its text.
    EXPECT_EQ(picture.At(box(framed).left, middle(framed)), kButtonFrame);
    EXPECT_EQ(picture.At(box(flat).left, middle(flat)), kFace);
    // The counts are low bounds for some ink being there, not measured amounts, so small
    // differences in how glyphs are drawn do not matter.
    EXPECT_GT(DarkPixels(picture, box(flat)), 10);
    // The tick inside a checked box's mark, none in an unchecked one's.
    const auto mark = [&](int16_t item) {
        const DGRect r = box(item);
        // The mark is 13 pixels high and centred in the item. For an item at y 40 and 18 high that
        // is 40 + (18 - 13) / 2 = 42; going one pixel inwards leaves an 11 by 11 square without
        // the mark's own outline.
        const int16_t top = static_cast<int16_t>(r.top + (r.bottom - r.top - 13) / 2);
        return DGRect{static_cast<int16_t>(r.left + 1), static_cast<int16_t>(top + 1),
                      static_cast<int16_t>(r.left + 12), static_cast<int16_t>(top + 12)};
    };
    EXPECT_GT(DarkPixels(picture, mark(checked)), 10);
    EXPECT_EQ(DarkPixels(picture, mark(unchecked)), 0);
    EXPECT_GT(DarkPixels(picture, mark(radioOn)), 4);
    EXPECT_EQ(DarkPixels(picture, mark(radioOff)), 0);
    // A push-like check that is on stays pressed.
    EXPECT_EQ(picture.At(box(pushed).left + 2, box(pushed).top + 2), kPressed);
    // A right-aligned text stands at the right end of its item.
    const DGRect r = box(right);
    // The item is 200 wide, so its left 150 pixels must be empty and the short word must fit in
    // the last 50.
    EXPECT_EQ(DarkPixels(picture, {r.left, r.top, static_cast<int16_t>(r.left + 150), r.bottom}), 0);
    EXPECT_GT(DarkPixels(picture, {static_cast<int16_t>(r.left + 150), r.top, r.right, r.bottom}), 10);
    // The group box's frame and the caption that breaks its top line.
    const DGRect g = box(group);
    EXPECT_EQ(picture.At(g.left, middle(group)), kButtonFrame);
    // The frame itself is too light to be relied on as ink, so the caption is looked for
    // separately, in the top 16 rows where it stands.
    EXPECT_GT(DarkPixels(picture, {g.left, g.top, g.right, static_cast<int16_t>(g.top + 16)}), 20);
    // The slider's thumb at the top of its range stands at its right end.
    const DGRect s = box(slider);
    // Both samples lie 4 pixels in from an end and 10 down. Checking that the left one is not the
    // thumb's colour rules out a track painted in that colour along its whole length.
    EXPECT_EQ(picture.At(s.right - 4, s.top + 10), kThumb);
    EXPECT_NE(picture.At(s.left + 4, s.top + 10), kThumb);
    // A number edit shows its value.
    EXPECT_GT(DarkPixels(picture, box(number)), 10);
}

TEST_F(DGControlItems, AStaticTextWrapsAfterWholeWordsWhereItHasRoomBelow)
{
    const std::string words = "Tessaline opens the door for existing models of various formats";
    // Item heights are given in multiples of this, so the rows of the table keep their meaning if
    // the font's size changes.
    const int16_t line = DG::Utils::LineHeight(0);
    const struct {
        const char* what;
        std::string text;
        // The second number is the height of the item in lines, not the number of lines the text
        // is expected to take.
        int16_t width, lines;
        bool inkOnLineTwo;
    } cases[] = {
        {"too wide for one line", words, 120, 4, true},
        {"one line tall: the rest is cut", words, 120, 1, false},
        {"fits on its line", "Short text", 200, 4, false},
        {"a word wider than the item keeps its line", "Tessalineopensthedoorforexisting models", 60, 4, true},
    };
    for (const auto& c : cases) {
        // Adds the row's description to a failure, as all rows share the same assertions.
        SCOPED_TRACE(c.what);
        const int16_t label = Add(DG_ITM_STATICTEXT, 0, 0, 10, 10, c.width, static_cast<int16_t>(c.lines * line));
        DGSetItemText(palette, label, Text(c.text.c_str()));
        const dg::Picture picture = dg::PaintDialog(palette);
        const DGRect r = State(label).rect;
        const DGRect first{r.left, r.top, r.right, static_cast<int16_t>(r.top + line)};
        // For the item that is one line tall this strip lies just below it. Ink there would then
        // mean text spilling out of the item and not a second line.
        const DGRect second{r.left, static_cast<int16_t>(r.top + line), r.right,
                            static_cast<int16_t>(r.top + 2 * line)};
        EXPECT_GT(DarkPixels(picture, first), 10);
        // Turned into yes or no first, so one assertion covers both the rows that wrap and those
        // that must not.
        EXPECT_EQ(DarkPixels(picture, second) > 0, c.inkOnLineTwo);
        // Nothing is drawn outside the item.
        EXPECT_EQ(DarkPixels(picture, {r.right, r.top, 400, r.bottom}), 0);
        // All labels stand at the same place and are never removed, so without hiding this one its
        // text would show up in the next row's picture.
        DGHideItem(palette, label);
    }
}

}  // namespace
