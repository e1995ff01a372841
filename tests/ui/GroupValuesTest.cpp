// The group's values: its component children as one compound control over the group's
// variable, either value members that show one element each or radio buttons whose checked
// one stands for the value.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "platform/dg/DGDialogs.h"
#include "tests/ui/BoundControlsFixture.h"

namespace {

using namespace archiCad::ui;
using tsltest::Numbers;

class GroupValues : public tsltest::BoundControlsTest {
protected:
    // A group bound to the member of the objects, with component children of these classes
    // and their items.
    UIGroup& Group(const char* member, std::vector<tclass::Class*> objects, const std::vector<std::string>& classes)
    {
        root.DeleteChildren();
        UIGroup& group = Add(std::make_unique<UIGroup>());
        tsltest::Bind(group, member, std::move(objects));
        for (const std::string& className : classes) AddByName(className, &group).isComponentChild = true;
        CreateItems();
        dg::TakeCallLog();
        return group;
    }
    template <class T>
    static T& Child(const UIGroup& group, size_t index)
    {
        return dynamic_cast<T&>(*group.children.at(index));
    }
    static bool Checked(const UIControl& radio) { return DGGetItemValLong(radio.DialogId(), radio.itemId) == 1; }
    // The user checks the radio: the host unchecks the others of its group.
    static void Check(const UIControl& radio) { DGSetItemValLong(radio.DialogId(), radio.itemId, 1); }
    static void Type(const UIControl& edit, const char* text)
    {
        DGSetItemText(edit.DialogId(), edit.itemId, GS::UniString::FromUtf8(text));
    }
};

const std::vector<std::string> kPositionGroup = {"UILabel", "UIEdit", "UISpin", "UIEdit", "UISpin", "UIEdit", "UISpin"};

TEST_F(GroupValues, TheEditsOfAPositionGroupShowItsElementsAndTheSpinsAndLabelAreNoMembers)
{
    Numbers numbers;
    numbers.place = {1.5, 2.5, 3.5};
    UIGroup& group = Group("place", {&numbers}, kPositionGroup);
    group.WriteValue(*page);
    EXPECT_EQ(ItemOf(Child<UIEdit>(group, 1)).text, "1.5");
    EXPECT_EQ(ItemOf(Child<UIEdit>(group, 3)).text, "2.5");
    EXPECT_EQ(ItemOf(Child<UIEdit>(group, 5)).text, "3.5");
    EXPECT_EQ(ItemOf(Child<UILabel>(group, 0)).various, false);

    // The group's own index (from an idName ending in "[1]") is where its members start.
    UIGroup& second = Group("place", {&numbers}, {"UILabel", "UIEdit"});
    second.arrayIndex = 1;
    second.WriteValue(*page);
    EXPECT_EQ(ItemOf(Child<UIEdit>(second, 1)).text, "2.5");
}

TEST_F(GroupValues, MembersAreTheVisibleShownComponentsOfTheFirstClassInOrderThatHasOne)
{
    const struct {
        const char* what;
        std::vector<std::string> classes;
        std::vector<size_t> members;  // the children that show the elements from the group's index on
        size_t hidden = SIZE_MAX;     // a child that is not visible
        size_t ordinary = SIZE_MAX;   // a child that is no component
    } cases[] = {
        {"a pop-up before an edit", {"UIEdit", "UIPopUp"}, {1}},
        {"a standard pop-up before an edit", {"UIEdit", "UIPopUp_Standard"}, {1}},
        {"an edit before a check", {"UICheck", "UIEdit", "UIEdit"}, {1, 2}},
        {"a check button is a check", {"UIPen", "UICheckButton"}, {1}},
        {"a pen before a split button", {"UIPopUpButton", "UIPen"}, {1}},
        {"radios last", {"UIRadio", "UIFill"}, {1}},
        {"a hidden member is not counted", {"UIEdit", "UIEdit"}, {1}, 0},
        {"nor an ordinary child", {"UIEdit", "UIEdit"}, {1}, SIZE_MAX, 0},
    };
    for (const auto& c : cases) {
        Numbers numbers;
        numbers.pair = {4, 6};
        UIGroup& group = Group("pair", {&numbers}, c.classes);
        if (c.hidden != SIZE_MAX) group.children[c.hidden]->isVisible = false;
        if (c.ordinary != SIZE_MAX) group.children[c.ordinary]->isComponentChild = false;
        for (auto& child : group.children) dynamic_cast<UIBindedControl&>(*child).arrayIndex = -1;
        group.arrayIndex = 0;
        group.WriteValue(*page);
        for (size_t i = 0; i < c.classes.size(); ++i) {
            const auto& child = dynamic_cast<const UIBindedControl&>(*group.children[i]);
            const auto at = std::find(c.members.begin(), c.members.end(), i);
            const int16_t expected = at == c.members.end() ? -1 : static_cast<int16_t>(at - c.members.begin());
            EXPECT_EQ(child.arrayIndex, expected) << c.what << ": child " << i;
        }
        // Reading goes through the same members.
        for (auto& child : group.children) dynamic_cast<UIBindedControl&>(*child).arrayIndex = -1;
        group.ReadValue(*page);
        const auto& first = dynamic_cast<const UIBindedControl&>(*group.children[c.members.front()]);
        EXPECT_EQ(first.arrayIndex, 0) << c.what;
    }
}

TEST_F(GroupValues, AMixedElementShowsMixedAndColoursTheLabelsUntilTheObjectsAgree)
{
    for (const bool blackLabel : {true, false}) {
        Numbers a, b;
        a.place = b.place = {1.0, 2.0, 3.0};
        b.place[1] = 5.0;
        UIGroup& group = Group("place", {&a, &b}, kPositionGroup);
        auto& label = Child<UILabel>(group, 0);
        if (!blackLabel) label.colorForeground = {1.0f, 0.5f, 0.0f};
        group.WriteValue(*page);
        EXPECT_FALSE(ItemOf(Child<UIEdit>(group, 1)).various);
        EXPECT_TRUE(ItemOf(Child<UIEdit>(group, 3)).various);
        EXPECT_EQ(ItemOf(Child<UIEdit>(group, 3)).variousText, "(mixed)");
        EXPECT_FALSE(ItemOf(Child<UIEdit>(group, 5)).various);
        ASSERT_TRUE(ItemOf(label).hasTextColor);
        EXPECT_EQ(ItemOf(label).textColor.red, 0);
        EXPECT_EQ(ItemOf(label).textColor.green, 30000);
        EXPECT_EQ(ItemOf(label).textColor.blue, 65500);

        // The user changes the first coordinate: the second, still "(mixed)", keeps each
        // object's own value instead of taking the first object's.
        Type(Child<UIEdit>(group, 1), "7");
        EXPECT_TRUE(group.ReadValue(*page));
        EXPECT_EQ(a.place, (std::array<double, 3>{7.0, 2.0, 3.0}));
        EXPECT_EQ(b.place, (std::array<double, 3>{7.0, 5.0, 3.0}));

        b.place[1] = 2.0;
        group.WriteValue(*page);
        EXPECT_FALSE(ItemOf(Child<UIEdit>(group, 3)).various);
        EXPECT_EQ(ItemOf(label).hasTextColor, !blackLabel);
        if (!blackLabel) {
            EXPECT_EQ(ItemOf(label).textColor.red, 65535);
            EXPECT_EQ(ItemOf(label).textColor.green, 32767);
            EXPECT_EQ(ItemOf(label).textColor.blue, 0);
        }
    }
}

TEST_F(GroupValues, EveryMemberIsReadWhateverTheEarlierOnesGave)
{
    Numbers numbers;
    numbers.place = {1.0, 2.0, 3.0};
    UIGroup& group = Group("place", {&numbers}, kPositionGroup);
    group.WriteValue(*page);
    Type(Child<UIEdit>(group, 1), "4");
    Type(Child<UIEdit>(group, 5), "6");
    EXPECT_TRUE(group.ReadValue(*page));
    EXPECT_EQ(numbers.place, (std::array<double, 3>{4.0, 2.0, 6.0}));
    EXPECT_FALSE(group.ReadValue(*page));
}

const std::vector<std::string> kRadioGroup = {"UILabel", "UIRadio", "UIRadio", "UIRadioButton"};

TEST_F(GroupValues, ARadioGroupChecksTheButtonAtThePlaceOfTheValue)
{
    UIContext::Get().AddIcon("dot", 51, 52, 0);
    Numbers numbers;
    numbers.shape = 2;
    UIGroup& group = Group("shape", {&numbers}, kRadioGroup);
    for (size_t i = 1; i < 4; ++i) group.children[i]->icon = "dot";
    group.WriteValue(*page);
    EXPECT_FALSE(Checked(*group.children[1]));
    EXPECT_FALSE(Checked(*group.children[2]));
    EXPECT_TRUE(Checked(*group.children[3]));
    EXPECT_EQ(ItemOf(*group.children[3]).iconId, 51);  // the chosen variant
    EXPECT_EQ(ItemOf(*group.children[1]).iconId, 52);
    // A value without a button checks none and the buttons keep their states.
    for (const int16_t outside : {int16_t{3}, int16_t{-1}}) {
        numbers.shape = outside;
        group.WriteValue(*page);
        EXPECT_TRUE(Checked(*group.children[3])) << outside;
    }
    numbers.shape = 0;
    group.WriteValue(*page);
    EXPECT_TRUE(Checked(*group.children[1]));
    EXPECT_FALSE(Checked(*group.children[3]));
}

TEST_F(GroupValues, ARadioGroupWorksAtItsIndexOfEveryObject)
{
    Numbers a, b;
    a.pair = {9, 1};
    b.pair = {9, 1};
    UIGroup& group = Group("pair", {&a, &b}, kRadioGroup);
    group.arrayIndex = 1;
    group.WriteValue(*page);
    EXPECT_TRUE(Checked(*group.children[2]));  // element 1, not element 0

    // The user checks the third button: element 1 of both objects becomes 2, a change.
    Check(*group.children[3]);
    EXPECT_TRUE(group.ReadValue(*page));
    EXPECT_EQ(a.pair, (std::array<int16_t, 2>{9, 2}));
    EXPECT_EQ(b.pair, (std::array<int16_t, 2>{9, 2}));
    EXPECT_FALSE(group.ReadValue(*page));  // nothing left to change

    // Objects that disagree: no button is checked and the labels take the mixed colour.
    b.pair[1] = 0;
    group.WriteValue(*page);
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(Checked(*group.children[i])) << i;
    EXPECT_EQ(ItemOf(*group.children[0]).textColor.blue, 65500);
    EXPECT_FALSE(group.ReadValue(*page));  // nothing checked: nothing stored
    EXPECT_EQ(b.pair[1], 0);
    Check(*group.children[1]);
    EXPECT_TRUE(group.ReadValue(*page));
    EXPECT_EQ(a.pair[1], 0);
    EXPECT_EQ(b.pair[1], 0);
    EXPECT_EQ(a.pair[0], 9);
}

TEST_F(GroupValues, ARadioGroupOfAnotherTypeChecksItsFirstButtonAndStoresNothing)
{
    Numbers numbers;
    numbers.length = 2.0;
    UIGroup& group = Group("length", {&numbers}, kRadioGroup);
    group.WriteValue(*page);
    EXPECT_TRUE(Checked(*group.children[1]));
    Check(*group.children[3]);
    EXPECT_FALSE(group.ReadValue(*page));
    EXPECT_EQ(numbers.length, 2.0);
}

TEST_F(GroupValues, AGroupWithoutMembersOrBindingDoesNothing)
{
    Numbers numbers;
    UIGroup& labels = Group("place", {&numbers}, {"UILabel", "UISpin"});
    labels.WriteValue(*page);
    EXPECT_FALSE(labels.ReadValue(*page));
    UIGroup& unbound = Group("shape", {}, kRadioGroup);
    unbound.boundObjects.reset();
    Check(*unbound.children[2]);
    unbound.WriteValue(*page);
    EXPECT_FALSE(unbound.ReadValue(*page));
    EXPECT_TRUE(Checked(*unbound.children[2]));
}

}  // namespace
