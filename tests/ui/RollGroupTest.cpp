// Groups, roll-downs and roll groups: the framed group box and the group without an item,
// the roll group's structure with components, its rectangles and texts, attaching it to
// existing items, its host roll-down object, and the folding of its body by the header.
#include <gtest/gtest.h>

#include "platform/dg/DGItemObjects.h"
#include "tests/ui/ControlItemsFixture.h"

namespace {

using namespace archiCad::ui;

class RollGroups : public tsltest::ControlItemsTest {
protected:
    // With false the group comes without header and body, as one read from a layout does, and the
    // test adds the children itself. The cast relies on the class name passed to the factory.
    UIRollGroup& AddRollGroup(bool withComponents = true)
    {
        return static_cast<UIRollGroup&>(Add(CreateControlByClassName("UIRollGroup", withComponents)));
    }
};

TEST_F(RollGroups, AFramedGroupIsAGroupBoxWithItsCaptionAndAnUnframedOneHasNoItem)
{
    UIGroup& framed = Add(std::make_unique<UIGroup>());
    framed.text = "Options";
    framed.textStyle = UIControl::styleBold;
    UIGroup& plain = Add(std::make_unique<UIGroup>());
    // Without a frame the group makes no item on the host and serves only as a parent for its
    // children.
    plain.isFrame = false;
    UILabel& inside = Add(std::make_unique<UILabel>(), &plain);
    const std::vector<std::string> log = CreateItems();
    EXPECT_EQ(framed.rectangle, (ControlRect{0, 0, 150, 150}));
    EXPECT_EQ(Appended(log, framed), "14 0 0 -100 -100 1 1");
    EXPECT_EQ(CallsOn(log, "SetItemText", framed), std::vector<std::string>{"Options"});
    EXPECT_EQ(CallsOn(log, "SetItemFont", framed), std::vector<std::string>{"16"});
    EXPECT_EQ(plain.itemId, 0);
    EXPECT_NE(inside.itemId, 0);  // its children have theirs
}

TEST_F(RollGroups, WithComponentsTheHeaderComesFirstAndTheBodySecond)
{
    UIRollGroup built(true);
    ASSERT_EQ(built.children.size(), 2u);
    EXPECT_EQ(built.children[0].get(), static_cast<UIControl*>(built.header));
    EXPECT_EQ(built.children[1].get(), static_cast<UIControl*>(built.body));
    // Only the header is a component, so its item stands for the group, while controls in the body
    // answer for themselves.
    EXPECT_TRUE(built.header->isComponentChild);
    EXPECT_FALSE(built.body->isComponentChild);
    EXPECT_EQ(built.margins, (std::array<int16_t, 4>{2, 2, 2, 2}));
    EXPECT_EQ(built.autoSize, (std::array<int16_t, 2>{1, 1}));
    EXPECT_EQ(built.rectangle, (ControlRect{0, 0, 150, 150}));
    EXPECT_EQ(built.header->anchors, (std::array<int16_t, 4>{UIControl::anchorParent, UIControl::anchorParent,
                                                             UIControl::anchorParent, UIControl::anchorNone}));
    EXPECT_EQ(built.header->margins[3], 2);
    EXPECT_EQ(built.header->text, "roll");
    EXPECT_EQ(built.body->anchors, (std::array<int16_t, 4>{UIControl::anchorNear, UIControl::anchorNext,
                                                           UIControl::anchorNear, UIControl::anchorNone}));
    EXPECT_FALSE(built.body->isFrame);
    // Without components the header pointer stays null, so code that uses it must check first. The
    // default rectangle is the same in both forms.
    const UIRollGroup bare(false);
    EXPECT_TRUE(bare.children.empty());
    EXPECT_EQ(bare.header, nullptr);
    EXPECT_EQ(bare.rectangle, (ControlRect{0, 0, 150, 150}));
}

TEST_F(RollGroups, SetRectGivesTheHeaderTheTop16AndTheBodyTheRest)
{
    UIRollGroup built(true);
    // The arguments are left, top, width and height, while rectangles hold edges: 10 + 300 gives
    // 310 and 20 + 200 gives 220. The header ends at 20 + 16 = 36, where the body starts.
    built.SetRect(10, 20, 300, 200);
    EXPECT_EQ(built.rectangle, (ControlRect{10, 20, 310, 220}));
    EXPECT_EQ(built.header->rectangle, (ControlRect{10, 20, 310, 36}));
    EXPECT_EQ(built.body->rectangle, (ControlRect{10, 36, 310, 220}));
    UIRollGroup bare(false);
    // With no components only the group's own rectangle is set, here to 1 + 3 = 4 and 2 + 4 = 6,
    // and the call returns the group.
    EXPECT_EQ(bare.SetRect(1, 2, 3, 4), &bare);
    EXPECT_EQ(bare.rectangle, (ControlRect{1, 2, 4, 6}));

    // The text goes to the header and the group's own stays empty. A group without a header drops
    // the text.
    built.SetText("Section");
    EXPECT_EQ(built.header->text, "Section");
    EXPECT_TRUE(built.text.empty());
    bare.SetText("Nothing");
    EXPECT_TRUE(bare.text.empty());
}

TEST_F(RollGroups, FoldingTogglesTheRollTheIconAndTheBodyAndIsHandled)
{
    // The steps below expect 501 while the group is open and 502 while it is folded.
    UIContext::Get().AddIcon("section", 501, 502, 0);
    UIRollGroup& group = AddRollGroup();
    group.header->icon = "section";
    // A control inside the body, to show that folding hides what the body holds as well.
    UIButton& inside = Add(std::make_unique<UIButton>(), group.body);
    CreateItems();
    const int16_t tabPage = page->tabPageId;
    const int16_t roll = group.header->itemId;
    // The roll starts open with value 1. The steps depend on it, since each change toggles the
    // state that the one before left.
    ASSERT_EQ(DGGetItemValLong(tabPage, roll), 1);
    const struct {
        int32_t value;
        int16_t icon;
        bool bodyVisible;
    } steps[] = {{0, 502, false}, {1, 501, true}, {0, 502, false}};
    for (const auto& step : steps) {
        // Reset for each step, so that every single change has to report itself as handled.
        bool handled = false;
        group.OnChange(handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(DGGetItemValLong(tabPage, roll), step.value);
        EXPECT_EQ(dg::FindItem(tabPage, roll)->iconId, step.icon);
        EXPECT_EQ(group.body->isVisible, step.bodyVisible);
        EXPECT_EQ(inside.IsVisibleInTree(), step.bodyVisible);
    }
}

TEST_F(RollGroups, AGroupReadFromALayoutFoldsByTheClassesOfItsChildren)
{
    // Made without components, so the group must find its parts among its children: a component of
    // class UIRoll as the header and a UIGroup as the body.
    UIRollGroup& read = AddRollGroup(false);
    UIControl& header = AddByName("UIRoll", &read);
    // The flag has to be set by hand here. Without it the roll counts as an ordinary child and the
    // change is ignored, as the next test shows.
    header.isComponentChild = true;
    UIControl& body = AddByName("UIGroup", &read);
    CreateItems();
    bool handled = false;
    read.OnChange(handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(DGGetItemValLong(page->tabPageId, header.itemId), 0);
    EXPECT_FALSE(body.isVisible);
}

TEST_F(RollGroups, WithoutARollComponentOrAGroupTheChangeIsIgnored)
{
    UIRollGroup& noRoll = AddRollGroup(false);
    AddByName("UIRoll", &noRoll);  // an ordinary child, no component
    AddByName("UIGroup", &noRoll);
    // Has a proper roll component but no group to fold, so the header alone is not enough.
    UIRollGroup& noGroup = AddRollGroup(false);
    AddByName("UIRoll", &noGroup).isComponentChild = true;
    UIRollGroup& empty = AddRollGroup(false);
    CreateItems();
    // Empties the log of the calls that made the items. What is found in it later can only come
    // from OnChange.
    dg::TakeCallLog();
    for (UIRollGroup* group : {&noRoll, &noGroup, &empty}) {
        bool handled = false;
        group->OnChange(handled);
        EXPECT_FALSE(handled);
    }
    // No call to the host at all: an incomplete group leaves its roll and icon as they were,
    // instead of toggling the header without a body.
    EXPECT_TRUE(dg::TakeCallLog().empty());
    EXPECT_TRUE(noRoll.children[1]->isVisible);
}

TEST_F(RollGroups, AttachingGivesTheHeaderTheFirstItemAndTheBodyNone)
{
    const int16_t tabPage = page->tabPageId;
    // The item already exists before the group is attached, and the header is to adopt it instead
    // of making a new one.
    const int16_t first = DGAppendDialogItem(tabPage, DG_ITM_USERCONTROL, 0, 260, 30, 40, 120, 16);
    auto* group = new UIRollGroup(true);  // the owner's child list takes it over
    UIControl owner;
    // A number planted so that the reset to 0 can be seen: the body has no item of its own.
    group->body->itemId = 9;
    // The answer is the next item number to use. Only the header takes an item, so it is one past
    // the first.
    EXPECT_EQ(group->AttachToDialog(&page->hostRef, first, 17, &owner), first + 1);
    ASSERT_EQ(owner.children.size(), 1u);
    EXPECT_EQ(owner.children[0].get(), group);
    EXPECT_EQ(group->parent, &owner);
    EXPECT_EQ(group->memberKey, 17);
    EXPECT_EQ(group->hostRef, &page->hostRef);
    EXPECT_EQ(group->header->itemId, first);
    EXPECT_EQ(group->header->hostRef, &page->hostRef);
    // The rectangle is read back from the item, which replaces the header's default: the width
    // becomes the item's 120.
    EXPECT_EQ(group->header->rectangle, group->header->GetItemRectInPage());
    EXPECT_EQ(group->header->rectangle[2] - group->header->rectangle[0], 120);
    EXPECT_EQ(group->body->itemId, 0);
    EXPECT_EQ(group->body->hostRef, &page->hostRef);
    // Attaching again gives the same answer and must not add the group a second time, since two
    // owning entries for one object would delete it twice.
    EXPECT_EQ(group->AttachToDialog(&page->hostRef, first, 17, &owner), first + 1);
    EXPECT_EQ(owner.children.size(), 1u);  // not appended twice
}

TEST_F(RollGroups, TheRollDownObjectIsMadeOnceForTheHeadersItem)
{
    UIRollGroup& group = AddRollGroup();
    UIRollGroup& bare = AddRollGroup(false);
    // The items must exist first, because the roll-down object is made for the number of the
    // header's item.
    CreateItems();
    DG::Panel panel(page->tabPageId);
    group.CreateItemObject(panel);
    // Kept to compare after the second call, which must leave the existing object in place.
    DG::Item* first = group.itemObject.get();
    group.CreateItemObject(panel);
    bare.CreateItemObject(panel);
    EXPECT_EQ(group.itemObject.get(), first);
    ASSERT_NE(dynamic_cast<UC::RollDown*>(first), nullptr);
    EXPECT_EQ(first->GetId(), group.header->itemId);
    // With no header there is no item to wrap, so the bare group gets no object.
    EXPECT_EQ(bare.itemObject, nullptr);
    // A single entry for two calls confirms that the host object was made only once.
    EXPECT_EQ(CallsOn(dg::TakeCallLog(), "ItemObject", *group.header), std::vector<std::string>{"RollDown"});
}

}  // namespace
