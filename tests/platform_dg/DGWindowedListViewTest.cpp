// A list view in the windowed mode as a person uses it: presses on its cells choose items
// (Ctrl adds or takes away, Shift reaches from the item chosen last), a press beside every
// cell clears the choice, a second quick press opens an item, and a right click on an item
// not chosen chooses it before the list is asked for its context menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGListView.h"
#include "platform/win/WinClock.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinWindow.h"
#include "tests/platform_dg/WindowedFixture.h"

namespace {

struct Heard {
    std::vector<std::string> lines;
    int16_t list = 0;
    static int16_t Callback(int16_t message, int16_t dialogId, int16_t item, DGUserData userData, DGMessageData)
    {
        auto* self = reinterpret_cast<Heard*>(userData);
        if (item == 0 || item != self->list) return 0;
        std::string chosen;
        for (int16_t listItem : DGListViewGetSelectedItems(dialogId, item))
            chosen += (chosen.empty() ? "" : ",") + std::to_string(listItem);
        if (message == DG_MSG_CHANGE) self->lines.push_back("change " + chosen);
        if (message == DG_MSG_DOUBLECLICK) self->lines.push_back("open " + chosen);
        if (message == DG_MSG_CONTEXTMENU) self->lines.push_back("menu " + chosen);
        return 0;
    }
};

// Six items in cells of 60 x 50 in a list 182 wide inside its frame: three a row.
constexpr int kLeft = 10, kTop = 10, kCellWidth = 60, kCellHeight = 50;

class DGWindowedListView : public tsltest::WindowedPaletteTest<Heard> {
protected:
    DGWindowedListView() : WindowedPaletteTest({.manualClock = true}) {}
    void SetUp() override
    {
        WindowedPaletteTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        heard.list = DGAppendDialogItem(palette, DG_ITM_LISTVIEW, 0, 0, kLeft, kTop, 182, 120);
        DGShowItem(palette, heard.list);
        DGListViewSetItemSize(palette, heard.list, kCellWidth, kCellHeight);
        for (int n = 0; n < 6; ++n) DGListViewInsertItem(palette, heard.list, DG_LIST_BOTTOM);
    }
    // A press and release in the middle of item n's cell (0: below every cell), with keys held.
    void Press(int listItem, const std::string& keys = {}, win::UINT down = win::WM_LBUTTONDOWN)
    {
        const int index = listItem - 1;
        const int x = listItem == 0 ? kLeft + 30 : kLeft + 1 + (index % 3) * kCellWidth + kCellWidth / 2;
        const int y = listItem == 0 ? kTop + 110 : kTop + 1 + (index / 3) * kCellHeight + kCellHeight / 2;
        const win::UINT key = keys == "ctrl" ? win::VK_CONTROL : win::VK_SHIFT;
        if (!keys.empty()) win::InjectKey(window, win::WM_KEYDOWN, key);
        Mouse(down, x, y);
        Mouse(down + 1, x, y);
        if (!keys.empty()) win::InjectKey(window, win::WM_KEYUP, key);
        win::AdvanceManualClockBy(1000);  // never a double click unless the case says so
        Pump();
    }
};

TEST_F(DGWindowedListView, PressesChooseTheItemsOfTheCellsAsTheKeysHeldSay)
{
    const struct {
        int listItem;
        const char* keys;
        const char* heard;
    } steps[] = {
        {2, "", "change 2"},          {5, "ctrl", "change 2,5"},
        {3, "ctrl", "change 2,3,5"},  {2, "ctrl", "change 3,5"},  // taken away, and where Shift reaches from
        {4, "shift", "change 2,3,4"},                             // from item 2 to item 4, the others let go
        {6, "", "change 6"},          {0, "", "change "},         // beside every cell
    };
    for (const auto& step : steps) {
        heard.lines.clear();
        Press(step.listItem, step.keys);
        EXPECT_EQ(heard.lines, std::vector<std::string>{step.heard}) << step.listItem << " " << step.keys;
    }
}

TEST_F(DGWindowedListView, ASecondQuickPressOpensTheItemAndARightClickChoosesItBeforeItsMenu)
{
    const int x = kLeft + 1 + kCellWidth + kCellWidth / 2, y = kTop + 1 + kCellHeight / 2;  // item 2
    for (int press = 0; press < 2; ++press) Click(window, x, y);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"change 2", "open 2"}));
    heard.lines.clear();
    win::AdvanceManualClockBy(1000);
    Press(4, {}, win::WM_RBUTTONDOWN);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"change 4", "menu 4"})) << "chosen first";
    heard.lines.clear();
    Press(4, {}, win::WM_RBUTTONDOWN);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"menu 4"}) << "already chosen";
}

}  // namespace
