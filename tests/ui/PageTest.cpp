// A page in a palette's view: the road of an item message through its hooks, the answers
// the host gets for help, context-menu and typed-character messages, lookups by item (a
// component standing for its owner) and by name, opening and closing once, and what the
// dialog callback hands the page (tool tips up the parents, focus, resolution changes).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "tests/ui/BoundNumbers.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace archiCad::ui;

// A bound control whose value read is recorded.
class RecordedControl : public UIBindedControl {
public:
    explicit RecordedControl(std::vector<std::string>& record) : record_(record) {}
    // The answer is false, yet the click test still expects OnControlAction after it: a read that
    // reports nothing does not stop the action.
    bool ReadValue(UIPage&) override
    {
        record_.push_back("ReadValue");
        return false;
    }

private:
    // The tests pass the page's own record here, so reads and hook calls land in one list and
    // their order can be compared.
    std::vector<std::string>& record_;
};

// A page that records every hook call and answers as the test tells it.
class HookPage : public UIPage {
public:
    HookPage() : UIPage("hooks", "Hooks") {}
    void BeginControlAction(UIControl& control, int16_t message, bool& cancel) override
    {
        Note("Begin", control, message);
        // Assigned in both directions, so the test's flag decides whatever value the caller passed
        // in.
        cancel = cancelNext;
    }
    void OnControlAction(UIControl& control, int16_t message, DGMessageData, bool& handled) override
    {
        Note("OnControlAction", control, message);
        handled = handle;
        // Posted from inside the action, so the place of "posted delivered" in the record shows
        // when the queue is drained: after End, not at the moment of posting.
        if (postOnAction) UIContext::Get().PostEvent("posted", nullptr, nullptr, false, 0);
    }
    void EndControlAction(UIControl& control, int16_t message) override { Note("End", control, message); }
    void OnFilterChar(UIControl& control, bool& accept) override
    {
        Note("OnFilterChar", control, DG_MSG_FILTERCHAR);
        // Only ever turns the character down. Otherwise the caller's value stands, and the test
        // expects the answer 0 for that case.
        if (refuseChars) accept = false;
    }
    void GetToolTip(UIControl& control, DGMessageData data, bool& supplied) override
    {
        Note("GetToolTip", control, DG_MSG_ITEMHELP);
        if (supplyTip) {
            // The message data is the address of the caller's help record. A test that sets
            // supplyTip must therefore send a real DGHelpMsgData with the message.
            reinterpret_cast<DGHelpMsgData*>(data)->text = GS::UniString::FromUtf8("from the page");
            supplied = true;
        }
    }
    void OnContextMenu(UIControl& control, DGMessageData, bool&) override
    {
        Note("OnContextMenu", control, DG_MSG_CONTEXTMENU);
    }
    void OnDragDrop(UIControl& control, DGMessageData, bool& result) override
    {
        Note("OnDragDrop", control, DG_MSG_DRAGDROP);
        result = dropAccepted;
    }
    void OnMessage(const UIEvent& event) override
    {
        // Events of other names are left out of the record, because the tests compare it line by
        // line.
        if (event.name == "posted") record.push_back("posted delivered");
    }
    void OnOpen() override
    {
        record.push_back("OnOpen");
        // Index 2 is the right edge. The layout asks for 50 more than it has now, so a layout that
        // did run would show as a changed edge and add a line to the record.
        const int16_t before = root.rectangleCurrent[2];
        LayoutItems(static_cast<int16_t>(before + 50), 50);  // ignored while opening
        if (root.rectangleCurrent[2] != before) record.push_back("laid out inside OnOpen");
    }
    void OnClose() override
    {
        record.push_back("OnClose");
        if (closes) ++*closes;
    }
    void OnFocusChanged(UIControl& control, bool gained) override
    {
        record.push_back(std::string(gained ? "focus in " : "focus out ") + control.idName);
    }
    void OnResolutionChanged() override { record.push_back("OnResolutionChanged"); }
    void OnDialogMessage(int16_t message, int16_t item, DGMessageData) override
    {
        record.push_back("OnDialogMessage " + std::to_string(message) + " " + std::to_string(item));
    }

    // One line per hook: its name, the control's name and the message number. A click on "length"
    // gives "Begin length 4"; the expected lists rely on this format.
    void Note(const char* hook, const UIControl& control, int16_t message)
    {
        record.push_back(std::string(hook) + " " + control.idName + " " + std::to_string(message));
    }
    // A control of the page with an item of its own in the tab page.
    template <class Control, class... Args>
    Control* AddWithItem(UIControl& parent, const std::string& name, Args&&... args)
    {
        // InsertChild takes ownership and returns the base type, hence the cast. Position -1 puts
        // the control behind the children already there.
        auto* control =
            static_cast<Control*>(parent.InsertChild(std::make_unique<Control>(std::forward<Args>(args)...), -1));
        control->idName = name;
        GiveItem(*control);
        return control;
    }
    // Does by hand what creating the page's items would do for one control. The item is appended
    // to the page's tab page, so the page must have been opened first, as SetUp does.
    void GiveItem(UIControl& control)
    {
        control.hostRef = &hostRef;
        control.itemId = DGAppendDialogItem(tabPageId, DG_ITM_BUTTON, 7, 0, 0, 0, 10, 10);
    }

