// The tree view item: nodes numbered in append order with their looks and states, the rows
// its expanded states show, the scripted user's selection, label edits (refused or taken),
// drags with their phases and node positions, state-icon clicks and double clicks as the
// callback hears them, the script lines of these actions, and the rows in a dialog picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGDragDrop.h"
#include "platform/dg/DGPicture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTreeView.h"
#include "platform/dg/DGTreeViewState.h"

namespace {

// What the callback heard, one line per message.
std::vector<std::string>& Heard()
{
    // The list lives inside the function, so it exists from the first call on and outlasts each
    // test; SetUp therefore has to clear it.
    static std::vector<std::string> heard;
    return heard;
}
// Nodes count from 1, so 0 refuses no edit.
int16_t refuseEditOf = 0;  // a label edit of this node is refused
// Record copies this into the drag data while the pointer is over a node, which is how a test
// plays a dialog that takes or refuses the drop.
int16_t dropEffect = DG_DRAG_ACCEPT;

// Turns a message into one line of numbers and stores it in Heard, so that a test can compare a
// whole exchange as a list of strings. The type behind data depends on the message, so each branch
// casts it only after checking which message came. The return value is the dialog's answer: 1
// refuses a label edit that begins, and drag messages get 1 in each phase.
int16_t Record(int16_t message, int16_t, int16_t item, DGUserData, DGMessageData data)
{
    if (item == 0) return 0;
    std::string line;
    int16_t answer = 0;
    if (message == DG_MSG_CHANGE) {
        const auto& change = *reinterpret_cast<const DGTreeViewChangeData*>(data);
        line = "change " + std::to_string(change.changeFlag) + " " + std::to_string(change.treeItem);
        // The text belongs to the end of an edit alone: node 4 renamed gives "change 1 4" at the
        // beginning and "change 2 4 bulb" at the end.
        if (change.changeFlag == DG_TVCF_EDITEND) line += " " + change.text.ToUtf8();
        if (change.changeFlag == DG_TVCF_EDITBEGIN && change.treeItem == refuseEditOf) answer = 1;
    } else if (message == DG_MSG_CLICK || message == DG_MSG_DOUBLECLICK) {
        line = std::string(message == DG_MSG_CLICK ? "click " : "double ") +
               std::to_string(reinterpret_cast<const DGTreeViewClickData*>(data)->treeItem);
    } else if (message == DG_MSG_DRAGDROP) {
        // The reference is not const because the callback answers through the same record, by
        // writing its effect.
        auto& drag = *reinterpret_cast<DGDragDropMsgData*>(data);
        line = "drag " + std::to_string(drag.subMessage) + " " + std::to_string(drag.treeItem) + " " +
               std::to_string(drag.relativePosition);
        if (drag.subMessage == DG_DRAG_OVER) drag.effect = dropEffect;
        answer = 1;
    } else {
        // Returning before the line is stored keeps other message kinds out of the lists, so the
        // expected lists need not mention them.
        return 0;
    }
    Heard().push_back(line);
    return answer;
}

// Sets the kind alone. The test fills in the fields that this kind uses, and Perform adds the
// tree's item number.
dg::UserAction Action(dg::UserActionKind kind)
{
    dg::UserAction action;
    action.kind = kind;
    return action;
}

// Gives each test a palette with one tree of five nodes, folded, unselected and with nothing heard
// yet. The callback is a plain function without access to the fixture, so what it records and how
// it answers sit in namespace variables that SetUp puts back.
class DGTreeView : public ::testing::Test {
protected:
    void SetUp() override
    {
        dg::Reset();
        dg::ClearUserActions();
        Heard().clear();
        refuseEditOf = 0;
        dropEffect = DG_DRAG_ACCEPT;
        palette = DGCreateBlankDockablePalette(220, 200, 0, 0, 0, 0, &Record, 0, {});
        tree = DGAppendDialogItem(palette, DG_ITM_TREEVIEW, 11, 100, 0, 0, 220, 200);
        DGShowItem(palette, tree);
        // 1 "scene" { 2 "box" { 3 "paint" }, 4 "lamp" }, 5 "other"
        for (auto [parent, text] : std::vector<std::pair<int32_t, const char*>>{
                 {DG_TVI_ROOT, "scene"}, {1, "box"}, {2, "paint"}, {1, "lamp"}, {DG_TVI_ROOT, "other"}}) {
            // The parents in the list are node numbers, so they hold only for this order: "scene"
            // is appended first and becomes 1, which "box" and "lamp" then name as their parent.
            // Moving an entry renumbers the nodes the tests refer to.
            const int32_t node = DGTreeViewAppendItem(palette, tree, parent);
            DGTreeViewSetItemText(palette, tree, node, GS::UniString::FromUtf8(text));
        }
    }
    void TearDown() override { dg::Reset(); }

