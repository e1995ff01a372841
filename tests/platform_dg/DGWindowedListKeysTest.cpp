// The keyboard on a list, tree, list view or pop-up that a press gave the focus, as a host's
// controls take a key that no keyboard handler took: the arrows, Home and End choose rows,
// open and close a tree's nodes, move across a list view's grid and step a pop-up's entries;
// in a pop-up's open list they mark a row, which Return chooses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGKeyboard.h"
#include "platform/dg/DGListBox.h"
#include "platform/dg/DGListView.h"
#include "platform/dg/DGPopUp.h"
#include "platform/dg/DGTextSize.h"
#include "platform/dg/DGTreeView.h"
#include "platform/dg/DGWindowedInternal.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

// Answers 0 to every message and records nothing, because these tests read the outcome from the
// controls themselves after each key or press.
struct Heard {
    static int16_t Callback(int16_t, int16_t, int16_t, DGUserData, DGMessageData) { return 0; }
};

// Claims a key only when its special code equals takes. Left at NoSpecial it would claim every key
// that has no special code, so takes is set before the handler is installed.
struct TakingHandler : DG::LowLevelKeyboardHandler {
    int32_t takes = DG::Key::NoSpecial;
    bool KeyPressed(const DG::Key::Code& code) override { return code.special == takes; }
};

class DGWindowedListKeys : public tsltest::WindowedPaletteTest<Heard> {
protected:
    // With a manual clock the time between two presses is what the test sets, not how fast the
    // machine runs, so a double click cannot come about by chance.
    DGWindowedListKeys() : WindowedPaletteTest({.manualClock = true}) {}
    int16_t Add(int16_t type, int16_t x, int16_t y, int16_t width, int16_t height)
    {
        const int16_t item = DGAppendDialogItem(palette, type, 0, 0, x, y, width, height);
        DGShowItem(palette, item);
        return item;
    }
    // The modifier ("ctrl", "shift" or none) held around what the person does.
    void Held(const std::string& keys, const std::function<void()>& act)
    {
        // Any text but "ctrl" selects Shift, even the empty one; the two checks for empty below
        // are what keep an unmodified step from holding Shift.
        const win::UINT modifier = keys == "ctrl" ? win::VK_CONTROL : win::VK_SHIFT;
        if (!keys.empty()) win::InjectKey(window, win::WM_KEYDOWN, modifier);
        act();
        // The release is injected after act, so the keys or presses made there come while the
        // modifier is down, and the next step starts without it. The pump then handles whatever
        // act left waiting.
        if (!keys.empty()) win::InjectKey(window, win::WM_KEYUP, modifier);
        Pump();
    }
    // Presses and releases the key and pumps before returning, so a caller can read the control's
    // new state on the next line.
    void Key(win::UINT key)
    {
        win::InjectKey(window, win::WM_KEYDOWN, key);
        win::InjectKey(window, win::WM_KEYUP, key);
        Pump();
    }
};

TEST_F(DGWindowedListKeys, ATreesArrowsChooseRowsAndOpenAndCloseItsNodes)
{
    // 1 "scene" { 2 "box" { 3 "paint" }, 4 "lamp" }, 5 "other", the scene open.
    const int16_t tree = Add(DG_ITM_TREEVIEW, 10, 10, 200, 200);
    // Items are numbered from 1 in the order they are appended, so a parent in this list refers to
    // one made earlier: the third entry, 2, puts item 3 under the box.
    for (int32_t parent : {DG_TVI_ROOT, 1, 2, 1, DG_TVI_ROOT}) DGTreeViewAppendItem(palette, tree, parent);
    // The box stays closed, so the rows in view at the start are 1, 2, 4 and 5.
    DGTreeViewExpandItem(palette, tree, 1);
    Click(window, 120, 15);  // the scene's row: chosen, and the tree has the focus
    int16_t dialog = 0, focused = 0;
    // The injected keys go to the item with the focus; without this check a press that missed the
    // tree would show up only as a run of wrong choices.
    ASSERT_TRUE(DGGetRealFocus(&dialog, &focused));
    ASSERT_EQ(focused, tree);
    // Each step starts from the state the one before left, so their order matters. Right on the
    // closed box opens it and keeps 2 chosen, and only a second Right goes to 3; Left undoes this
    // in the same two stages.
    const struct {
        const char* what;
        win::UINT key;
        int32_t chosen;
        bool boxOpen;
    } steps[] = {
        {"down to the box", win::VK_DOWN, 2, false},        {"right opens it", win::VK_RIGHT, 2, true},
        {"right again: its child", win::VK_RIGHT, 3, true}, {"left: the parent", win::VK_LEFT, 2, true},
        {"left closes it", win::VK_LEFT, 2, false},         {"end: the last row", win::VK_END, 5, false},
        {"down at the end stays", win::VK_DOWN, 5, false},  {"home: the first", win::VK_HOME, 1, false},
        {"up at the top stays", win::VK_UP, 1, false},
    };
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(DGTreeViewGetSelectedItems(palette, tree), std::vector<int32_t>{step.chosen}) << step.what;
        EXPECT_EQ(DGTreeViewIsItemExpanded(palette, tree, 2), step.boxOpen) << step.what;
    }
    // The steps above end on item 1, from which Down would choose 2. The choice staying at 1
    // therefore shows that the tree never got the key.
    TakingHandler handler;
    handler.takes = DG::Key::Down;
    DG::LowLevelKeyboardHandler::InstallHandler(&handler);
    Key(win::VK_DOWN);
    EXPECT_EQ(DGTreeViewGetSelectedItems(palette, tree), std::vector<int32_t>{1}) << "a handler took it";
    // The handler is a local object, so it is taken out before it goes out of scope.
    DG::LowLevelKeyboardHandler::RemoveHandler(&handler);
}