    std::vector<std::string> record;
    bool cancelNext = false, handle = false, refuseChars = false, supplyTip = false, dropAccepted = false;
    bool postOnAction = false;
    // Null unless a test wants the count. The counter it points to must live until the page has
    // closed.
    int* closes = nullptr;  // counts the closes beyond the page's life
};

class Pages : public tsltest::UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        auto owned = std::make_unique<HookPage>();
        // Taken before the move, since the dialog owns the page afterwards. The pointer is good
        // only as long as the dialog keeps the page.
        page = owned.get();
        dialog = UIDialog::OpenPage(std::move(owned), 300, 200, "{C0A1}", false, nullptr, 0, 0, 0);
        // All messages of these tests go to this tab page. A failed assertion here keeps the test
        // body from running at all.
        ASSERT_NE(page->tabPageId, 0);
        // Opening has already written "OnOpen", so the record is emptied to leave each test with
        // its own messages only.
        page->record.clear();
    }
    int16_t Send(int16_t message, int16_t item, DGMessageData data = 0)
    {
        // Goes through the host's dialog, not straight to a hook, so the callback's routing is
        // tested too and its answer comes back.
        return dg::SendMessage(page->tabPageId, message, item, data);
    }
    HookPage* page = nullptr;
    UIDialog* dialog = nullptr;
};

TEST_F(Pages, AClickReadsTheValueBetweenBeginAndTheActionThenEndsAndDrainsTheDialogsQueue)
{
    tsltest::Numbers numbers;
    auto* bound = page->AddWithItem<RecordedControl>(page->root, "length", page->record);
    tsltest::Bind(*bound, "length", {&numbers});
    page->postOnAction = true;
    for (int16_t message : {DG_MSG_CLICK, DG_MSG_DOUBLECLICK, DG_MSG_CHANGE}) {
        SCOPED_TRACE(message);
        page->record.clear();
        const std::string m = " " + std::to_string(message);
        // The record is not cleared between the two passes, so five lines for each pass make the
        // ten expected below. The answer follows the handled flag: 0, then 1.
        for (bool handled : {false, true}) {
            page->handle = handled;
            EXPECT_EQ(Send(message, bound->itemId), handled ? 1 : 0);
        }
        EXPECT_EQ(page->record,
                  (std::vector<std::string>{"Begin length" + m, "ReadValue", "OnControlAction length" + m,
                                            "End length" + m, "posted delivered", "Begin length" + m, "ReadValue",
                                            "OnControlAction length" + m, "End length" + m, "posted delivered"}));
    }
    // Without objects to write into, nothing is read.
    bound->boundObjects.reset();
    // Emptied again, and posting switched off on the next line, so the last comparison differs
    // from the earlier ones only by the missing "ReadValue".
    page->record.clear();
    page->postOnAction = false;
    Send(DG_MSG_CLICK, bound->itemId);
    EXPECT_EQ(page->record, (std::vector<std::string>{"Begin length 4", "OnControlAction length 4", "End length 4"}));
}

TEST_F(Pages, ACancelInBeginStopsTheActionAndAnswersZero)
{
    tsltest::Numbers numbers;
    auto* bound = page->AddWithItem<RecordedControl>(page->root, "length", page->record);
    tsltest::Bind(*bound, "length", {&numbers});
    page->cancelNext = true;
    // Had the action run, this flag would have turned the answer into 1. The 0 below therefore
    // shows that it was skipped, and the single recorded line shows that the read and End were
    // skipped as well.
    page->handle = true;
    EXPECT_EQ(Send(DG_MSG_CLICK, bound->itemId), 0);
    EXPECT_EQ(page->record, std::vector<std::string>{"Begin length 4"});
}

