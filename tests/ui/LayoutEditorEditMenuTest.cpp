// The edit menu of the layout editor: its entries over an empty spot, over the selection and
// over the control tree, and the commands it carries out on the edited page's controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/standin/HostContextMenus.h"
#include "platform/standin/StandInHost.h"
#include "tests/ui/LayoutEditorFixture.h"

namespace {

using namespace archiCad::ui;
using host::HostContextMenus;

// Runs the edit menu's commands on the edited page and checks the child order, the selection and
// the clipboard they leave behind. Every test starts with the editor open and the check selected.
// A menu choice, and the answer to a question it raises, must be queued before the menu is shown,
// since the command has been carried out by the time ShowEditMenu returns. The clipboard is shared
// by all editors, so it is emptied before and after each test. The menu is read back as flat text,
// where two leading blanks mark a line of a sub-menu.
class LayoutEditorEditMenu : public tsltest::LayoutEditorTest {
protected:
    void SetUp() override
    {
        // The base comes first because it registers the control classes that the page and editor
        // are built from.
        LayoutEditorTest::SetUp();
        DialogEditor::EditClipboard().clear();
        OpenEditorOverPage();
        ClickOn(*page->check);
        Idle();
    }
    void TearDown() override
    {
        DialogEditor::EditClipboard().clear();
        LayoutEditorTest::TearDown();
    }
    // The screen point over a client point of the edited dialog.
    void ToScreen(int16_t& x, int16_t& y) const
    {
        int16_t left = 0, top = 0;
        DGGetDialogClientPosition(edited->hostId, &left, &top);
        x = static_cast<int16_t>(x + left);
        y = static_cast<int16_t>(y + top);
    }
    // The top-level lines of the menu shown last, and how many lines each sub-menu holds.
    static std::vector<std::string> TopLines()
    {
        std::vector<std::string> top;
        const std::vector<std::string> lines = HostContextMenus::Get().Shown().back().lines;
        for (const std::string& line : lines)
            if (line.rfind("  ", 0) != 0) top.push_back(line);
        return top;
    }
    static size_t SubMenuSize(const std::string& title)
    {
        const std::vector<std::string> lines = HostContextMenus::Get().Shown().back().lines;
        size_t count = 0;
        bool inside = false;
        for (const std::string& line : lines) {
            if (line.rfind("  ", 0) != 0) {
                // Each top-level line ends the sub-menu before it and starts the counted one only
                // if its text equals the title; an unknown title therefore gives 0. Separators
                // inside the sub-menu count as lines.
                inside = line == title;
                continue;
            }
            if (inside) ++count;
        }
        return count;
    }
    std::vector<std::string> Names(const UIControl& parent) const
    {
        std::vector<std::string> names;
        // Only direct children are listed, in their order; the unnamed label shows up as an empty
        // string.
        for (const auto& child : parent.children) names.push_back(child->idName);
        return names;
    }
};

TEST_F(LayoutEditorEditMenu, AnEmptySpotOffersAddingAndLeavingTheSelectionOffersEverything)
{
    int16_t x = 0, y = 0;
    PointOver(page->root, x, y);
    // By the design rectangles the root's centre is at 200,150, on the edge of the box, which ends
    // at 150. Going 100 further down reaches 250, below every control.
    y = static_cast<int16_t>(y + 100);
    ToScreen(x, y);
    DialogEditor::ShowEditMenu(*edited, x, y);
    // The separators stay even where the entries between them are left out.
    EXPECT_EQ(TopLines(), (std::vector<std::string>{"-", "Add Control", "-", "-", "EXIT Edit Mode"}));
    EXPECT_EQ(SubMenuSize("Add Control"), 26u);  // 25 classes and a separator

    // With something to paste and the check selected by SetUp, the menu has its full set of
    // entries.
    DialogEditor::EditClipboard() = {"UIControl=UILabel", "{", "}"};
    DialogEditor::ShowEditMenu(*editor, 0, 0);  // over the control tree
    EXPECT_EQ(TopLines(), (std::vector<std::string>{"Cut", "Copy", "Paste", "Duplicate", "-", "-", "Add Child Control",
                                                    "Change Control to", "-", "Group", "Arrange", "-", "Remove", "-",
                                                    "-", "EXIT Edit Mode"}));
    EXPECT_EQ(SubMenuSize("Change Control to"), 25u);  // 24 classes and a separator
    // One copy is kept for all the searches, because iterators can only be compared within the
    // same vector.
    const std::vector<std::string> lines = HostContextMenus::Get().Shown().back().lines;
    const auto change = std::find(lines.begin(), lines.end(), "Change Control to");
    // The search starts at the sub-menu's title, as the list for adding a child, further up, names
    // classes too.
    EXPECT_LT(std::find(change, lines.end(), "  RollGroup"), std::find(change, lines.end(), "  Roll"));
    EXPECT_EQ(std::find(change, lines.end(), "  OpenGL"), lines.end());
    EXPECT_EQ(SubMenuSize("Group"), 3u);
    EXPECT_EQ(SubMenuSize("Arrange"), 4u);
}

TEST_F(LayoutEditorEditMenu, CopyTakesTheFirstControlsSiblingsAndCutRemovesExactlyThose)
{
    // The first control decides the parent: panel lies in the root, so check is taken with it,
    // while ok lies in the box and is left out.
    editor->selection = {page->panel, page->ok, page->check};
    // The result is not the number of copied controls, which is two, but the place behind the last
    // one: panel at 2 gives 3.
    EXPECT_EQ(editor->CopySelection(), 3);  // check at 1 and panel at 2 of the root
    editor->CutSelection();
    EXPECT_EQ(Names(page->root), std::vector<std::string>{"box"});
    EXPECT_EQ(page->ok->parent, page->box);  // not copied, so not cut
    // The -1 appends at the end. The pasted controls follow their order on the page, check before
    // panel, although panel was selected first. From here on they are found by name, not through
    // the page's old pointers.
    editor->PasteInto(&page->root, -1);
    EXPECT_EQ(Names(page->root), (std::vector<std::string>{"box", "check", "panel"}));
    editor->selection.clear();
    // Copying without a selection empties the clipboard instead of keeping the earlier content.
    EXPECT_EQ(editor->CopySelection(), 0);
    EXPECT_TRUE(DialogEditor::EditClipboard().empty());
}

TEST_F(LayoutEditorEditMenu, DuplicatesLieRightBehindTheLastCopiedControl)
{
    std::vector<UIControl*> six;
    for (int i = 0; i < 6; ++i)
        six.push_back(page->Add<UILabel>(*page->panel, "c" + std::to_string(i), {0, 0, 10, 10}));
    editor->selection = {six[2], six[4]};
    HostContextMenus::Get().QueueChoice("Duplicate");
    DialogEditor::ShowEditMenu(*editor, 0, 0);
    // The last copied control, c4, is at 4, so the copies of c2 and c4 go to 5 and 6 and push c5
    // to 7.
    EXPECT_EQ(Names(*page->panel), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c2", "c4", "c5"}));
    // The selection moves from the originals to the copies.
    EXPECT_EQ(editor->selection,
              (std::vector<UIControl*>{page->panel->children[5].get(), page->panel->children[6].get()}));
}

TEST_F(LayoutEditorEditMenu, GroupingWrapsTheSelectionAndKeepsTheUsersClipboard)
{
    struct Case {
        const char* choice;
        const char* className;
        bool isFrame;
        // The offset of the group's upper edge from that of the wrapped controls; a roll group
        // starts 20 higher.
        int16_t top;
    };
    for (const Case& c :
         {Case{"Add to Group - NO FRAME", "UIGroup", false, 0}, Case{"Add to Group", "UIGroup", true, 0},
          Case{"Add to RollGroup", "UIRollGroup", false, -20}}) {
        SCOPED_TRACE(c.choice);
        DialogEditor::EditClipboard() = {"UIControl=UILabel", "{", "}"};
        // The laid-out rectangles differ from the design ones on purpose: the group must enclose
        // these. Left is the smaller of 220 and 230, top 40, right the larger of 380 and 370,
        // bottom 100.
        page->check->rectangleCurrent = {220, 40, 380, 60};
        page->panel->rectangleCurrent = {230, 70, 370, 100};
        editor->selection = {page->check, page->panel};
        HostContextMenus::Get().QueueChoice(c.choice);
        DialogEditor::ShowEditMenu(*editor, 0, 0);
        ASSERT_EQ(editor->selection.size(), 1u);
        UIControl* group = editor->selection.front();
        EXPECT_EQ(group->ClassName(), c.className);
        EXPECT_EQ(group->isFrame, c.isFrame);
        EXPECT_EQ(group->rectangle, (ControlRect{220, static_cast<int16_t>(40 + c.top), 380, 100}));
        // A roll group keeps its contents in its second child, a plain group holds them directly.
        const UIControl& holder = group->ClassName() == "UIRollGroup" ? *group->children.at(1) : *group;
        EXPECT_EQ(Names(holder), (std::vector<std::string>{"check", "panel"}));
        EXPECT_EQ(DialogEditor::EditClipboard(), (std::vector<std::string>{"UIControl=UILabel", "{", "}"}));
        // The next pass wraps the controls as they now lie in this group, so the pointers are
        // taken again from there, and the groups end up nested.
        page->check = holder.children[0].get();
        page->panel = holder.children[1].get();
    }
}

TEST_F(LayoutEditorEditMenu, RemoveAsksWhetherTheChildrenGoToo)
{
    struct Case {
        // The number of the button pressed, counted from 1: 2 is "Keep Children" and 3 is "No".
        int16_t answer;
        std::vector<std::string> rootAfter;
    };
    // "No" has to come first, as it leaves the box in place for the second case. "Keep Children"
    // then puts the box's two children where it stood.
    for (const Case& c : {Case{3, {"box", "check", "panel"}}, Case{2, {"ok", "", "check", "panel"}}}) {
        SCOPED_TRACE(c.answer);
        editor->selection = {page->box};
        host::StandInHost::Get().QueueAlertAnswer(c.answer);
        HostContextMenus::Get().QueueChoice("Remove");
        DialogEditor::ShowEditMenu(*editor, 0, 0);
        const host::AlertRecord asked = host::StandInHost::Get().Alerts().back();
        EXPECT_EQ(asked.title, "Remove Controls");
        EXPECT_EQ((std::vector<std::string>{asked.buttons[0], asked.buttons[1], asked.buttons[2]}),
                  (std::vector<std::string>{"Yes All", "Keep Children", "No"}));
        EXPECT_EQ(Names(page->root), c.rootAfter);
        // Both flags must be down again whether the removal was refused or carried out.
        EXPECT_FALSE(editor->treeSyncBusy);
        EXPECT_FALSE(editor->inputBlocked);
    }
    // The selection passes to the control now at the box's old place, which is ok at 0.
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->root.children[0].get()});
}

