// The walks a page runs over its control tree: item creation with host references and
// creation indexes, the shown and enabled states with the page's say, and redraws; and
// attaching controls to items that already exist.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGState.h"
#include "tests/ui/ControlClassRegistration.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace archiCad::ui;

int16_t NoMessages(int16_t, int16_t, int16_t, DGUserData, DGMessageData) { return 0; }

// A control with a static text item of its own.
class TextControl : public UIControl {
public:
    explicit TextControl(std::string name) { idName = std::move(name); }
    void CreateItem(UIPage&) override
    {
        itemId = DGAppendDialogItem(DialogId(), DG_ITM_STATICTEXT, 0, 0, -100, -100, 10, 10);
    }
};

// A container whose children live in a dialog of its own, as a tab control's do.
class OwnDialogControl : public TextControl {
public:
    OwnDialogControl(std::string name, int16_t dialog) : TextControl(std::move(name)) { ownHostRef.dialogId = dialog; }
};

// A page that hides or disables controls by name and records what it was asked.
class VetoPage : public tsltest::RecordingPage {
public:
    void GetControlState(UIControl& control, bool& shown, bool& enabled) override
    {
        asked.push_back(control.idName + (shown ? " shown" : " hidden") + (enabled ? " enabled" : " disabled"));
        if (control.idName == hide) shown = false;
        if (control.idName == disable) enabled = false;
    }
    std::string hide, disable;
    std::vector<std::string> asked;
};

class ControlWalks : public tsltest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        tsltest::RegisterUIClasses();
        palette = DGCreateBlankDockablePalette(300, 200, 0, 0, 0, 0, &NoMessages, 0, {9});
        page.hostRef.itemId = DGAppendDialogItem(palette, DG_ITM_TABCONTROL, 0, 0, 20, 30, 300, 200);
        page.hostRef.dialogId = DGCreateTabPage(palette, page.hostRef.itemId, 300, 200);
        other = DGCreateTabPage(palette, page.hostRef.itemId, 300, 200);
    }
    UIControl* Add(UIControl& parent, std::unique_ptr<UIControl> control)
    {
        return parent.InsertChild(std::move(control), -1);
    }
    UIControl* Add(UIControl& parent, const std::string& name)
    {
        return Add(parent, std::make_unique<TextControl>(name));
    }
    bool Visible(const UIControl& c) const { return DGIsItemVisible(c.DialogId(), c.itemId); }
    bool Enabled(const UIControl& c) const { return DGIsItemEnabled(c.DialogId(), c.itemId); }

    int16_t palette = 0, other = 0;
    VetoPage page;
    TextControl root{"root"};
};

TEST_F(ControlWalks, ItemCreationSkipsWhatIsNotShownAndNumbersTheRest)
{
    UIControl* a = Add(root, "a");
    UIControl* hidden = Add(root, "hidden");
    UIControl* below = Add(*hidden, "below");
    UIControl* tab = Add(root, std::make_unique<OwnDialogControl>("tab", other));
    UIControl* inTab = Add(*tab, "inTab");
    UIControl* plain = Add(root, std::make_unique<UIControl>());
    UIControl* afterPlain = Add(*plain, "afterPlain");
    hidden->shown = false;
    hidden->placedRect = {1, 2, 3, 4};
    page.itemCounter = 0;
    root.CreateItems(page);

    EXPECT_EQ(root.hostRef, &page.hostRef);
    EXPECT_EQ(a->hostRef, &page.hostRef);
    // Not shown: a host reference and an unplaced rectangle, but no item, and no visit below.
    EXPECT_EQ(hidden->hostRef, &page.hostRef);
    EXPECT_EQ(hidden->placedRect, (ControlRect{-10000, -10000, -10000, -10000}));
    EXPECT_EQ(hidden->itemId, 0);
    EXPECT_EQ(below->hostRef, nullptr);
    // The tab control's item is in the page; its children's are in its own dialog.
    EXPECT_EQ(tab->DialogId(), page.hostRef.dialogId);
    EXPECT_EQ(inTab->hostRef, &tab->ownHostRef);
    EXPECT_EQ(inTab->DialogId(), other);
    EXPECT_EQ(dg::FindDialog(other)->items.size(), 1u);
    EXPECT_EQ(plain->itemId, 0);
    EXPECT_EQ(afterPlain->hostRef, &page.hostRef);
    const std::vector<std::pair<UIControl*, int16_t>> order = {{&root, 0}, {a, 1},     {tab, 2},
                                                               {inTab, 3}, {plain, 4}, {afterPlain, 5}};
    for (const auto& [control, index] : order) EXPECT_EQ(control->creationIndex, index) << control->idName;
    EXPECT_EQ(page.itemCounter, 6);
    EXPECT_EQ(dg::FindDialog(page.hostRef.dialogId)->items.size(), 4u);  // root, a, tab, afterPlain
}