TEST_F(Pages, HelpContextMenuDropAndTypedCharactersGetTheirOwnAnswers)
{
    auto* button = page->AddWithItem<UIButton>(page->root, "go");
    DGHelpMsgData help;
    // The same data goes with each case of the table, but only GetToolTip reads it.
    const auto data = reinterpret_cast<DGMessageData>(&help);
    const struct {
        const char* what;
        int16_t message;
        // A pointer to member lets each row name the page flag that should change its answer.
        bool HookPage::*flag;
        int16_t withoutFlag, withFlag;
    } cases[] = {
        {"item help: 1 when the page gave a text", DG_MSG_ITEMHELP, &HookPage::supplyTip, 0, 1},
        {"context menu: always 1", DG_MSG_CONTEXTMENU, &HookPage::handle, 1, 1},
        {"drag and drop: 1 when the page took it", DG_MSG_DRAGDROP, &HookPage::dropAccepted, 0, 1},
        {"typed character: 1 refuses it", DG_MSG_FILTERCHAR, &HookPage::refuseChars, 0, 1},
    };
    // Each row is sent with its flag off and then on. The flag is put back afterwards so that it
    // can't influence the rows that follow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        page->*c.flag = false;
        EXPECT_EQ(Send(c.message, button->itemId, data), c.withoutFlag);
        page->*c.flag = true;
        EXPECT_EQ(Send(c.message, button->itemId, data), c.withFlag);
        page->*c.flag = false;
    }
    // Written by the item help row and left alone by the later rows, although they got the same
    // record.
    EXPECT_EQ(help.text.ToUtf8(), "from the page");
    // None of them is an action: no Begin, no End.
    for (const std::string& line : page->record) EXPECT_EQ(line.find("Begin"), std::string::npos) << line;
    // An item of no bound control reaches no hook; a drop on item 0 not even the page.
    page->record.clear();
    // Appended straight to the tab page, so no control carries this item number.
    const int16_t stray = DGAppendDialogItem(page->tabPageId, DG_ITM_BUTTON, 7, 0, 0, 0, 10, 10);
    // With this flag a click that reached OnControlAction would answer 1, so the 0 below proves
    // that it did not. The context menu's 1 likewise needs a control behind the item.
    page->handle = true;
    EXPECT_EQ(Send(DG_MSG_CLICK, stray), 0);
    EXPECT_EQ(Send(DG_MSG_CONTEXTMENU, stray), 0);
    EXPECT_EQ(Send(DG_MSG_DRAGDROP, 0), 0);
    EXPECT_TRUE(page->record.empty());
}

TEST_F(Pages, AClickOnARollGroupsHeaderReachesTheHooksWithTheRollGroup)
{
    auto* group = static_cast<UIRollGroup*>(page->root.InsertChild(std::make_unique<UIRollGroup>(true), -1));
    group->idName = "section";
    group->header->idName = "header";
    // Only the header gets an item. The group has none of its own, so it can be reached only
    // through its component.
    page->GiveItem(*group->header);
    auto* inside = page->AddWithItem<UIButton>(*group->body, "inside");
    // Rebuilt once all controls and their items are in place, before the lookups by item number.
    page->RebuildControlIndex();
    // With true, a component gives way to its owner, so the header's item yields the group; with
    // false it yields the header itself. The button in the body is no component and stays itself,
    // and item 0 stands for the page's root.
    EXPECT_EQ(page->FindControlByItemId(group->header->itemId, true), group);
    EXPECT_EQ(page->FindControlByItemId(group->header->itemId, false), group->header);
    EXPECT_EQ(page->FindControlByItemId(inside->itemId, true), inside);
    EXPECT_EQ(page->FindControlByItemId(0, true), &page->root);
    Send(DG_MSG_CLICK, group->header->itemId);
    EXPECT_EQ(page->record,
              (std::vector<std::string>{"Begin section 4", "OnControlAction section 4", "End section 4"}));
}

TEST_F(Pages, LookupsByNameFindTheFirstMatchDepthFirst)
{
    UIControl& root = page->root;
    auto* container = root.InsertChild(std::make_unique<UIControl>(), -1);  // a plain one
    container->idName = "twin";
    // A bound control of the same name below the plain one. A search that went on past its first
    // match would find this one, or the later twin.
    auto* deep = static_cast<UIButton*>(container->InsertChild(std::make_unique<UIButton>(), -1));
    deep->idName = "twin";
    auto* later = static_cast<UIButton*>(root.InsertChild(std::make_unique<UIButton>(), -1));
    later->idName = "later";
    auto* laterTwin = static_cast<UIButton*>(root.InsertChild(std::make_unique<UIButton>(), -1));
    laterTwin->idName = "twin";
    // A parent is met before its children, so the container wins over the button inside it.
    EXPECT_EQ(page->FindControl("twin"), container);
    EXPECT_EQ(page->FindBindedControl("twin"), nullptr);  // the first match is no bound control
    EXPECT_EQ(page->FindControl("later"), later);
    EXPECT_EQ(page->FindControl(""), &root);
    EXPECT_EQ(page->FindControl("none"), nullptr);
    // State setters answer whether they changed something, and only for bound controls.
    EXPECT_FALSE(page->SetControlEnabled("twin", false));
    EXPECT_TRUE(page->SetControlEnabled("later", false));
    // The control is disabled already, so nothing changes and the answer is false.
    EXPECT_FALSE(page->SetControlEnabled("later", false));
    EXPECT_TRUE(page->SetControlVisible("later", false));
    // Still answers true after the call above: shown is a state apart from visible.
    EXPECT_TRUE(page->SetControlShown("later", false));
    EXPECT_FALSE(page->SetControlShown("none", true));
}

