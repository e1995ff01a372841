// Tab controls: their tabs, client area and blank tab pages.
#include "platform/dg/DGTabControl.h"

#include <algorithm>
#include <string>

#include "platform/dg/DGManager.h"

namespace {

// The height of the strip of tabs above a control's tab pages.
constexpr int16_t kTabStrip = 22;

// The strip needs at least two tabs, so a control with a single tab leaves its whole rectangle to
// the page.
bool ShowsTabStrip(const dg::ItemState& item) { return item.variant != 1 && item.entries.size() > 1; }

}  // namespace

using dg::detail::Item;
using dg::detail::Log;

void DGTabControlInsertItem(int16_t dialogId, int16_t item, int16_t tabIndex)
{
    dg::ItemState* state = Item(dialogId, item);
    if (!state || state->type != DG_ITM_TABCONTROL) return;
    // The lower limit comes before the cast, as a negative number would turn into a huge size_t.
    // With three tabs, 0 gives offset 0 and 9 gives min(8, 3) = 3, the end.
    const size_t at = std::min(static_cast<size_t>(std::max<int16_t>(tabIndex, 1) - 1), state->entries.size());
    state->entries.insert(state->entries.begin() + static_cast<std::ptrdiff_t>(at), std::string());
    if (state->value < 1) state->value = 1;
    Log("TabInsert", dialogId, item, std::to_string(tabIndex));
}

void DGTabControlSetItemText(int16_t dialogId, int16_t item, int16_t tabIndex, const GS::UniString& text)
{
    dg::ItemState* state = Item(dialogId, item);
    if (!state || state->type != DG_ITM_TABCONTROL || tabIndex < 1 ||
        static_cast<size_t>(tabIndex) > state->entries.size())
        return;
    state->entries[static_cast<size_t>(tabIndex) - 1] = text.ToUtf8();
    Log("TabText", dialogId, item, std::to_string(tabIndex) + " " + state->entries[static_cast<size_t>(tabIndex) - 1]);
}

DGRect DGTabControlGetClientRect(int16_t dialogId, int16_t item)
{
    const dg::ItemState* state = Item(dialogId, item);
    if (!state) return {};
    DGRect client = state->rect;
    // The top stops at the bottom edge: a control from 100 to 110 gets the top 110, a height of
    // zero and not a negative one.
    if (ShowsTabStrip(*state))
        client.top = static_cast<int16_t>(std::min<int32_t>(client.top + kTabStrip, client.bottom));
    return client;
}

int16_t DGCreateBlankTabPage(int16_t dialogId, int16_t tabControl, int16_t tabIndex, int16_t width, int16_t height)
{
    const int16_t page = DGCreateTabPage(dialogId, tabControl, width, height);
    // A page left at tab 0 is matched by creation order in ShownTabPage instead.
    if (dg::DialogState* state = dg::detail::Dialog(page)) state->tabIndex = tabIndex;
    return page;
}

void DGSetTabPageFixPoint(int16_t tabPageId, int16_t fixPoint)
{
    dg::DialogState* page = dg::detail::Dialog(tabPageId);
    // Dialogs and tab pages are found through the same lookup, so the kind has to be tested.
    if (!page || page->kind != dg::DialogKind::tabPage) return;
    page->fixPoint = fixPoint;
    Log("TabPageFixPoint", tabPageId, 0, std::to_string(fixPoint));
}

// Walks the dialog's pages in creation order and returns the first whose tab is the selected one,
// or 0 if none is. A page's own tabIndex goes before its place in the order: with three pages at
// tabIndex 0 and the value 3, the third is shown.
int16_t dg::detail::ShownTabPage(int16_t dialogId, const ItemState& control)
{
    const int32_t selected = std::max(static_cast<int32_t>(control.value), 1);
    int32_t index = 0;
    for (int16_t page : TabPagesOf(dialogId)) {
        const DialogState* state = FindDialog(page);
        // Skipped before the count goes up, so that pages of another tab control don't shift this
        // one's numbering.
        if (!state || state->holderItem != control.id) continue;
        ++index;
        if ((state->tabIndex != 0 ? state->tabIndex : index) == selected) return page;
    }
    return 0;
}
