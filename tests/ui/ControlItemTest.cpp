// The operations on one control's host item: texts, fonts, icons, text colours, the mixed
// colour of a compound control's labels, the sizes of checks, and a binding's mixed state
// and display value.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "LIB_ArchiCad/controls/ControlFactory.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGState.h"
#include "tests/ui/BoundNumbers.h"
#include "tests/ui/ControlClassRegistration.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace archiCad::ui;

// Exercises the methods of single controls against a host item and checks what the host then
// holds. The fixture builds a palette with one tab page. Most tests append an item there, tie a
// control to it, call one method, and read the item's state back through dg::FindItem. Where a
// call must leave the host alone, the test first empties the shared call log and then expects it
// still empty. Binding tests attach Numbers objects to an edit and look at the comparison or the
// unit conversion that results.
int16_t NoMessages(int16_t, int16_t, int16_t, DGUserData, DGMessageData) { return 0; }

using tsltest::Bind;
using tsltest::Numbers;

// Controls with items in a tab page of a palette.
class ControlItems : public tsltest::UITest {
protected:
    // Each step needs the one before: the tab control is appended to the palette, and the page is
    // created from that item's id. From then on reference.dialogId is the page, so test items land
    // on the page and not on the palette.
    void SetUp() override
    {
        UITest::SetUp();
        tsltest::RegisterUIClasses();
        palette = DGCreateBlankDockablePalette(300, 200, 0, 0, 0, 0, &NoMessages, 0, {7});
        reference.itemId = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 0, 0, 300, 200);
        reference.dialogId = DGCreateTabPage(palette, reference.itemId, 300, 200);
    }
    // Ties a control to a new item of the page. The control keeps a pointer to the fixture's one
    // HostRef, so all controls of a test share the dialog id and differ only by itemId. The
    // fixture outlives the controls, which are local to the test bodies.
    template <class T>
    T& WithItem(T& control, int16_t type = DG_ITM_STATICTEXT)
    {
        control.hostRef = &reference;
        control.itemId = DGAppendDialogItem(reference.dialogId, type, 0, 0, 5, 5, 40, 20);
        return control;
    }
    // Dereferences the lookup directly, so the control must have been through WithItem first.
    const dg::ItemState& ItemOf(const UIControl& control) const
    {
        return *dg::FindItem(reference.dialogId, control.itemId);
    }

    int16_t palette = 0;
    HostRef reference;
};

TEST_F(ControlItems, TextStylesGiveTheHostsFontFlags)
{
    UILabel label;
    WithItem(label);
    // The index is the style. Styles 4 to 7 repeat 0 to 3 with 4 added, for example style 6 is 32
    // + 4 = 36; styles 9 and 10 give 0, as do the out-of-range values below.
    const int32_t expected[] = {0, 16, 32, 48, 4, 20, 36, 52, 8, 0, 0};
    for (int16_t style = 0; style < static_cast<int16_t>(std::size(expected)); ++style) {
        EXPECT_EQ(UIControl::FontFromTextStyle(style), expected[style]) << style;
        label.ApplyTextStyle(style);
        EXPECT_EQ(ItemOf(label).fontFlags, expected[style]) << style;
    }
    EXPECT_EQ(UIControl::FontFromTextStyle(-1), 0);
    EXPECT_EQ(UIControl::FontFromTextStyle(100), 0);
}

TEST_F(ControlItems, TextGoesToTheItemAndSetTextOnlyToTheControl)
{
    UIButton button;
    WithItem(button, DG_ITM_BUTTON);
    EXPECT_EQ(button.ApplyText("Größe"), &button);
    EXPECT_EQ(ItemOf(button).text, "Größe");
    EXPECT_EQ(button.text, "button");  // its own text stays what the constructor gave it
    button.SetText("stored");
    EXPECT_EQ(button.text, "stored");
    // SetText left the item alone: it still has the text that ApplyText gave it.
    EXPECT_EQ(ItemOf(button).text, "Größe");
}

