// Internal to the stand-in dialog manager and readable by tests: what a list view item
// holds, its items in order with their images, texts and selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dg/DGIcon.h"
#include "platform/dg/DGListView.h"

namespace dg {

struct ListViewEntry {
    std::string text;  // UTF-8
    DG::Icon image;
    bool selected = false;
};

struct ListViewState {
    std::vector<ListViewEntry> entries;  // item n at n - 1
    int16_t itemWidth = 64, itemHeight = 64;
    int16_t imageWidth = 32, imageHeight = 32;
    int16_t background = DG_LVB_SYSTEM;
    int16_t helpStyle = DG_LVHS_ITEM;
    int32_t drawDisabled = 0;

    const ListViewEntry* Entry(int16_t listItem) const
    {
        return listItem >= 1 && static_cast<size_t>(listItem) <= entries.size() ? &entries[listItem - 1] : nullptr;
    }
    // How many cells fit side by side in the list's inner width (at least one).
    int32_t Columns(int32_t innerWidth) const;
    // The item (from 1) whose cell holds the point, from the top left of the list's inside
    // (its frame's width in), as the painter lays them out; 0 beside every cell.
    int16_t ItemAt(int32_t innerWidth, int32_t x, int32_t y) const;
};

// The list of a list view item; null for any other item.
const ListViewState* FindListView(int16_t dialogId, int16_t item);

// The host's tool-tip request while the pointer rests over list item `listItem` (0: over no
// item) of a list view: the text the dialog's callback supplied, and whether it answered.
// The request carries the list item only with the per-item help style.
GS::UniString AskToolTip(int16_t dialogId, int16_t item, int16_t listItem, bool& answered);

struct UserAction;

namespace detail {
// The scripted user's selection and double click on the item; false for another action or
// item, or for an item number that does not exist.
bool PerformListViewAction(const UserAction& action, int16_t dialogId, int16_t item);
}  // namespace detail

}  // namespace dg