TEST_F(DGWindowedListKeys, ATreesChoiceGrowsByCtrlAndShiftPressesAndByShiftWithTheArrows)
{
    const int16_t tree = Add(DG_ITM_TREEVIEW, 10, 10, 200, 200);
    for (int n = 0; n < 5; ++n) DGTreeViewAppendItem(palette, tree, DG_TVI_ROOT);
    // The height of a tree row as the presses below assume it: the text line plus 2, but at least
    // 18. A line height of 13 gives 18, one of 20 gives 22.
    const int rowHeight = std::max(DG::Utils::LineHeight(0) + 2, 18);
    // The steps build on one another. After the plain press on row 1, Shift with Down twice
    // reaches 1 to 3, and Down alone then chooses 4: it goes on from the row reached last, not
    // from row 1, where the reach began.
    const struct {
        const char* what;
        const char* keys;
        int row;  // pressed (from 1); 0: the key instead
        win::UINT key;
        std::vector<int32_t> chosen;
    } steps[] = {
        {"a press", "", 2, 0, {2}},
        {"shift reaches from it", "shift", 4, 0, {2, 3, 4}},
        {"ctrl takes one away", "ctrl", 3, 0, {2, 4}},
        {"a press alone", "", 1, 0, {1}},
        {"shift and down", "shift", 0, win::VK_DOWN, {1, 2}},
        {"again", "shift", 0, win::VK_DOWN, {1, 2, 3}},
        {"down alone goes on from there", "", 0, win::VK_DOWN, {4}},
    };
    for (const auto& step : steps) {
        win::AdvanceManualClockBy(1000);  // no double click
        Held(step.keys, [&] {
            if (step.row != 0) {
                // The middle of the row, below the tree's top at 10 and its 1 pixel frame: with
                // rows of 18, row 2 is pressed at 10 + 1 + 18 + 9 = 38.
                Click(window, 120, 10 + 1 + (step.row - 1) * rowHeight + rowHeight / 2);
            } else {
                // Injected without a pump of its own, since Held pumps once the modifier's release
                // is queued behind these.
                win::InjectKey(window, win::WM_KEYDOWN, step.key);
                win::InjectKey(window, win::WM_KEYUP, step.key);
            }
        });
        std::vector<int32_t> chosen = DGTreeViewGetSelectedItems(palette, tree);
        // Only which items are chosen matters here, not the order in which the tree returns them.
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(chosen, step.chosen) << step.what;
    }
}