    bool Perform(dg::UserAction action)
    {
        // The action is a copy, so the caller can change its own and perform it again, as the
        // selection test does with a second text.
        action.item = tree;
        return dg::PerformUserAction(action, palette);
    }
    // Looks the state up afresh on each call and dereferences it unchecked, so the palette and its
    // tree must still exist.
    const dg::TreeViewState& Tree() const { return *dg::FindTree(palette, tree); }

    int16_t palette = 0, tree = 0;
};

// Follows one tree through appending, folding and deleting. The steps build on each other: the
// rows expected after a fold depend on what was expanded before it.
TEST_F(DGTreeView, NodesAreNumberedInAppendOrderAndShownByTheExpandedStates)
{
    EXPECT_EQ(DGTreeViewGetItemNum(palette, tree), 5);
    EXPECT_EQ(DGTreeViewGetItemParent(palette, tree, 3), 2);
    EXPECT_EQ(DGTreeViewGetItemParent(palette, tree, 5), DG_TVI_ROOT);
    EXPECT_EQ(DGTreeViewAppendItem(palette, tree, 9), DG_TVI_NONE) << "no such parent";
    EXPECT_EQ(Tree().ShownRows(), (std::vector<int32_t>{1, 5}));
    DGTreeViewExpandItem(palette, tree, 1);
    // Node 3 is missing although its ancestor 1 is open, because its own parent 2 is still folded.
    // A row shows only when the whole chain above it is expanded.
    EXPECT_EQ(Tree().ShownRows(), (std::vector<int32_t>{1, 2, 4, 5}));
    DGTreeViewExpandItem(palette, tree, 2);
    EXPECT_EQ(Tree().ShownRows(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    DGTreeViewCollapseItem(palette, tree, 1);
    EXPECT_EQ(Tree().ShownRows(), (std::vector<int32_t>{1, 5}));
    EXPECT_TRUE(DGTreeViewIsItemExpanded(palette, tree, 2)) << "a folded parent keeps its child's state";

    DGTreeViewSetItemUserData(palette, tree, 4, 77);
    EXPECT_EQ(DGTreeViewGetItemUserData(palette, tree, 4), 77);
    // The icon is set for one kind; the normal icon of the same node must stay empty, which shows
    // that the kinds are stored apart.
    DGTreeViewSetItemIcon(palette, tree, 4, DG_TVIT_STATE, DG::Icon(1, 502));
    EXPECT_EQ(DGTreeViewGetItemIcon(palette, tree, 4, DG_TVIT_STATE).ResourceId(), 502);
    EXPECT_TRUE(DGTreeViewGetItemIcon(palette, tree, 4, DG_TVIT_NORMAL).IsEmpty());

    DGTreeViewDeleteAllItems(palette, tree);
    EXPECT_EQ(DGTreeViewGetItemNum(palette, tree), 0);
    // After deletion the count begins at 1 again, so a node number kept from before may now name a
    // different node.
    EXPECT_EQ(DGTreeViewAppendItem(palette, tree, DG_TVI_ROOT), 1) << "numbers start again";
    const int16_t button = DGAppendDialogItem(palette, DG_ITM_BUTTON, 0, 0, 0, 0, 10, 10);
    EXPECT_EQ(DGTreeViewAppendItem(palette, button, DG_TVI_ROOT), DG_TVI_NONE) << "only tree views hold nodes";
}

TEST_F(DGTreeView, TheScriptedUserSelectsRowsAndTheCallbackHearsOneChange)
{
    // Node 5 is selected first so that the result {2, 4} proves the user's selection replaces the
    // old one instead of adding to it. This call from the dialog's side leaves no line in Heard;
    // only the user's action does.
    DGTreeViewSelectItem(palette, tree, 5, true);
    dg::UserAction select = Action(dg::UserActionKind::selectRows);
    select.text = "2,4";
    ASSERT_TRUE(Perform(select));
    EXPECT_EQ(DGTreeViewGetSelectedItems(palette, tree), (std::vector<int32_t>{2, 4}));
    // Two rows were selected but one message came, with flag 0 and node 0: it names no node, so a
    // dialog has to ask for the selected items itself.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"change 0 0"}));
    // Node 2 exists and 9 does not. The action fails as a whole and the earlier selection stays,
    // rather than node 2 being selected alone.
    select.text = "2,9";
    EXPECT_FALSE(Perform(select)) << "a node that does not exist";
    EXPECT_EQ(DGTreeViewGetSelectedItems(palette, tree), (std::vector<int32_t>{2, 4}));
}

TEST_F(DGTreeView, ALabelEditBeginsAndEndsWithTheTextUnlessTheBeginningIsRefused)
{
    // Node 1 refuses and node 4 does not, so the two cases below cover both answers with the same
    // callback.
    refuseEditOf = 1;
    const struct {
        int32_t node;
        std::vector<std::string> heard;
        std::string label;
    } cases[] = {
        {4, {"change 1 4", "change 2 4 bulb"}, "bulb"},
        {1, {"change 1 1"}, "scene"},
    };
    for (const auto& c : cases) {
        Heard().clear();
        dg::UserAction edit = Action(dg::UserActionKind::editLabel);
        edit.value = c.node;
        edit.text = "bulb";
        // A refused edit still counts as performed: the user did try it. The refusal shows only in
        // the missing end message and the unchanged label.
        ASSERT_TRUE(Perform(edit));
        EXPECT_EQ(Heard(), c.heard) << c.node;
        EXPECT_EQ(DGTreeViewGetItemText(palette, tree, c.node).ToUtf8(), c.label);
        // Whether taken or refused, an edit must not stay open, or the next one would find a node
        // still being edited.
        EXPECT_EQ(DGTreeViewGetEditedItem(palette, tree), DG_TVI_NONE);
    }
    // An edit the dialog started itself ends with the user's text.
    Heard().clear();
    DGTreeViewEditItem(palette, tree, 2);
    EXPECT_EQ(DGTreeViewGetEditedItem(palette, tree), 2);
    // No node is set here: the text goes to node 2, which is already being edited, and its
    // beginning is heard once, not a second time.
    dg::UserAction edit = Action(dg::UserActionKind::editLabel);
    edit.text = "crate";
    ASSERT_TRUE(Perform(edit));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"change 1 2", "change 2 2 crate"}));
}

