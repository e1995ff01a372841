// The dialog manager's side of values that disagree and of number texts: the various state of
// edits, check boxes, pop-ups and attribute pop-ups shown in place of their values until the
// user gives one, the check box state, a user-control pop-up's own button look, and the
// language's decimal character with its single-byte conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGDecimalChar.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/dg/UC257.h"
#include "platform/dg/UCPopup.h"
#include "tests/common/DialogPictures.h"

namespace {

int16_t ChangeMessages = 0;

int16_t CountChanges(int16_t message, int16_t, int16_t, DGUserData, DGMessageData)
{
    if (message == DG_MSG_CHANGE || message == DG_MSG_CLICK) ++ChangeMessages;
    return 0;
}

class DGVariousState : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        ChangeMessages = 0;
        palette = DGCreateBlankDockablePalette(400, 300, 0, 0, 0, 0, &CountChanges, 0, {});
    }
    void TearDown() override { dg::Reset(); }
    int16_t Add(int16_t type, int16_t variant, int32_t data, int16_t y)
    {
        const int16_t item = DGAppendDialogItem(palette, type, variant, data, 10, y, 120, 20);
        DGShowItem(palette, item);
        return item;
    }
    // Entries "First", "Second" and `last`, the second chosen.
    int16_t AddPopup(int16_t y, const char* last)
    {
        const int16_t popup = Add(DG_ITM_USERCONTROL, 0, UC_POPUP, y);
        UCPopupSetControlKind(palette, popup, UC_POPUP_TEXTS);
        for (const char* entry : {"First", "Second", last}) {
            UCPopupAppendItem(palette, popup);
            UCPopupSetItemText(palette, popup, static_cast<int16_t>(dg::FindItem(palette, popup)->entries.size()),
                               GS::UniString::FromUtf8(entry));
        }
        DGSetItemValLong(palette, popup, 2);
        return popup;
    }
    // The item's pixels, shifted so that items at different places compare.
    std::vector<uint32_t> Pixels(const dg::Picture& picture, int16_t item) const
    {
        const DGRect r = dg::FindItem(palette, item)->rect;
        std::vector<uint32_t> pixels;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) pixels.push_back(picture.At(x, y));
        return pixels;
    }
    static void Perform(const std::string& line, int16_t front)
    {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        EXPECT_TRUE(dg::PerformUserAction(action, front)) << line;
    }
    int16_t palette = 0;
};

TEST_F(DGVariousState, AnItemShowsItsVariousTextInPlaceOfItsValueUntilTheUserGivesOne)
{
    const GS::UniString mixed = GS::UniString::FromUtf8("(mixed)");
    const int16_t number = Add(DG_ITM_EDITTEXT, DG_ET_REALNUMBER, 0, 10);
    const int16_t text = Add(DG_ITM_EDITTEXT, DG_ET_TEXT, 0, 40);
    const int16_t popup = AddPopup(70, "Third");
    const int16_t check = Add(DG_ITM_CHECKBOX, 1, 0, 100);
    // What the various items must look like: a text edit and a pop-up that show "(mixed)" as
    // their value, and a check box that is off.
    const int16_t textLike = Add(DG_ITM_EDITTEXT, DG_ET_TEXT, 0, 130);
    const int16_t popupLike = AddPopup(160, "(mixed)");
    const int16_t uncheckedLike = Add(DG_ITM_CHECKBOX, 1, 0, 190);
    DGSetItemText(palette, textLike, mixed);
    DGSetItemValLong(palette, popupLike, 3);
    for (int16_t item : {check, uncheckedLike}) DGSetItemText(palette, item, GS::UniString());
    DGSetItemValDouble(palette, number, 2.5);
    DGSetItemText(palette, text, GS::UniString::FromUtf8("brick"));
    DGSetCheckBoxState(palette, check, true);
    for (int16_t item : {number, text, check}) {
        DGSetItemVariousState(palette, item, true);
        DGSetItemVariousText(palette, item, mixed);
    }
    UCPopupSetVariousState(palette, popup, true);
    UCPopupSetVariousText(palette, popup, mixed);

    const dg::Picture picture = dg::PaintDialog(palette);
    EXPECT_EQ(Pixels(picture, number), Pixels(picture, textLike));
    EXPECT_EQ(Pixels(picture, text), Pixels(picture, textLike));
    EXPECT_EQ(Pixels(picture, popup), Pixels(picture, popupLike));
    // A check box in the various state shows a bar, neither the tick nor an empty box.
    EXPECT_NE(Pixels(picture, check), Pixels(picture, uncheckedLike));
    EXPECT_TRUE(DGGetCheckBoxState(palette, check));
    DGSetItemVariousState(palette, check, false);
    DGSetCheckBoxState(palette, check, false);
    EXPECT_EQ(Pixels(dg::PaintDialog(palette), check), Pixels(picture, uncheckedLike));

    // Typing, choosing and checking end the state before the dialog hears of the value.
    DGSetItemVariousState(palette, check, true);
    const struct {
        std::string line;
        int16_t item;
    } actions[] = {
        {"type " + std::to_string(number) + " 3.5", number},
        {"type " + std::to_string(text) + " oak", text},
        {"choose " + std::to_string(popup) + " 1", popup},
        {"check " + std::to_string(check), check},
    };
    for (const auto& a : actions) {
        const int16_t before = ChangeMessages;
        Perform(a.line, palette);
        EXPECT_FALSE(dg::FindItem(palette, a.item)->various) << a.line;
        EXPECT_EQ(ChangeMessages, before + 1) << a.line;
    }
    EXPECT_TRUE(DGGetCheckBoxState(palette, check));
}