TEST_F(ControlWalks, TheStatesWalkAsksThePageAndTouchesOnlyItemsInTheWrongState)
{
    UIControl* a = Add(root, "a");
    UIControl* vetoed = Add(root, "vetoed");
    UIControl* belowVeto = Add(*vetoed, "belowVeto");
    UIControl* disabled = Add(root, "disabled");
    UIControl* belowDisabled = Add(*disabled, "belowDisabled");
    UIControl* component = disabled->InsertComponent(std::make_unique<TextControl>("component"), -1);
    root.CreateItems(page);
    disabled->isEnabled = false;
    disabled->areComponentsVisible = false;
    page.hide = "vetoed";

    root.ApplyStates(page, true, true);
    EXPECT_TRUE(Visible(root) && Visible(*a) && Visible(*disabled) && Visible(*belowDisabled));
    EXPECT_FALSE(Visible(*vetoed));
    EXPECT_FALSE(Visible(*belowVeto));
    EXPECT_FALSE(Visible(*component));
    EXPECT_TRUE(Enabled(*a));
    EXPECT_FALSE(Enabled(*disabled));
    EXPECT_FALSE(Enabled(*belowDisabled));  // the branch's state is inherited
    // Only the controls of visible branches are asked, each with its inherited state.
    EXPECT_EQ(page.asked, (std::vector<std::string>{"root shown enabled", "a shown enabled", "vetoed shown enabled",
                                                    "disabled shown disabled", "belowDisabled shown disabled"}));

    dg::TakeCallLog();
    root.ApplyStates(page, true, true);
    for (const std::string& call : dg::TakeCallLog()) ADD_FAILURE() << "unneeded call " << call;

    page.hide.clear();
    page.disable = "a";
    root.ApplyStates(page, true, true);
    EXPECT_TRUE(Visible(*vetoed) && Visible(*belowVeto));
    EXPECT_FALSE(Enabled(*a));
    // A hidden item keeps its enabled state.
    page.hide = "a";
    page.disable.clear();
    root.ApplyStates(page, true, true);
    EXPECT_FALSE(Visible(*a));
    EXPECT_FALSE(Enabled(*a));
}

TEST_F(ControlWalks, RedrawsGoToEveryItemOrOnlyToTheMovedOnes)
{
    UIControl* a = Add(root, "a");
    UIControl* b = Add(*a, "b");
    Add(root, std::make_unique<UIControl>());  // no item: nothing to redraw
    root.CreateItems(page);
    b->moved = true;
    const std::string tabPage = std::to_string(page.hostRef.dialogId) + " ";
    dg::TakeCallLog();
    root.RedrawItems(false, false);
    EXPECT_EQ(dg::TakeCallLog(),
              (std::vector<std::string>{"InvalidateItem " + tabPage + "1", "InvalidateItem " + tabPage + "2",
                                        "InvalidateItem " + tabPage + "3"}));
    root.RedrawItems(true, true);
    EXPECT_EQ(dg::TakeCallLog(), std::vector<std::string>{"RedrawItem " + tabPage + std::to_string(b->itemId)});
}

