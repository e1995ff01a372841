// The layout editor's dialog and page: their registration, opening over the dialog in front,
// the deferred updates, what property changes tell the edited page, the rectangle values,
// the tree's drag and drop, and that nothing acts without an active editor.
#include <gtest/gtest.h>

#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"
#include "platform/dg/DGDragDrop.h"
#include "platform/dg/DGState.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/StandInHost.h"
#include "tclass/ClassInfo.h"
#include "tests/ui/LayoutEditorFixture.h"

namespace {

using namespace archiCad::ui;
using tsltest::LayoutEditorTest;

// Each test opens the editor over the fixture's small page, acts as a user would or calls the
// editor directly, then reads the outcome from the editor's fields, the page's control tree or the
// log of dialog calls. Clicks and property changes leave work for later, so Idle usually comes
// between a step and the check on it. Log and event tests first discard what was recorded earlier,
// so that only the measured step counts. The log filter below matches a call name at the start of
// a line together with the blank after it, so a longer name with the same beginning is left out.
std::vector<std::string> Lines(const std::vector<std::string>& log, const std::string& call)
{
    std::vector<std::string> found;
    for (const std::string& line : log)
        if (line.rfind(call + " ", 0) == 0) found.push_back(line);
    return found;
}

TEST_F(LayoutEditorTest, TheThreeClassesAreRegisteredUnderTheirNames)
{
    struct Case {
        const char* name;
        // Null marks the one record that is taken straight from its class instead of being looked
        // up by name below a base class.
        tclass::ClassInfo* start;
        const char* parent;
    };
    for (const Case& c : {Case{"UIDialogUIEdit", &UIDialog::StaticClassInfo(), "UIDialog"},
                          Case{"UIEdit", &UIPage::StaticClassInfo(), "UIPage"}, Case{"Settings", nullptr, ""}}) {
        SCOPED_TRACE(c.name);
        tclass::ClassInfo* record =
            c.start ? tclass::ClassInfo::FindByName(c.start, c.name) : &PageUIEdit::Settings::StaticClassInfo();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->name, c.name);
        // A record without a parent compares as the empty string, which is what the Settings case
        // expects.
        EXPECT_EQ(record->parent ? record->parent->name : std::string(), c.parent);
    }
    // The editor is made by name; the page is not (the edit control answers "UIEdit").
    std::unique_ptr<tclass::Class> made(
        tclass::ClassInfo::FindByName(&UIDialog::StaticClassInfo(), "UIDialogUIEdit")->factory());
    // The cast checks the real type of the object, since the factory hands back only the common
    // base.
    EXPECT_NE(dynamic_cast<DialogEditor*>(made.get()), nullptr);
    EXPECT_EQ(PageUIEdit::StaticClassInfo().factory(), nullptr);
}

TEST_F(LayoutEditorTest, TheSettingsNameTheTreeOptionsAndButtonsByTheirIds)
{
    const tclass::ClassDress& dress = *PageUIEdit::Settings::StaticClassInfo().dress;
    // The position in this list is the expected key, from "tree" at 0 to "selectMenu" at 19, so
    // inserting or reordering a name shifts every key behind it.
    const char* const names[] = {"tree",           "isDirectSelection", "overlayAlpha",
                                 "showRectangles", "controlToParent",   "savePage",
                                 "loadPage",       "conformize",        "reLinkPage",
                                 "saveDialog",     "loadDialog",        "resetDialogUserLayout",
                                 "viewSplitH",     "viewSplitV",        "viewParent",
                                 "viewRemove",     "viewBackward",      "viewForward",
                                 "iconSelector",   "selectMenu"};
    // The bound equals the length of the list above and has to grow with it.
    for (int16_t id = 0; id < 20; ++id) {
        const tclass::Dress* member = dress.FindMember(names[id]);
        ASSERT_NE(member, nullptr) << names[id];
        EXPECT_EQ(member->key, id) << names[id];
    }
    const PageUIEdit::Settings defaults;
    EXPECT_TRUE(defaults.isDirectSelection);
    EXPECT_FLOAT_EQ(defaults.overlayAlpha, 0.2f);
    EXPECT_FALSE(defaults.showRectangles);
}