TEST_F(ControlItems, TextColoursAreTruncatedToSixteenBitsAndBlackIsTheDefault)
{
    UILabel label;
    WithItem(label);
    // A component is scaled by 65535 and its fraction dropped: 0.5 gives 32767.5, so 32767, and
    // 0.25 gives 16383.75, so 16383.
    const struct {
        std::array<float, 3> color;
        bool custom;
        DGColor16 expected;
    } cases[] = {
        {{1.0f, 0.5f, 0.0f}, true, {65535, 32767, 0}},
        {{0.0f, 0.0f, 0.0f}, false, {0, 0, 0}},
        {{0.25f, 0.0f, 1.0f}, true, {16383, 0, 65535}},
        {{2.0f, -1.0f, 0.0f}, true, {65535, 0, 0}},  // outside 0 to 1: the nearest end
    };
    // All cases run on the same label, so black in the second case must also remove the custom
    // colour that the first one set.
    for (const auto& c : cases) {
        label.ApplyTextColor(c.color);
        const dg::ItemState& item = ItemOf(label);
        EXPECT_EQ(item.hasTextColor, c.custom);
        if (c.custom) {
            EXPECT_EQ(item.textColor.red, c.expected.red);
            EXPECT_EQ(item.textColor.green, c.expected.green);
            EXPECT_EQ(item.textColor.blue, c.expected.blue);
        }
    }
    dg::TakeCallLog();
    UILabel withoutItem;
    withoutItem.ApplyTextColor({1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(dg::TakeCallLog().empty());
}

TEST_F(ControlItems, IconsTakeTheirVariantFromTheCheckedState)
{
    // The icon table belongs to the shared UIContext, so it is cleared before and after to keep
    // tests independent.
    UIContext::Get().ClearIcons();
    UIContext::Get().AddIcon("lock", 101, 102, 0);
    UIPicture picture;
    UICheck check;
    UIRadio radio;
    WithItem(picture, DG_ITM_PICTURE);
    WithItem(check, DG_ITM_CHECKBOX);
    WithItem(radio, DG_ITM_RADIOBUTTON);
    picture.SetIcon("lock");
    EXPECT_EQ(ItemOf(picture).iconId, 101);
    for (UIControl* control : {static_cast<UIControl*>(&check), static_cast<UIControl*>(&radio)}) {
        control->SetIcon("lock");
        EXPECT_EQ(ItemOf(*control).iconId, 102);  // not checked
        // The value is changed only on the host's item, so the second SetIcon must read the
        // checked state from there to move from 102 to 101.
        DGSetItemValLong(reference.dialogId, control->itemId, 1);
        control->SetIcon("lock");
        EXPECT_EQ(ItemOf(*control).iconId, 101);
    }
    dg::TakeCallLog();
    for (const char* name : {"", "unknown"}) {
        picture.SetIcon(name);
        check.SetIcon(name);
    }
    EXPECT_TRUE(dg::TakeCallLog().empty());
    EXPECT_TRUE(picture.icon.empty());
    UIContext::Get().ClearIcons();
}

TEST_F(ControlItems, AChecksRectangleIsAlways18Square)
{
    UICheck check;
    UIControl plain;
    std::unique_ptr<UIControl> button = CreateControlByClassName("UICheckButton", false);
    // SetRect takes a position and a size but stores the far corner: the check ends at 10 + 18 =
    // 28 and 20 + 18 = 38, whatever size is asked for, while the plain control ends at 210 and 70.
    check.SetRect(10, 20, 200, 50);
    button->SetRect(10, 20, 200, 50);
    plain.SetRect(10, 20, 200, 50);
    EXPECT_EQ(check.rectangle, (ControlRect{10, 20, 28, 38}));
    EXPECT_EQ(button->rectangle, (ControlRect{10, 20, 28, 38}));
    EXPECT_EQ(plain.rectangle, (ControlRect{10, 20, 210, 70}));
}

TEST_F(ControlItems, OnlyTheComponentLabelsOfTheCompoundControlTakeTheMixedColour)
{
    // The label and the edit are components of the group, the ordinary label is its child, and the
    // inner label is a component of the edit itself.
    UIGroup group;
    auto* label = static_cast<UILabel*>(group.InsertComponent(std::make_unique<UILabel>(), -1));
    auto* edit = static_cast<UIEdit*>(group.InsertComponent(std::make_unique<UIEdit>(), -1));
    auto* ordinary = static_cast<UILabel*>(group.InsertChild(std::make_unique<UILabel>(), -1));
    auto* inner = static_cast<UILabel*>(edit->InsertComponent(std::make_unique<UILabel>(), -1));
    for (UIControl* control : {static_cast<UIControl*>(label), static_cast<UIControl*>(edit),
                               static_cast<UIControl*>(ordinary), static_cast<UIControl*>(inner)})
        WithItem(*control);
    // Called on the edit, this colours the label beside it in the group, not the label inside the
    // edit.
    edit->MarkMixedLabels();
    EXPECT_TRUE(ItemOf(*label).hasTextColor);
    EXPECT_EQ(ItemOf(*label).textColor.red, 0);
    EXPECT_EQ(ItemOf(*label).textColor.green, 30000);
    EXPECT_EQ(ItemOf(*label).textColor.blue, 65500);
    EXPECT_FALSE(ItemOf(*ordinary).hasTextColor);
    EXPECT_FALSE(ItemOf(*inner).hasTextColor);
}

TEST_F(ControlItems, ABindingIsMixedWhenAnyLaterObjectDiffersFromTheFirst)
{
    Numbers a, b, c;
    UIEdit edit;
    Bind(edit, "count", {&a});
    EXPECT_FALSE(edit.GetBinding().IsMixed(0));
    Bind(edit, "count", {&a, &b, &c});
    EXPECT_FALSE(edit.GetBinding().IsMixed(0));
    // Only the last of three objects differs, so comparing just the first two would miss it.
    c.count = 3;
    EXPECT_TRUE(edit.GetBinding().IsMixed(0));
    // Equal names held in separate strings must count as equal, so the contents decide.
    a.name = b.name = c.name = "same";
    Bind(edit, "name", {&a, &b, &c});
    EXPECT_FALSE(edit.GetBinding().IsMixed(0));
    EXPECT_FALSE(edit.GetBinding().IsMixed(5));  // past the member's end: nothing is read
    // A component reaches its owner's binding.
    auto* spin = edit.InsertComponent(std::make_unique<UISpin>(), -1);
    EXPECT_EQ(spin->GetBinding().descriptor, edit.boundDress);
    EXPECT_EQ(spin->GetBinding().objects, edit.boundObjects);
    EXPECT_EQ(UIControl().GetBinding().descriptor, nullptr);
}

TEST_F(ControlItems, AnEditShowsAnglesInDegreesAndRatiosInPercentInCustomMode)
{
    Numbers numbers;
    UIEdit edit;
    edit.shownValue = 0.5;
    EXPECT_EQ(edit.DisplayRealValue(), 0.0);  // unbound
    Bind(edit, "angle", {&numbers});
    EXPECT_DOUBLE_EQ(edit.DisplayRealValue(), 0.5 * 57.29577951308283);
    Bind(edit, "ratio", {&numbers});
    edit.shownValue = 0.25;
    EXPECT_DOUBLE_EQ(edit.DisplayRealValue(), 25.0);
    edit.isCustomMode = false;
    EXPECT_DOUBLE_EQ(edit.DisplayRealValue(), 0.25);
    Bind(edit, "length", {});
    edit.shownValue = 3.5;
    EXPECT_DOUBLE_EQ(edit.DisplayRealValue(), 3.5);  // an empty list is still a list
}

TEST_F(ControlItems, ADisplayValueReachesTheItemInTheMembersOwnUnit)
{
    Numbers numbers;
    UIEdit edit;
    WithItem(edit, DG_ITM_EDITTEXT);
    Bind(edit, "count", {&numbers});
    // Whole-number members drop the fraction towards zero: -2.9 becomes -2, where rounding down
    // would give -3.
    edit.SetDisplayValue(2.9);
    EXPECT_EQ(DGGetItemValLong(reference.dialogId, edit.itemId), 2);
    edit.SetDisplayValue(-2.9);
    EXPECT_EQ(DGGetItemValLong(reference.dialogId, edit.itemId), -2);
    Bind(edit, "angle", {&numbers});
    // The value comes in as degrees and is kept in radians, about 1.5708, while the item's text is
    // formatted in degrees again.
    edit.SetDisplayValue(90.0);
    EXPECT_DOUBLE_EQ(edit.shownValue, 90.0 / 57.29577951308283);
    EXPECT_EQ(ItemOf(edit).text, "90.0\xC2\xB0");  // a custom-mode edit shows degrees
    Bind(edit, "ratio", {&numbers});
    edit.SetDisplayValue(40.0);
    EXPECT_DOUBLE_EQ(edit.shownValue, 0.4);
    EXPECT_EQ(numbers.ratio, 0.0);  // the variables are written by the change message that follows
    dg::TakeCallLog();
    // Without its object list the edit counts as unbound, so the new value causes no host call.
    edit.boundObjects.reset();
    edit.SetDisplayValue(7.0);
    EXPECT_TRUE(dg::TakeCallLog().empty());
}

}  // namespace