// Drags node 3 onto node 4. The first two drag lines and the last name the dragged node, the three
// between them name the target with the relative position. After the callback's answer the sixth
// message is 7 where the drop is accepted and 6 where it is refused; 2 closes the drag either way.
TEST_F(DGTreeView, ADragGoesThroughItsPhasesWithTheNodesAndDropsOnlyWhereAccepted)
{
    const struct {
        int16_t effect;
        int16_t position;
        std::vector<std::string> heard;
    } cases[] = {
        {DG_DRAG_ACCEPT,
         0,
         {"change 0 0", "drag 0 3 0", "drag 1 3 0", "drag 4 4 0", "drag 5 4 0", "drag 7 4 0", "drag 2 3 0"}},
        {DG_DRAG_ACCEPT,
         1,
         {"change 0 0", "drag 0 3 0", "drag 1 3 0", "drag 4 4 1", "drag 5 4 1", "drag 7 4 1", "drag 2 3 0"}},
        {DG_DRAG_REFUSE,
         0,
         {"change 0 0", "drag 0 3 0", "drag 1 3 0", "drag 4 4 0", "drag 5 4 0", "drag 6 4 0", "drag 2 3 0"}},
    };
    for (const auto& c : cases) {
        // Clears the selection left by the previous case. Without this node 3 would still be
        // selected, and the leading "change 0 0" would not be due.
        DGTreeViewSelectItem(palette, tree, DG_TVI_ROOT, false);
        Heard().clear();
        dropEffect = c.effect;
        dg::UserAction drag = Action(dg::UserActionKind::dragRow);
        // For a drag, value is the dragged node, dx the target node and dy the position relative
        // to the target, not distances in pixels.
        drag.value = 3;
        drag.dx = 4;
        drag.dy = c.position;
        ASSERT_TRUE(Perform(drag));
        EXPECT_EQ(Heard(), c.heard) << "the dragged node, outside the selection, becomes it first";
        EXPECT_EQ(DGTreeViewGetSelectedItems(palette, tree), (std::vector<int32_t>{3}));
    }
}

