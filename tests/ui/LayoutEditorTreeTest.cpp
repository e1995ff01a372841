// The editor's control tree: the rows under the container with their texts, icons and
// colours, the selection marked, and a double click making a row the container.
#include <gtest/gtest.h>

#include "platform/dg/DGTreeViewState.h"
#include "tests/ui/LayoutEditorFixture.h"

namespace {

using namespace archiCad::ui;

// Drives the layout editor over a page and checks the tree it fills, by reading the tree state
// kept in the dialog layer. A test opens the editor, then fills the tree by a click and an Idle,
// or by setting the container and calling RebuildTree. Rows are found from control pointers
// through RowOf, so a row number holds just for the current fill and is asked for again after a
// rebuild. Actions of the user on the tree itself are queued and take effect in RunUserActions.
class LayoutEditorTree : public tsltest::LayoutEditorTest {
protected:
    // Both lookups are dereferenced unchecked, so the control must already have a row in the
    // filled tree.
    const dg::TreeNode& Row(const UIControl* control) const
    {
        return *dg::FindTree(Tree().DialogId(), Tree().itemId)->Node(RowOf(control));
    }
};

TEST_F(LayoutEditorTree, RowTextsNameItemIdClassIdNameAndItemText)
{
    UIButton withItem;
    withItem.itemId = 7;
    UILabel component;
    component.isComponentChild = true;
    UIButton named;
    named.idName = "id";
    EXPECT_EQ(TreeRowText(withItem), "[ 7 ] UIButton");
    // Neither the component flag nor the absent item id leaves a mark in the text: the bracketed
    // number appears just for a control that has an id.
    EXPECT_EQ(TreeRowText(component), "UILabel");
    EXPECT_EQ(TreeRowText(named), "UIButton - \"id\"");
    OpenEditorOverPage();
    page->ok->text = "Fine";
    page->RebuildItems();
    // The id is read from the button after RebuildItems, so the check holds whatever number the
    // rebuilt item gets.
    EXPECT_EQ(TreeRowText(*page->ok),
              "[ " + std::to_string(page->ok->itemId) + " ] UIButton - \"ok\" -- Text:\"Fine\"");
}

TEST_F(LayoutEditorTree, TheFirstClickFillsTheTreeWithTheContainerExpandedAndTheClickedRowSelected)
{
    OpenEditorOverPage();
    // Opening the editor alone leaves the tree empty; the click is what fills it.
    EXPECT_EQ(DGTreeViewGetItemNum(Tree().DialogId(), Tree().itemId), 0);
    ClickOn(*page->check);
    Idle();
    EXPECT_EQ(editor->container, &page->root);
    // The rows of ok and label exist although their parent box is collapsed, so being listed does
    // not depend on being expanded.
    EXPECT_EQ(TreeRows(),
              (std::vector<const UIControl*>{&page->root, page->box, page->ok, page->label, page->check, page->panel}));
    EXPECT_TRUE(Row(&page->root).expanded);
    EXPECT_FALSE(Row(page->box).expanded);
    EXPECT_EQ(DGTreeViewGetSelectedItems(Tree().DialogId(), Tree().itemId), std::vector<int32_t>{RowOf(page->check)});
    EXPECT_EQ(dg::FindTree(Tree().DialogId(), Tree().itemId)->itemIconWidth, 12);
}

TEST_F(LayoutEditorTree, ColoursShowHiddenBeforeLockedBeforeComponentChildren)
{
    OpenEditorOverPage();
    struct Case {
        const char* name;
        bool visible, locked, component;
        DGColor16 colour;
    };
    // The first row shows that hidden wins over locked, the second that locked wins over
    // component; the last two have one flag and none.
    for (const Case& c :
         {Case{"hidden and locked", false, true, false, {32000, 32000, 32000}},
          Case{"visible, locked component", true, true, true, {65000, 20000, 20000}},
          Case{"component", true, false, true, {0, 0, 52000}}, Case{"plain", true, false, false, {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        page->label->isVisible = c.visible;
        page->label->isLocked = c.locked;
        page->label->isComponentChild = c.component;
        // No click happens here, so the container is set by hand before the tree is rebuilt.
        editor->container = &page->root;
        editor->RebuildTree();
        const DGColor16 shown = Row(page->label).color;
        EXPECT_EQ(shown.red, c.colour.red);
        EXPECT_EQ(shown.green, c.colour.green);
        EXPECT_EQ(shown.blue, c.colour.blue);
    }
}

TEST_F(LayoutEditorTree, IconsShowTheFrameFlagAndWhetherABindingCanBeSeen)
{
    OpenEditorOverPage();
    // A bound group: broken while none of its children is a visible component child.
    auto* bound = static_cast<UIGroup*>(page->box);
    bound->boundDress = PageUIEdit::Settings::StaticClassInfo().dress->FindMember("tree");
    bound->boundObjects = std::make_shared<tclass::ObjectList>();
    bound->isFrame = true;
    page->ok->isFrame = false;
    editor->container = &page->root;
    editor->RebuildTree();
    EXPECT_EQ(Row(page->box).itemIcon.ResourceId(), 400);
    EXPECT_EQ(Row(page->box).stateIcon.ResourceId(), 403);
    EXPECT_EQ(Row(page->ok).itemIcon.ResourceId(), 401);
    EXPECT_TRUE(Row(page->ok).stateIcon.IsEmpty());
    // The label is a child of box, so this one flag turns the group's state icon from 403 to 402,
    // and RefreshTree is enough to show it without a rebuild.
    page->label->isComponentChild = true;
    editor->RefreshTree();
    EXPECT_EQ(Row(page->box).stateIcon.ResourceId(), 402);
}

TEST_F(LayoutEditorTree, DoubleClickingARowMakesItTheContainerUnlessItIsOne)
{
    OpenEditorOverPage();
    ClickOn(*page->check);
    Idle();
    // The same row is taken twice: the first pass moves the container from the root to box, the
    // second double-clicks the container's own row and must change nothing.
    for (const UIControl* container : {page->box, page->box}) {
        dg::UserAction click;
        click.kind = dg::UserActionKind::doubleClickRow;
        click.dialogId = Tree().DialogId();
        click.item = Tree().itemId;
        click.value = RowOf(container);
        dg::QueueUserAction(click);
        dg::RunUserActions();
        Idle();
        EXPECT_EQ(editor->container, container);
    }
    // Box is now the top row, so check and panel, which lie outside it, are gone.
    EXPECT_EQ(TreeRows(), (std::vector<const UIControl*>{page->box, page->ok, page->label}));
}

TEST_F(LayoutEditorTree, SelectingRowsSelectsTheirControlsInTheHostsOrder)
{
    OpenEditorOverPage();
    ClickOn(*page->check);
    Idle();
    dg::UserAction select;
    select.kind = dg::UserActionKind::selectRows;
    select.dialogId = Tree().DialogId();
    select.item = Tree().itemId;
    // The rows are named with panel first, yet the selection comes out with ok first, in the order
    // of the tree.
    select.text = std::to_string(RowOf(page->panel)) + "," + std::to_string(RowOf(page->ok));
    dg::QueueUserAction(select);
    dg::RunUserActions();
    EXPECT_EQ(editor->selection, (std::vector<UIControl*>{page->ok, page->panel}));
}

}  // namespace