TEST_F(LayoutEditorTest, TheEditorOpensOverTheDialogInFrontAndIsActiveUntilItCloses)
{
    // Nothing may be left open from before, because Open hands back an editor that already exists
    // instead of making one.
    EXPECT_FALSE(DialogEditor::IsActive());
    DialogEditor& opened = OpenEditorOverPage();
    EXPECT_EQ(DialogEditor::Active(), &opened);
    EXPECT_EQ(opened.editedDialog, edited);
    EXPECT_TRUE(edited->IsBeingEdited());
    EXPECT_TRUE(DialogEditor::IsEditorDialog(&opened));
    ASSERT_NE(opened.EditorPage(), nullptr);
    EXPECT_EQ(opened.EditorPage()->PageName(), "uiEdit");
    EXPECT_EQ(opened.EditorPage()->Title(), "UI Edit");
    // Its property rows are bound to its settings from the start.
    ASSERT_NE(opened.EditorPage()->FindBindedControl("overlayAlpha"), nullptr);
    EXPECT_EQ(opened.EditorPage()->FindBindedControl("overlayAlpha")->boundObjects->size(), 1u);
    // A second opening keeps the one editor.
    EXPECT_EQ(DialogEditor::Open(650, 800, 0), &opened);
    // The two are the edited palette and the editor; a second editor would make three.
    EXPECT_EQ(UIContext::Get().OpenDialogCount(), 2u);
    opened.Close();
    EXPECT_FALSE(DialogEditor::IsActive());
    // The edited dialog stays open when the editor closes, so it can still be asked.
    EXPECT_FALSE(edited->IsBeingEdited());
}

TEST_F(LayoutEditorTest, DeferredUpdatesRunOnceEachInTheirOrder)
{
    OpenEditorOverPage();
    ClickOn(*page->ok);
    Idle();
    // Setting the field directly gives the bound text row a new value to write in the next update.
    page->ok->text = "Changed";
    // Emptying the log here drops the calls made by opening and clicking.
    dg::TakeCallLog();
    // The kinds are requested out of order and 2 is requested twice, so the checks below can tell
    // a fixed running order from the order of requests.
    for (int16_t kind : {1, 3, 2, 0, 2}) editor->RequestUpdate(kind);
    Idle();
    const std::vector<std::string> log = dg::TakeCallLog();
    const auto first = [&](const std::string& call) {
        return std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(call, 0) == 0; });
    };
    // 0 writes the bound values, 2 empties and fills the tree, 3 marks its rows.
    ASSERT_NE(first("SetItemText"), log.end());
    // Both calls must be found before their places are compared: a missing TreeDeleteAll would
    // yield the end of the log, and the order check would then pass for nothing.
    ASSERT_NE(first("TreeDeleteAll"), log.end());
    EXPECT_LT(first("SetItemText"), first("TreeDeleteAll"));
    // Two requests of kind 2 are merged into one emptying of the tree.
    EXPECT_EQ(Lines(log, "TreeDeleteAll").size(), 1u);
    // The empty braces give four false values, so no request is left pending after the idle.
    EXPECT_EQ(editor->updateRequests, (std::array<bool, 4>{}));
}

TEST_F(LayoutEditorTest, TextStyleIconAndFrameRebuildTheEditedPageOtherPropertiesOnlyLayItOut)
{
    OpenEditorOverPage();
    ClickOn(*page->ok);
    Idle();
    struct Case {
        const char* row;
        // The names of the events the edited page is expected to send, in order.
        std::vector<std::string> events;
    };
    for (const Case& c : {Case{"text", {"pageRebuild", "pageResize"}}, Case{"isFrame", {"pageRebuild", "pageResize"}},
                          Case{"isVisible", {"pageResize"}}, Case{"styleGroups", {"pageResize"}}}) {
        SCOPED_TRACE(c.row);
        UIBindedControl* row = editor->EditorPage()->FindBindedControl(c.row);
        ASSERT_NE(row, nullptr);
        // Recording is switched on for each case and off after it, so events from opening and
        // selecting don't count.
        UIContext::Get().RecordEvents(true);
        bool handled = false;
        editor->EditorPage()->OnControlAction(*row, DG_MSG_CHANGE, 0, handled);
        std::vector<std::string> posted;
        // Events from other senders are ignored; only what is posted in the name of the edited
        // page matters.
        for (const PostedEvent& event : UIContext::Get().TakeRecordedEvents())
            if (event.sender == page) posted.push_back(event.name);
        UIContext::Get().RecordEvents(false);
        EXPECT_EQ(posted, c.events);
    }
}