TEST_F(ControlWalks, PaintingATabControlRedrawsItOnlyOnceItHasItsTabPage)
{
    UITab tab;
    tab.hostRef = &tab.itemHostRef;
    tab.itemHostRef.dialogId = palette;
    tab.itemId = page.hostRef.itemId;
    dg::TakeCallLog();
    tab.OnNotify(2, nullptr);
    EXPECT_TRUE(dg::TakeCallLog().empty());
    tab.ownHostRef.dialogId = other;
    tab.OnNotify(3, nullptr);
    tab.OnNotify(2, nullptr);
    EXPECT_EQ(dg::TakeCallLog(), std::vector<std::string>{"RedrawItem " + std::to_string(palette) + " " +
                                                          std::to_string(page.hostRef.itemId)});
}

TEST_F(ControlWalks, AttachingToExistingItemsSpansTheChildrenAndNumbersTheirItems)
{
    const int16_t tabPage = page.hostRef.dialogId;
    // The page item sits at 20, 30 in the palette; the items' rectangles are read relative to it.
    const int16_t frame = DGAppendDialogItem(tabPage, DG_ITM_BUTTON, 0, 0, 30, 40, 100, 60);
    DGAppendDialogItem(tabPage, DG_ITM_STATICTEXT, 0, 0, 35, 45, 40, 20);
    DGAppendDialogItem(tabPage, DG_ITM_EDITTEXT, 0, 0, 80, 45, 40, 30);
    const int16_t next = DGAppendDialogItem(tabPage, DG_ITM_STATICTEXT, 0, 0, 0, 0, 1, 1);

    UIControl owner;
    auto* group = new UIGroup;  // the owner's child list takes it over
    auto* label = group->InsertChild(std::make_unique<UILabel>(), -1);
    auto* edit = group->InsertChild(std::make_unique<UIEdit>(), -1);
    EXPECT_EQ(group->AttachToDialog(&page.hostRef, frame, 7, &owner), frame + 1);
    ASSERT_EQ(owner.children.size(), 1u);
    EXPECT_EQ(owner.children[0].get(), group);
    EXPECT_EQ(group->parent, &owner);
    EXPECT_EQ(group->memberKey, 7);
    EXPECT_EQ(group->itemId, frame);
    EXPECT_EQ(group->rectangle, (ControlRect{10, 10, 110, 70}));
    EXPECT_EQ(label->itemId, frame);
    EXPECT_EQ(edit->itemId, frame + 1);
    EXPECT_EQ(edit->anchors[0], UIControl::anchorNear);
    EXPECT_EQ(label->anchors[0], UIControl::anchorFix);
    EXPECT_EQ(group->autoSize, (std::array<int16_t, 2>{1, 1}));
    group->AttachToDialog(&page.hostRef, frame, 7, &owner);  // attached again: still one child
    EXPECT_EQ(owner.children.size(), 1u);

    // The base form: the children take the items from the first on; the control spans them.
    UIBindedControl bound;
    auto* first = bound.InsertChild(std::make_unique<UILabel>(), -1);
    auto* second = bound.InsertChild(std::make_unique<UIEdit>(), -1);
    EXPECT_EQ(bound.AttachToDialog(&page.hostRef, frame + 1, 3, nullptr), next);
    EXPECT_EQ(bound.parent, nullptr);
    EXPECT_EQ(bound.itemId, 0);
    EXPECT_EQ(first->rectangle, (ControlRect{15, 15, 55, 35}));
    EXPECT_EQ(second->rectangle, (ControlRect{60, 15, 100, 45}));
    EXPECT_EQ(bound.rectangle, (ControlRect{15, 15, 100, 45}));
}

}  // namespace