TEST_F(Pages, ShownIfBoundShowsAControlWhoseBoundChildHasObjects)
{
    tsltest::Numbers numbers;
    auto* outer = static_cast<UIBindedControl*>(page->root.InsertChild(std::make_unique<UIBindedControl>(), -1));
    outer->idName = "outer";
    auto* inner = static_cast<UIBindedControl*>(outer->InsertChild(std::make_unique<UIBindedControl>(), -1));
    tsltest::Bind(*outer, "length", {});
    tsltest::Bind(*inner, "length", {&numbers});
    // Hidden at the start, so that the first call has something to change.
    outer->shown = false;
    // The second argument decides whether children count. The outer control is bound to no objects
    // and the inner one to one object, so true shows the outer control and false hides it again.
    // Both calls answer true because each changes the state.
    EXPECT_TRUE(page->SetControlShownIfBound("outer", true, true));
    EXPECT_TRUE(outer->shown);
    EXPECT_TRUE(page->SetControlShownIfBound("outer", false, true));  // without its child: nothing to show
    EXPECT_FALSE(outer->shown);
}

TEST_F(Pages, APageOpensAndClosesAtMostOnceAndIgnoresLayoutsWhileOpening)
{
    HookPage fresh;
    fresh.ClosePage();  // never opened: no OnClose
    EXPECT_TRUE(fresh.record.empty());
    // Making the items with false does not open the page; with true it does, and layouts are
    // enabled again once OnOpen is over.
    fresh.CreateItems(false);
    EXPECT_FALSE(fresh.opened);
    fresh.CreateItems(true);
    EXPECT_TRUE(fresh.opened);
    EXPECT_TRUE(fresh.layoutEnabled);
    fresh.ClosePage();
    fresh.ClosePage();
    // The second ClosePage adds nothing. The missing "laid out inside OnOpen" also shows that the
    // layout asked for in OnOpen was ignored.
    EXPECT_EQ(fresh.record, (std::vector<std::string>{"OnOpen", "OnClose"}));
    // The palette's page was opened by its view and closes with its dialog, once.
    int closes = 0;
    // Counted in a variable of the test, because the page and its record are not to be read once
    // the dialog has closed.
    page->closes = &closes;
    EXPECT_TRUE(page->opened);
    dialog->Close();
    EXPECT_EQ(closes, 1);
}

TEST_F(Pages, TheCallbackHandsThePageToolTipsFocusResolutionAndOtherMessages)
{
    auto* group = page->AddWithItem<UIGroup>(page->root, "group");
    group->toolTip = "the group's tip";
    auto* button = page->AddWithItem<UIButton>(*group, "button");
    page->RebuildControlIndex();
    DGHelpMsgData help;
    EXPECT_EQ(Send(DG_MSG_ITEMHELP, button->itemId, reinterpret_cast<DGMessageData>(&help)), 1);
    EXPECT_EQ(help.text.ToUtf8(), "the group's tip");  // from the parent, before the page is asked
    // The nearest tip wins: the button's own is found before the search climbs to the group.
    button->toolTip = "its own";
    EXPECT_EQ(Send(DG_MSG_ITEMHELP, button->itemId, reinterpret_cast<DGMessageData>(&help)), 1);
    EXPECT_EQ(help.text.ToUtf8(), "its own");
    // GetToolTip was not recorded, so the page is asked only when the controls have no tip to
    // give.
    EXPECT_TRUE(page->record.empty());
    // Data 1 means that the control gains the focus, 0 that it loses it.
    Send(DG_MSG_FOCUS, button->itemId, 1);
    Send(DG_MSG_FOCUS, button->itemId, 0);
    DGResolutionMsgData resolution{1.5};
    Send(DG_MSG_RESOLUTIONCHANGE, 0, reinterpret_cast<DGMessageData>(&resolution));
    EXPECT_FLOAT_EQ(page->GetResolutionFactor(), 1.5f);
    // A message with none of the page's special hooks goes to OnDialogMessage with its number and
    // item.
    Send(50, button->itemId);
    // The resolution change appears twice, first in its own hook and then as message 41 in
    // OnDialogMessage. The focus messages appear only in theirs.
    EXPECT_EQ(page->record, (std::vector<std::string>{"focus in button", "focus out button", "OnResolutionChanged",
                                                      "OnDialogMessage 41 0",
                                                      "OnDialogMessage 50 " + std::to_string(button->itemId)}));
}

}  // namespace