TEST_F(LayoutEditorEditMenu, RemovingTheOnlyChildSelectsItsParent)
{
    // These two are all the children of the box, so no sibling is left to take over the selection
    // and it goes up to the parent.
    editor->selection = {page->label, page->ok};
    editor->RemoveSelection(false);
    EXPECT_TRUE(page->box->children.empty());
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->box});
}

TEST_F(LayoutEditorEditMenu, ChangingTheClassKeepsNameTextPlaceAndChildren)
{
    page->box->text = "Frame";
    editor->selection = {page->box};
    // The new class is named in the command itself, after the underscore.
    editor->RunEditCommand("changeTo_UIEdit", false, 0, 0);
    // The new control is fetched from the box's old place, since page->box still points to the one
    // it replaced.
    UIControl* changed = page->root.children[0].get();
    EXPECT_EQ(changed->ClassName(), "UIEdit");
    EXPECT_EQ(changed->idName, "box");
    EXPECT_EQ(changed->text, "Frame");
    EXPECT_EQ(changed->rectangle, (ControlRect{10, 10, 210, 150}));
    EXPECT_EQ(Names(*changed), (std::vector<std::string>{"ok", ""}));
    // The children are handed over as the same objects, so the old pointer to ok still holds.
    EXPECT_EQ(page->ok->parent, changed);
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{changed});
    // The tree has its row at once, without an Idle in between.
    EXPECT_NE(RowOf(changed), 0);
}