TEST_F(LayoutEditorTest, RectangleXIsRelativeToTheParentAndMovesTheControlWithItsChildren)
{
    OpenEditorOverPage();
    // Rectangles are left, top, right, bottom in page coordinates, for children too: ok starts at
    // 25 on the page, not within the box.
    page->box->rectangle = {10, 10, 210, 150};
    page->ok->rectangle = {25, 30, 105, 54};
    auto* inner = page->Add<UILabel>(*page->ok, "inner", {30, 35, 60, 50});
    editor->container = page->box;
    // The selection is set by hand, without a click, so the editor has to be told of it before the
    // rows show the new control.
    editor->selection = {page->ok};
    editor->OnSelectionChanged();
    Idle();
    UIBindedControl* x = editor->EditorPage()->FindBindedControl("rectXYWH[0]");
    UIBindedControl* w = editor->EditorPage()->FindBindedControl("rectXYWH[2]");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(w, nullptr);
    // The box starts at 10 and ok at 25, so the row shows 25 - 10 = 15.
    EXPECT_EQ(DGGetItemValLong(x->DialogId(), x->itemId), 15);
    // The width is 105 - 25 = 80 and doesn't depend on the parent.
    EXPECT_EQ(DGGetItemValLong(w->DialogId(), w->itemId), 80);
    const int32_t typed = 20;
    bool changed = false;
    // Typing 20 puts the left edge at 10 + 20 = 30, a shift of 5. The right edge goes from 105 to
    // 110, and the inner label shifts by the same 5, from 30..60 to 35..65.
    editor->EditorPage()->SetBoundValue(*x, x->GetBinding(), &typed, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(page->ok->rectangle, (ControlRect{30, 30, 110, 54}));
    EXPECT_EQ(inner->rectangle, (ControlRect{35, 35, 65, 50}));
    const int32_t width = 40;
    // A new width keeps the left edge and moves only the right one: 30 + 40 = 70.
    editor->EditorPage()->SetBoundValue(*w, w->GetBinding(), &width, changed);
    EXPECT_EQ(page->ok->rectangle, (ControlRect{30, 30, 70, 54}));
}

TEST_F(LayoutEditorTest, DroppedRowsMoveInSelectionOrderOntoAfterOrBeforeTheTarget)
{
    struct Case {
        const char* name;
        int16_t position;
        std::vector<std::string> rootOrder, boxOrder;
    };
    // The root starts as box, check, panel, and the box holds ok and a label whose name is empty,
    // hence the "" in the expected lists.
    for (const Case& c : {Case{"onto the box", 0, {"box"}, {"ok", "", "check", "panel"}},
                          Case{"after the box", 1, {"box", "check", "panel"}, {"ok", ""}},
                          Case{"before the box", 2, {"check", "panel", "box"}, {"ok", ""}}}) {
        SCOPED_TRACE(c.name);
        // A drop changes the page, so each case starts from a new one.
        OpenEditorOverPage();
        ClickOn(*page->check);
        ClickOn(*page->panel, true);
        Idle();
        ASSERT_EQ(editor->selection, (std::vector<UIControl*>{page->check, page->panel}));
        dg::TakeCallLog();
        // Only the row of check is dragged, yet panel moves along because it is selected too.
        DragRow(page->check, page->box, c.position);
        std::vector<std::string> rootOrder, boxOrder;
        for (const auto& child : page->root.children) rootOrder.push_back(child->idName);
        for (const auto& child : page->box->children) boxOrder.push_back(child->idName);
        EXPECT_EQ(rootOrder, c.rootOrder);
        EXPECT_EQ(boxOrder, c.boxOrder);
        // Comparing the whole list also proves that the drag asks for its format just once.
        EXPECT_EQ(Lines(dg::TakeCallLog(), "DragBaseFormat"),
                  std::vector<std::string>{"DragBaseFormat 0 0 54564558 0"});
        // Without closing both dialogs, the next pass would get this editor back, still tied to
        // the old page.
        UIContext::Get().CloseAllDialogs();
    }
}

TEST_F(LayoutEditorTest, ADropIntoADraggedControlLeavesTheTreeAsItWas)
{
    OpenEditorOverPage();
    ClickOn(*page->box);
    Idle();
    ASSERT_EQ(editor->selection, std::vector<UIControl*>{page->box});
    // The target ok is a child of the dragged box; carrying out the move would put the box inside
    // itself.
    DragRow(page->box, page->ok, 0);
    ASSERT_EQ(page->root.children.size(), 3u);
    EXPECT_EQ(page->root.children[0].get(), page->box);
    EXPECT_EQ(page->ok->parent, page->box);
}

TEST_F(LayoutEditorTest, WithoutAnActiveEditorThePageAndTheHooksDoNothing)
{
    // This page is built on its own, with no dialog and no editor around it.
    PageUIEdit lonely("uiEdit", "UI Edit");
    UIBindedControl* savePage = lonely.FindBindedControl("savePage");
    ASSERT_NE(savePage, nullptr);
    bool handled = false;
    lonely.OnControlAction(*savePage, DG_MSG_CLICK, 0, handled);
    bool menuHandled = false;
    lonely.OnContextMenu(*lonely.Tree(), 0, menuHandled);
    EXPECT_TRUE(menuHandled);  // no other menu is shown over the page
    lonely.OnMessage(UIEvent{});
    // The click on savePage must end silently, without even a message to the user.
    EXPECT_TRUE(host::StandInHost::Get().Alerts().empty());
    UIDialog plain;
    EXPECT_FALSE(plain.IsBeingEdited());
    // These last two calls have nothing to compare; the test passes when they return without an
    // editor to work on.
    DialogEditor::OnEditedDialogClosed(plain);
    DialogEditor::SuspendOverlay(true, 0);
}

TEST_F(LayoutEditorTest, TheIconMenusFirstEntryClearsTheIconOfEverySelectedControl)
{
    OpenEditorOverPage();
    UIContext::Get().AddIcon("star", 500, 0, 0);
    ClickOn(*page->check);
    ClickOn(*page->panel, true);
    Idle();
    struct Case {
        const char* choice;
        const char* icon;
    };
    // The order matters: the first choice gives both controls an icon, so that the second has
    // something to clear.
    for (const Case& c : {Case{"star", "star"}, Case{"(empty)", ""}}) {
        SCOPED_TRACE(c.choice);
        // The choice must be queued before the click, because the menu is shown and answered
        // inside that call.
        host::HostContextMenus::Get().QueueChoice(c.choice);
        bool handled = false;
        editor->EditorPage()->OnControlAction(*editor->EditorPage()->FindBindedControl("iconSelector"), DG_MSG_CLICK, 0,
                                              handled);
        EXPECT_EQ(page->check->icon, c.icon);
        EXPECT_EQ(page->panel->icon, c.icon);
    }
    // The icons belong to the shared context and would otherwise still be there for later tests.
    UIContext::Get().ClearIcons();
}

TEST_F(LayoutEditorTest, SplittingTheEditedViewForgetsItAndItsSelection)
{
    OpenEditorOverPage();
    ClickOn(*page->check);
    Idle();
    // The pointer is kept here because the editor drops its own during the split.
    UIView* view = editor->editedView;
    ASSERT_NE(view, nullptr);
    bool handled = false;
    editor->EditorPage()->OnControlAction(*editor->EditorPage()->FindBindedControl("viewSplitH"), DG_MSG_CLICK, 0,
                                          handled);
    // The same view object turns into the split and gets two children; it isn't replaced by
    // another view.
    EXPECT_EQ(view->type, UIView::splitH);
    EXPECT_EQ(view->Children().size(), 2u);
    EXPECT_EQ(editor->editedView, nullptr);
    EXPECT_EQ(editor->container, nullptr);
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(LayoutEditorTest, TheEditedPagesRebuildRefreshesTheTree)
{
    OpenEditorOverPage();
    ClickOn(*page->check);
    Idle();
    // The control is added behind the editor's back, at the end of the root's children, so the
    // tree has no row for it yet.
    page->Add<UILabel>(page->root, "late", {0, 200, 50, 220});
    editor->PostPageChange(true);
    Idle();  // the edited page rebuilds and says so
    Idle();  // the editor page hears it
    // Rows count from 1, and RowOf gives 0 for a control the tree doesn't show.
    EXPECT_NE(RowOf(page->root.children.back().get()), 0);
}

}  // namespace
