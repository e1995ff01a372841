// The list view item's calls: its items with their images and texts, the cell and image
// sizes, the looks, the selection and the drawing switches.
#include "platform/dg/DGListView.h"

#include <algorithm>
#include <string>

#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGManager.h"

namespace dg {

// Counts the whole cells that fit side by side: an inner width of 170 with cells of 50 gives 3. A
// list narrower than one cell still has one column, which also keeps ItemAt from finding no column
// at all.
int32_t ListViewState::Columns(int32_t innerWidth) const
{
    return std::max<int32_t>(innerWidth / std::max<int16_t>(itemWidth, 1), 1);
}

// Finds the cell by division and numbers the cells row by row. With cells of 50 by 40 and an inner
// width of 170, the point (110, 45) is in column 2 of row 1, counted from 0, so the index is 1 * 3
// + 2 = 5 and the answer is item 6.
int16_t ListViewState::ItemAt(int32_t innerWidth, int32_t x, int32_t y) const
{
    const int32_t width = std::max<int16_t>(itemWidth, 1), height = std::max<int16_t>(itemHeight, 1);
    const int32_t columns = Columns(innerWidth);
    // Negative offsets are refused before the division, which rounds toward 0 and would put them
    // in the first cell. The strip right of the last whole column belongs to no item: at x = 160
    // in the example, 160 / 50 is 3, which is not below 3.
    if (x < 0 || y < 0 || x / width >= columns) return 0;
    const size_t index = static_cast<size_t>((y / height) * columns + x / width);
    return index < entries.size() ? static_cast<int16_t>(index + 1) : int16_t{0};
}

namespace {

// As with list boxes, the type check makes all calls harmless on other items, and the state is
// made at the first call of any kind, queries included.
ListViewState* List(int16_t dialogId, int16_t item)
{
    ItemState* state = detail::Item(dialogId, item);
    if (!state || state->type != DG_ITM_LISTVIEW) return nullptr;
    if (!state->listView) state->listView = std::make_shared<ListViewState>();
    return state->listView.get();
}

// The lookup by number is the const one of the state, shared by readers and writers. Casting const
// away is allowed because the list was reached through a non-const pointer. The result points into
// the entries and is void after an insertion or deletion.
ListViewEntry* Entry(int16_t dialogId, int16_t item, int16_t listItem)
{
    ListViewState* list = List(dialogId, item);
    return list ? const_cast<ListViewEntry*>(list->Entry(listItem)) : nullptr;
}

// A size of the list, each side at least 1, logged as "<call> <dialog> <item> <width> <height>".
void SetSize(int16_t dialogId, int16_t item, int16_t ListViewState::*width, int16_t ListViewState::*height,
             int16_t widthValue, int16_t heightValue, const char* call)
{
    ListViewState* list = List(dialogId, item);
    if (!list) return;
    // The member pointers let one function serve both the cell and the image size. What is logged
    // is the stored value, so a request for 0 by 20 is written as "1 20".
    list->*width = std::max<int16_t>(widthValue, 1);
    list->*height = std::max<int16_t>(heightValue, 1);
    detail::Log(call, dialogId, item, std::to_string(list->*width) + " " + std::to_string(list->*height));
}

// 0 for an item that is no list view.
int16_t Field(int16_t dialogId, int16_t item, int16_t ListViewState::*field)
{
    // The getters for the cell and image sizes all come through here. A real size set by SetSize
    // is at least 1, so it cannot be mistaken for the 0 of a wrong item.
    const ListViewState* list = List(dialogId, item);
    return list ? list->*field : 0;
}

}  // namespace

const ListViewState* FindListView(int16_t dialogId, int16_t item) { return List(dialogId, item); }

}  // namespace dg

using dg::detail::Log;

int16_t DGListViewInsertItem(int16_t dialogId, int16_t item, int16_t listItem)
{
    dg::ListViewState* list = dg::List(dialogId, item);
    if (!list) return 0;
    // Same placing as in a list box: below 1 appends, past the end is cut to the end. With 2
    // items, inserting at 1 returns 1 and the old items become 2 and 3.
    const size_t at =
        listItem >= 1 ? std::min(static_cast<size_t>(listItem) - 1, list->entries.size()) : list->entries.size();
    // The selected flag is part of each entry, so it moves along with its item and no selection
    // number has to be corrected here or on deletion.
    list->entries.insert(list->entries.begin() + static_cast<std::ptrdiff_t>(at), dg::ListViewEntry{});
    return static_cast<int16_t>(at + 1);
}

void DGListViewDeleteItem(int16_t dialogId, int16_t item, int16_t listItem)
{
    dg::ListViewState* list = dg::List(dialogId, item);
    if (!list) return;
    // Checked before the lookup by number, since DG_ALL_ITEMS is no item's number. Deleting all is
    // logged; deleting a single item is not.
    if (listItem == DG_ALL_ITEMS) {
        list->entries.clear();
        Log("ListViewDeleteAll", dialogId, item);
        return;
    }
    // The lookup serves only as the range check that makes the erase position valid.
    if (dg::Entry(dialogId, item, listItem)) list->entries.erase(list->entries.begin() + (listItem - 1));
}