TEST_F(LayoutEditorEditMenu, ArrangingMovesFromTheLastSelected)
{
    editor->selection = {page->box, page->check};
    // Starting from box, check, panel, the last selected goes first: moving check gives box,
    // panel, check, and moving box then gives panel, check, box.
    editor->RunEditCommand("move_bottom", false, 0, 0);
    EXPECT_EQ(Names(page->root), (std::vector<std::string>{"panel", "check", "box"}));
    // The selection still stands: check goes to the front, then box goes before it, which restores
    // the first order.
    editor->RunEditCommand("move_top", false, 0, 0);
    EXPECT_EQ(Names(page->root), (std::vector<std::string>{"box", "check", "panel"}));
}

TEST_F(LayoutEditorEditMenu, AddingOverTheDialogPutsTheControlAtThePoint)
{
    int16_t x = 0, y = 0;
    PointOver(page->root, x, y);
    y = static_cast<int16_t>(y + 100);
    int16_t ox = 0, oy = 0;
    // Converting 0,0 gives the offset between dialog and page coordinates. PointOver subtracted
    // it, so adding it again gives the page point. This must happen before ToScreen overwrites x
    // and y.
    page->hostView->ToClientCoords(ox, oy);
    const int16_t pageX = static_cast<int16_t>(x + ox), pageY = static_cast<int16_t>(y + oy);
    ToScreen(x, y);
    HostContextMenus::Get().QueueChoice("Button");
    DialogEditor::ShowEditMenu(*edited, x, y);
    ASSERT_EQ(page->root.children.size(), 4u);
    UIControl* added = page->root.children.back().get();
    EXPECT_EQ(added->ClassName(), "UIButton");
    // A new control starts with its own class name as its style group.
    EXPECT_EQ(added->styleGroups, "UIButton");
    EXPECT_EQ(added->rectangle[0], pageX);
    EXPECT_EQ(added->rectangle[1], pageY);
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{added});
}

TEST_F(LayoutEditorEditMenu, ExitEditModeClosesTheEditor)
{
    HostContextMenus::Get().QueueChoice("EXIT Edit Mode");
    // The command closes the very dialog the menu was shown over, so the check afterwards asks the
    // class and no longer touches the editor pointer.
    DialogEditor::ShowEditMenu(*editor, 0, 0);
    EXPECT_FALSE(DialogEditor::IsActive());
}

}  // namespace