TEST_F(DGVariousState, AnAttributePopUpInTheVariousStateShowsItsText)
{
    // Without a list callback both show no entry; the various one shows its text besides.
    const int16_t plain = Add(DG_ITM_USERCONTROL, 0, UC_ATTRIBUTEPOPUP, 10);
    const int16_t various = Add(DG_ITM_USERCONTROL, 0, UC_ATTRIBUTEPOPUP, 40);
    UC257SetVariousState(palette, various, true);
    UC257SetVariousText(palette, various, GS::UniString::FromUtf8("(mixed)"));
    const dg::Picture picture = dg::PaintDialog(palette);
    EXPECT_GT(tsltest::DarkPixels(picture, dg::FindItem(palette, various)->rect),
              tsltest::DarkPixels(picture, dg::FindItem(palette, plain)->rect) + 20);
    // Only an attribute pop-up takes it.
    const int16_t edit = Add(DG_ITM_EDITTEXT, DG_ET_TEXT, 0, 70);
    dg::TakeCallLog();
    UC257SetVariousState(palette, edit, true);
    EXPECT_TRUE(dg::TakeCallLog().empty());
    EXPECT_FALSE(dg::FindItem(palette, edit)->various);
}

TEST_F(DGVariousState, APopupsOwnButtonLookStandsInPlaceOfTheChosenEntry)
{
    const int16_t own = AddPopup(10, "Third");
    const int16_t like = AddPopup(40, "Shown");
    DGSetItemValLong(palette, like, 3);
    UCPopupSetButtonText(palette, own, GS::UniString::FromUtf8("Shown"));
    const dg::Picture picture = dg::PaintDialog(palette);
    EXPECT_EQ(Pixels(picture, own), Pixels(picture, like));
    UCPopupSetButtonIcon(palette, own, DG::Icon(ACAPI_GetOwnResModule(), 7));
    UCPopupSetButtonTextStyle(palette, own, 16);
    const dg::ItemState& state = *dg::FindItem(palette, own);
    EXPECT_EQ(state.buttonLook.iconId, 7);
    EXPECT_EQ(state.buttonLook.fontFlags, 16);
    EXPECT_NE(Pixels(dg::PaintDialog(palette), own), Pixels(picture, like));
}

TEST_F(DGVariousState, TheDecimalCharacterIsTheLanguagesAndBecomesOneByte)
{
    EXPECT_EQ(DGGetLanguageDependentDecimalChar(), u'.');
    dg::SetLanguageDecimalChar(u',');
    EXPECT_EQ(DGGetLanguageDependentDecimalChar(), u',');
    const struct {
        char16_t unit;
        char byte;
    } cases[] = {{u',', ','}, {u'.', '.'}, {u'\u00B7', '\xB7'}, {u'\u066B', '?'}};
    for (const auto& c : cases) {
        char byte = 0;
        EXPECT_EQ(CHUnicode2ANSI(&c.unit, 1, &byte, 1), 1);
        EXPECT_EQ(byte, c.byte) << static_cast<int>(c.unit);
    }
    char none = 'x';
    EXPECT_EQ(CHUnicode2ANSI(u",", 1, &none, 0), 0);  // no room
    EXPECT_EQ(none, 'x');
    dg::Reset();
    EXPECT_EQ(DGGetLanguageDependentDecimalChar(), u'.');
}

}  // namespace