TEST_F(DGTreeView, StateIconClicksAndDoubleClicksNameTheirNode)
{
    dg::UserAction eye = Action(dg::UserActionKind::clickStateIcon);
    eye.value = 2;
    dg::UserAction open = Action(dg::UserActionKind::doubleClickRow);
    open.value = 5;
    ASSERT_TRUE(Perform(eye));
    ASSERT_TRUE(Perform(open));
    // One past the last node: the action must fail and leave no line, which the list of two below
    // confirms.
    open.value = 6;
    EXPECT_FALSE(Perform(open));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"click 2", "double 5"}));
}

// These lines are parsed but not performed, so item 3 and node 6 need not exist in the fixture's
// tree. The first number is the item and the next the node; a drag puts its target in dx, and what
// follows " in " becomes the dialog's name.
TEST_F(DGTreeView, ScriptLinesNameTheTreeAndItsNodes)
{
    const struct {
        const char* line;
        dg::UserActionKind kind;
        int32_t value;
        int16_t dx;
        const char* text;
        const char* dialog;
    } cases[] = {
        {"select 3 2,5", dg::UserActionKind::selectRows, 0, 0, "2,5", ""},
        {"label 3 4 new name in Item List", dg::UserActionKind::editLabel, 4, 0, "new name", "Item List"},
        {"drag 3 4 7", dg::UserActionKind::dragRow, 4, 7, "", ""},
        {"eye 3 2", dg::UserActionKind::clickStateIcon, 2, 0, "", ""},
        {"open 3 6 in Tessaline", dg::UserActionKind::doubleClickRow, 6, 0, "", "Tessaline"},
        {"fold 3 1", dg::UserActionKind::toggleRow, 1, 0, "", ""},
    };
    for (const auto& c : cases) {
        // A new action for each line, so that a field the line does not give is compared with its
        // default and not with a leftover of the line before.
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(c.line, action, error)) << c.line << ": " << error;
        EXPECT_EQ(action.kind, c.kind) << c.line;
        EXPECT_EQ(action.item, 3) << c.line;
        EXPECT_EQ(action.value, c.value) << c.line;
        EXPECT_EQ(action.dx, c.dx) << c.line;
        EXPECT_EQ(action.text, c.text) << c.line;
        EXPECT_EQ(action.dialog, c.dialog) << c.line;
    }
    // Each line breaks one rule: a missing or non-numeric node list, a drag without a target, a
    // missing node, an item that is no number, and node 0, which is too low because nodes count
    // from 1.
    for (const char* bad : {"select 3", "select 3 a", "drag 3 4", "eye 3", "eye x 2", "open 3 0", "fold 3"}) {
        dg::UserAction action;
        std::string error;
        EXPECT_FALSE(dg::ParseUserAction(bad, action, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(DGTreeView, APictureShowsTheRowsFromTheScrollPositionWithTheirColoursAndSelection)
{
    // With node 1 open the rows are 1, 2, 4 and 5, so the coloured node 4 is visible and scroll
    // position 3 later skips exactly the three rows above "other".
    DGTreeViewExpandItem(palette, tree, 1);
    DGTreeViewSetIconSize(palette, tree, DG_TVIT_NORMAL, 18, 18);
    DGTreeViewSetItemColor(palette, tree, 4, {60000, 5000, 0});
    DGTreeViewSetItemIcon(palette, tree, 2, DG_TVIT_NORMAL, DG::Icon(1, 505));
    DGTreeViewSelectItem(palette, tree, 5, true);
    const auto countOf = [](const dg::Picture& picture, auto test) {
        size_t count = 0;
        for (uint32_t pixel : picture.pixels) count += test(pixel) ? 1 : 0;
        return count;
    };
    // Pixels are read as 0xAARRGGBB. The limits are loose because the edges of drawn text blend
    // with the background, whereas the selection below is a flat fill and can be matched exactly.
    const auto reddish = [](uint32_t p) {
        return ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
    };
    const auto selection = [](uint32_t p) { return p == 0xFF0078D7; };
    const dg::Picture shown = dg::PaintDialog(palette);
    EXPECT_GT(countOf(shown, reddish), 10u) << "the coloured row";
    EXPECT_GT(countOf(shown, selection), 200u) << "the selected row";

    DGTreeViewSetScrollPosition(palette, tree, 3);  // only the selected "other" is left
    const dg::Picture scrolled = dg::PaintDialog(palette);
    // The count must be exactly zero: with node 4 scrolled away, nothing else in the dialog may
    // pass for its colour.
    EXPECT_EQ(countOf(scrolled, reddish), 0u);
    EXPECT_GT(countOf(scrolled, selection), 200u);
    EXPECT_EQ(DGTreeViewGetScrollPosition(palette, tree), 3);
}

}  // namespace
