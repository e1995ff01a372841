// The editor's selection: clicks and drag starts in the edited dialog, the "Select" menu of
// control classes and "Select Parent".
#include <gtest/gtest.h>

#include "platform/standin/HostContextMenus.h"
#include "tests/ui/LayoutEditorFixture.h"

namespace {

using namespace archiCad::ui;

class LayoutEditorSelection : public tsltest::LayoutEditorTest {
protected:
    void SetUp() override
    {
        LayoutEditorTest::SetUp();
        OpenEditorOverPage();
    }
    bool PressOn(const UIControl& control, bool extend)
    {
        int16_t x = 0, y = 0;
        PointOver(control, x, y);
        // The last argument marks a press, as opposed to the click in ClickOnEmptySpace. The
        // result tells whether the selection changed.
        return editor->SelectAt(x, y, extend, true);
    }
    void ClickOnEmptySpace()
    {
        int16_t x = 0, y = 0;
        PointOver(page->root, x, y);  // the middle of the page lies beside the groups
        y = static_cast<int16_t>(y + 100);
        editor->SelectAt(x, y, false, false);
    }
};

TEST_F(LayoutEditorSelection, ClicksSelectToggleAndEmptyTheSelection)
{
    ClickOn(*page->check);
    EXPECT_EQ(editor->editedView, page->hostView);
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->check});
    ClickOn(*page->panel, true);
    EXPECT_EQ(editor->selection, (std::vector<UIControl*>{page->check, page->panel}));
    // With extend, a control already selected is taken out; without it, the next click replaces
    // the whole selection.
    ClickOn(*page->check, true);
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->panel});
    ClickOn(*page->check);
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->check});
    ClickOnEmptySpace();
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(LayoutEditorSelection, APressKeepsASelectionToDragAndAddsWithTheModifier)
{
    ClickOn(*page->check);
    ClickOn(*page->panel, true);
    // A plain press on one of several selected controls must keep them all, or they could not be
    // dragged together. The plain click below does reduce them to one.
    EXPECT_FALSE(PressOn(*page->check, false));  // nothing changed: the drag can start
    EXPECT_EQ(editor->selection, (std::vector<UIControl*>{page->check, page->panel}));
    ClickOn(*page->check);
    EXPECT_TRUE(PressOn(*page->panel, true));
    EXPECT_EQ(editor->selection, (std::vector<UIControl*>{page->check, page->panel}));
    // Pressing an unselected control without the modifier replaces the selection at once.
    EXPECT_TRUE(PressOn(*page->ok, false));
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->ok});
}

TEST_F(LayoutEditorSelection, DirectSelectionFindsTheInnermostControl)
{
    struct Case {
        bool direct;
        UIControl* expected;
    };
    for (const Case& c : {Case{true, page->ok}, Case{false, page->box}}) {
        SCOPED_TRACE(c.direct);
        editor->EditorPage()->settings.isDirectSelection = c.direct;
        // Container and view are forgotten too, so that each case starts like a first click and
        // must find the root again.
        editor->container = nullptr;
        editor->editedView = nullptr;
        editor->selection.clear();  // a selected control under the point is always the one found
        ClickOn(*page->ok);
        EXPECT_EQ(editor->container, &page->root);
        EXPECT_EQ(editor->selection, std::vector<UIControl*>{c.expected});
    }
}

TEST_F(LayoutEditorSelection, TheSelectMenuSelectsEveryControlOfExactlyThatClass)
{
    ClickOn(*page->check);
    // Nested in the panel, so the menu has to look below the container's direct children.
    auto* second = page->Add<UICheck>(*page->panel, "second", {230, 50, 300, 70});
    // A class of similar name that must stay out of the result.
    page->Add<UICheckButton>(*page->panel, "button", {230, 72, 300, 92});
    host::HostContextMenus::Get().QueueChoice("Check");
    editor->ShowSelectMenu();
    const std::vector<std::string> lines = host::HostContextMenus::Get().Shown().back().lines;
    EXPECT_EQ(lines.size(), 25u);  // 24 classes and a separator
    EXPECT_EQ(editor->selection, (std::vector<UIControl*>{page->check, second}));
}

TEST_F(LayoutEditorSelection, TheSelectMenuSelectsNothingBeforeTheFirstClick)
{
    // A choice is made, but without a click there is no container to search.
    host::HostContextMenus::Get().QueueChoice("Button");
    editor->ShowSelectMenu();
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(LayoutEditorSelection, SelectParentWalksUpFromTheSelectionThenTheContainer)
{
    ClickOn(*page->ok);  // direct selection: the button inside the box
    editor->SelectParent();
    EXPECT_EQ(editor->selection, std::vector<UIControl*>{page->box});
    editor->SetContainer(page->box);
    editor->selection = {page->ok};
    // The parent of ok is the container itself, so instead of selecting the box the editor moves
    // the container up to the root and empties the selection.
    editor->SelectParent();
    EXPECT_EQ(editor->container, &page->root);
    EXPECT_TRUE(editor->selection.empty());
    // The root has nothing above it, so a further step changes nothing.
    editor->SelectParent();
    EXPECT_EQ(editor->container, &page->root);
}

}  // namespace