TEST_F(DGWindowedListKeys, AListViewMovesAcrossItsGridAndAPopUpStepsItsEntries)
{
    // Six items three a row.
    const int16_t list = Add(DG_ITM_LISTVIEW, 10, 10, 182, 120);
    DGListViewSetItemSize(palette, list, 60, 50);
    for (int n = 0; n < 6; ++n) DGListViewInsertItem(palette, list, DG_LIST_BOTTOM);
    Click(window, 10 + 1 + 30, 10 + 1 + 25);  // item 1
    // Down adds 3 to the item number, so 2 goes to 5, and a second Down stays there for want of a
    // third row. Home comes last to leave item 1 chosen for the Shift steps that follow.
    for (auto [key, chosen] : std::vector<std::pair<win::UINT, int16_t>>{{win::VK_RIGHT, 2},
                                                                         {win::VK_DOWN, 5},
                                                                         {win::VK_DOWN, 5},
                                                                         {win::VK_LEFT, 4},
                                                                         {win::VK_END, 6},
                                                                         {win::VK_UP, 3},
                                                                         {win::VK_HOME, 1}}) {
        Key(key);
        EXPECT_EQ(DGListViewGetSelectedItem(palette, list), chosen) << key;
    }
    // Shift with the arrows reaches from the item chosen last without it.
    for (auto [key, chosen] : std::vector<std::pair<win::UINT, std::vector<int16_t>>>{
             {win::VK_RIGHT, {1, 2}}, {win::VK_DOWN, {1, 2, 3, 4, 5}}, {win::VK_LEFT, {1, 2, 3, 4}}}) {
        // Item 1 stays the fixed end while the other moves to 2, 5 and then 4. The choice is the
        // run of item numbers between the two ends, not a block of the grid, so Down from 2 takes
        // in 3 and 4 as well.
        Held("shift", [&] { Key(key); });
        EXPECT_EQ(DGListViewGetSelectedItems(palette, list), chosen) << key;
    }

    const int16_t popUp = Add(DG_ITM_POPUPCONTROL, 250, 10, 100, 20);
    for (int16_t entry = 1; entry <= 3; ++entry) {
        DGPopUpInsertItem(palette, popUp, entry);
        DGPopUpSetItemText(palette, popUp, entry, GS::UniString::FromUtf8("entry " + std::to_string(entry)));
    }
    Mouse(win::WM_LBUTTONDOWN, 300, 20);  // the press focuses; no release opens no list
    // The first Down gives 2, so the pop-up stood at entry 1 before any key. At entry 3 Down stays
    // and does not wrap round to the first.
    for (auto [key, chosen] : std::vector<std::pair<win::UINT, int16_t>>{
             {win::VK_DOWN, 2}, {win::VK_DOWN, 3}, {win::VK_DOWN, 3}, {win::VK_HOME, 1}, {win::VK_END, 3}}) {
        Key(key);
        EXPECT_EQ(DGGetItemValLong(palette, popUp), chosen) << key;
    }
}

TEST_F(DGWindowedListKeys, AnOpenPopUpListMarksRowsByTheArrowsAndReturnChoosesTheMarkedOne)
{
    const int16_t popUp = Add(DG_ITM_POPUPCONTROL, 10, 10, 100, 20);
    for (int16_t entry = 1; entry <= 4; ++entry) {
        DGPopUpInsertItem(palette, popUp, entry);
        DGPopUpSetItemText(palette, popUp, entry, GS::UniString::FromUtf8("entry " + std::to_string(entry)));
    }
    DGSetItemValLong(palette, popUp, 2);
    // Each case opens the list on the entry the one before left chosen, starting from 2. In the
    // escape case End has marked row 4, yet the value stays at the 1 that "home" chose; a mark
    // alone changes nothing.
    const struct {
        const char* what;
        std::vector<win::UINT> keys;
        int32_t chosen;
    } cases[] = {
        {"down twice from the chosen one", {win::VK_DOWN, win::VK_DOWN, win::VK_RETURN}, 4},
        {"down at the last stays", {win::VK_DOWN, win::VK_RETURN}, 4},
        {"home", {win::VK_HOME, win::VK_RETURN}, 1},
        {"escape keeps the entry", {win::VK_END, win::VK_ESCAPE}, 1},
        {"up from the end", {win::VK_END, win::VK_UP, win::VK_RETURN}, 3},
    };
    for (const auto& each : cases) {
        Click(window, 60, 20);  // opens the list
        // On a closed pop-up the arrows step the entry directly, so a list that failed to open
        // could still end on the expected value; the case must stop here.
        ASSERT_TRUE(dg::detail::OpenDropDown().window) << each.what;
        for (win::UINT key : each.keys) Key(key);
        EXPECT_FALSE(dg::detail::OpenDropDown().window) << each.what;
        EXPECT_EQ(DGGetItemValLong(palette, popUp), each.chosen) << each.what;
    }
}

}  // namespace
