// The toolbar's undo and redo buttons: their lists read the undo ring newest first as
// "n | name", across the end of a ring that has wrapped, each button enabled only with
// entries; a click undoes or redoes one group and choosing entry n that many.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/ToolbarFixture.h"

namespace {

// The buttons are hidden at debug level 0, so each test opens the page through OpenWithUndoButtons
// and then reads the dialog items, which is what the user would see, and not the page's own data.
class ToolbarUndo : public tsltest::ToolbarTest {
protected:
    // The page with its undo buttons shown, as a developer's debug level shows them.
    ui::PageOptions* OpenWithUndoButtons()
    {
        ui::PageOptions* page = OpenToolbar();
        if (!page) return nullptr;
        // The order matters: the group is marked as shown, the rebuild then makes the buttons'
        // items, and the lists are filled last because they are kept in those items.
        page->FindControl("UNDO_REDO")->shown = true;
        page->RebuildItems(false);
        page->UpdateUndoRedoLists();
        return page;
    }
    static std::vector<std::string> Entries(ui::PageOptions& page, const char* name)
    {
        const dg::ItemState* item = ItemOf(page.FindControl(name));
        // A missing item gives one marker entry, so a test expecting an empty list fails when the
        // button is not there at all.
        return item ? item->entries : std::vector<std::string>{"<no item>"};
    }
    static bool Enabled(ui::PageOptions& page, const char* name)
    {
        const dg::ItemState* item = ItemOf(page.FindControl(name));
        // False for a missing item as well as a disabled one; the checks on Entries tell the two
        // apart.
        return item && item->enabled;
    }
    static void Refresh()
    {
        archiCad::ui::UIContext::Get().DispatchAllEvents();  // "undoRedo" reaches the page
    }
};

TEST_F(ToolbarUndo, AnEmptyRingLeavesBothButtonsDisabledWithEmptyLists)
{
    ui::PageOptions* page = OpenWithUndoButtons();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Entries(*page, "doUndo").empty());
    EXPECT_TRUE(Entries(*page, "doRedo").empty());
    EXPECT_FALSE(Enabled(*page, "doUndo"));
    EXPECT_FALSE(Enabled(*page, "doRedo"));
}

TEST_F(ToolbarUndo, ListsRunNewestFirstAndChoosingEntryNUndoesNGroups)
{
    ui::PageOptions* page = OpenWithUndoButtons();
    ASSERT_NE(page, nullptr);
    for (const char* name : {"first", "second", "third"}) RecordGroup(name);
    page->UpdateUndoRedoLists();
    EXPECT_EQ(Entries(*page, "doUndo"), (std::vector<std::string>{"1 | third", "2 | second", "3 | first"}));
    EXPECT_TRUE(Enabled(*page, "doUndo"));
    EXPECT_FALSE(Enabled(*page, "doRedo"));

    // Entry 2 undoes "third" and then "second", leaving one group to undo and two to redo. The
    // redo list starts with "second", the group undone last and so the next to come back.
    Choose(*page, "doUndo", 2);
    Refresh();
    const plugin::UndoStack& ring = plugin::Globals::Instance().UndoStack;
    EXPECT_EQ(ring.undoCount, 1);
    EXPECT_EQ(ring.redoCount, 2);
    EXPECT_EQ(Entries(*page, "doUndo"), (std::vector<std::string>{"1 | first"}));
    EXPECT_EQ(Entries(*page, "doRedo"), (std::vector<std::string>{"1 | second", "2 | third"}));
    EXPECT_TRUE(Enabled(*page, "doRedo"));

    Click(*page, "doRedo");
    Refresh();
    EXPECT_EQ(ring.undoCount, 2);
    EXPECT_EQ(Entries(*page, "doRedo"), (std::vector<std::string>{"1 | third"}));
    // Two groups are undoable and one redoable here. Redoing "third" makes it 3 and 0, and the
    // click on undo takes the same group back to 2 and 1.
    Choose(*page, "doRedo", 1);
    Click(*page, "doUndo");
    Refresh();
    EXPECT_EQ(ring.undoCount, 2) << "one redone, then one undone";
    EXPECT_EQ(Entries(*page, "doUndo"), (std::vector<std::string>{"1 | second", "2 | first"}));
}

TEST_F(ToolbarUndo, AWrappedRingListsItsFiftyGroupsBackwardsAcrossItsEnd)
{
    ui::PageOptions* page = OpenWithUndoButtons();
    ASSERT_NE(page, nullptr);
    // With 50 slots filled from slot 0, g51 to g53 overwrite g1 to g3 in slots 0 to 2. Read
    // backwards, the list takes g53, g52 and g51 from slots 2, 1 and 0, then crosses to slot 49
    // for g50 and ends with g4 in slot 3.
    for (int i = 1; i <= 53; ++i) RecordGroup("g" + std::to_string(i));
    page->UpdateUndoRedoLists();
    const std::vector<std::string> entries = Entries(*page, "doUndo");
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries.front(), "1 | g53");
    EXPECT_EQ(entries[2], "3 | g51") << "the slot before the write index";
    EXPECT_EQ(entries[3], "4 | g50") << "the last slot of the ring";
    EXPECT_EQ(entries.back(), "50 | g4");

    // Undoing all 50 turns the order round: g4 was undone last, so it is the first to redo.
    Choose(*page, "doUndo", 50);
    Refresh();
    const std::vector<std::string> redo = Entries(*page, "doRedo");
    ASSERT_EQ(redo.size(), 50u);
    EXPECT_EQ(redo.front(), "1 | g4");
    EXPECT_EQ(redo.back(), "50 | g53");
    EXPECT_TRUE(Entries(*page, "doUndo").empty());
    EXPECT_FALSE(Enabled(*page, "doUndo"));
}

}  // namespace