int16_t DGListViewGetItemCount(int16_t dialogId, int16_t item)
{
    const dg::ListViewState* list = dg::List(dialogId, item);
    return list ? static_cast<int16_t>(list->entries.size()) : 0;
}

void DGListViewSetItemText(int16_t dialogId, int16_t item, int16_t listItem, const GS::UniString& text)
{
    if (dg::ListViewEntry* entry = dg::Entry(dialogId, item, listItem)) entry->text = text.ToUtf8();
}

GS::UniString DGListViewGetItemText(int16_t dialogId, int16_t item, int16_t listItem)
{
    const dg::ListViewEntry* entry = dg::Entry(dialogId, item, listItem);
    // An empty text may mean an item without text or no such item; the count tells which numbers
    // exist.
    return entry ? GS::UniString::FromUtf8(entry->text) : GS::UniString();
}

void DGListViewSetItemImage(int16_t dialogId, int16_t item, int16_t listItem, const DG::Icon& icon)
{
    if (dg::ListViewEntry* entry = dg::Entry(dialogId, item, listItem)) entry->image = icon;
}

DG::Icon DGListViewGetItemImage(int16_t dialogId, int16_t item, int16_t listItem)
{
    const dg::ListViewEntry* entry = dg::Entry(dialogId, item, listItem);
    // A missing item gives a default icon, so the caller needs no null check.
    return entry ? entry->image : DG::Icon();
}

void DGListViewSetItemSize(int16_t dialogId, int16_t item, int16_t width, int16_t height)
{
    dg::SetSize(dialogId, item, &dg::ListViewState::itemWidth, &dg::ListViewState::itemHeight, width, height,
                "ListViewItemSize");
}

int16_t DGListViewGetItemWidth(int16_t dialogId, int16_t item)
{
    return dg::Field(dialogId, item, &dg::ListViewState::itemWidth);
}

int16_t DGListViewGetItemHeight(int16_t dialogId, int16_t item)
{
    return dg::Field(dialogId, item, &dg::ListViewState::itemHeight);
}

void DGListViewSetImageSize(int16_t dialogId, int16_t item, int16_t width, int16_t height)
{
    dg::SetSize(dialogId, item, &dg::ListViewState::imageWidth, &dg::ListViewState::imageHeight, width, height,
                "ListViewImageSize");
}

int16_t DGListViewGetImageWidth(int16_t dialogId, int16_t item)
{
    return dg::Field(dialogId, item, &dg::ListViewState::imageWidth);
}

int16_t DGListViewGetImageHeight(int16_t dialogId, int16_t item)
{
    return dg::Field(dialogId, item, &dg::ListViewState::imageHeight);
}

void DGListViewSetBackground(int16_t dialogId, int16_t item, int16_t style)
{
    // The style is stored as given, without a check against the DG_LVB_ constants.
    if (dg::ListViewState* list = dg::List(dialogId, item)) list->background = style;
}

void DGListViewSetHelpStyle(int16_t dialogId, int16_t item, int16_t style)
{
    if (dg::ListViewState* list = dg::List(dialogId, item)) list->helpStyle = style;
}

void DGListViewSelectItem(int16_t dialogId, int16_t item, int16_t listItem, bool select)
{
    dg::ListViewState* list = dg::List(dialogId, item);
    if (!list) return;
    // Number 0 clears every item whatever `select` says, so passing true with 0 selects nothing.
    if (listItem == 0) {
        for (dg::ListViewEntry& entry : list->entries) entry.selected = false;
        return;
    }
    // Changes this one item and leaves the others, so to move a single selection the caller must
    // first clear with 0.
    if (dg::ListViewEntry* entry = dg::Entry(dialogId, item, listItem)) entry->selected = select;
}

std::vector<int16_t> DGListViewGetSelectedItems(int16_t dialogId, int16_t item)
{
    // The flags are gathered in a walk from the first entry on, which is what puts the numbers in
    // rising order. The vector is a snapshot: later insertions or deletions do not update it.
    std::vector<int16_t> selected;
    if (const dg::ListViewState* list = dg::List(dialogId, item))
        for (size_t i = 0; i < list->entries.size(); ++i)
            if (list->entries[i].selected) selected.push_back(static_cast<int16_t>(i + 1));
    return selected;
}

int16_t DGListViewGetSelectedItem(int16_t dialogId, int16_t item)
{
    const std::vector<int16_t> selected = DGListViewGetSelectedItems(dialogId, item);
    // With items 4 and 2 selected, in whatever order, this gives 2, the lowest number and not the
    // latest choice.
    return selected.empty() ? 0 : selected.front();
}

void DGListViewDisableDraw(int16_t dialogId, int16_t item)
{
    if (dg::ListViewState* list = dg::List(dialogId, item)) {
        // Nested calls add up, and drawing counts as on again only when the count is back at 0.
        ++list->drawDisabled;
        Log("ListViewDrawOff", dialogId, item);
    }
}

void DGListViewEnableDraw(int16_t dialogId, int16_t item)
{
    dg::ListViewState* list = dg::List(dialogId, item);
    // A surplus enable is dropped without a log entry, so the logged on and off calls stay paired.
    if (!list || list->drawDisabled == 0) return;
    --list->drawDisabled;
    Log("ListViewDrawOn", dialogId, item);
}
