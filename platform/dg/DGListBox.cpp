// The list box item's calls: its rows and columns, the header, the cells' looks, the
// selection, scrolling and drawing switches.
#include "platform/dg/DGListBox.h"

#include <algorithm>

#include "platform/dg/DGListBoxState.h"
#include "platform/dg/DGManager.h"

namespace dg {

// A header counts as present as soon as one column has a non-empty text, so a list whose columns
// have only fonts or flags set has none, and clearing the last text takes the header away again.
bool ListBoxState::HasHeader() const
{
    return std::any_of(columns.begin(), columns.end(), [](const ListColumn& column) { return !column.header.empty(); });
}

// Spans are half-open and the first match wins. With spans 0 to 50 and 50 to 120, x = 50 gives
// column 2. An x in a gap or left of every span falls through to the last column, just as one past
// the end does. A column never given a span has begin equal to end and so matches nothing.
int16_t ListBoxState::ColumnAt(int32_t x) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (x >= columns[i].begin && x < columns[i].end) return static_cast<int16_t>(i + 1);
    return static_cast<int16_t>(std::max<size_t>(columns.size(), 1));
}

namespace {

// Gate for nearly all the calls below: it checks the item's type, so they can treat null as "not a
// list box" and do nothing.
ListBoxState* List(int16_t dialogId, int16_t item)
{
    ItemState* state = detail::Item(dialogId, item);
    if (!state || state->type != DG_ITM_LISTBOX) return nullptr;
    // The state is made on first use, so even a plain query such as the row count leaves an empty
    // list behind on the item.
    if (!state->list) state->list = std::make_shared<ListBoxState>();
    return state->list.get();
}

// Turns a row number from 1 into a pointer into the row vector, or null for 0, negative and too
// large numbers. The pointer holds only until rows are inserted or erased.
ListRow* Row(int16_t dialogId, int16_t item, int16_t listItem)
{
    ListBoxState* list = List(dialogId, item);
    return list && listItem >= 1 && static_cast<size_t>(listItem) <= list->rows.size() ? &list->rows[listItem - 1]
                                                                                       : nullptr;
}

// The cell, made when the row has fewer; null outside the rows or before column 1.
ListCell* Cell(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex)
{
    ListRow* row = Row(dialogId, item, listItem);
    if (!row || tabIndex < 1) return nullptr;
    // Rows start without cells and grow on demand: setting column 3 of a new row also makes
    // default cells 1 and 2. The growth may move the cells, so an earlier cell pointer of this row
    // must not be used after it.
    if (row->cells.size() < static_cast<size_t>(tabIndex)) row->cells.resize(static_cast<size_t>(tabIndex));
    return &row->cells[static_cast<size_t>(tabIndex) - 1];
}

// Grows the column list in the same way as the cells, so a header text or span may be set for a
// column beyond the count given earlier. Null only for an item that is no list box or a number
// below 1.
ListColumn* Column(int16_t dialogId, int16_t item, int16_t tabIndex)
{
    ListBoxState* list = List(dialogId, item);
    if (!list || tabIndex < 1) return nullptr;
    if (list->columns.size() < static_cast<size_t>(tabIndex)) list->columns.resize(static_cast<size_t>(tabIndex));
    return &list->columns[static_cast<size_t>(tabIndex) - 1];
}

}  // namespace

const ListBoxState* FindListBox(int16_t dialogId, int16_t item) { return List(dialogId, item); }

}  // namespace dg

using dg::Cell;
using dg::Column;
using dg::List;
using dg::Row;
using dg::detail::Log;

int16_t DGListBoxInsertItem(int16_t dialogId, int16_t item, int16_t listItem)
{
    dg::ListBoxState* list = List(dialogId, item);
    if (!list) return 0;
    // A number below 1, DG_LIST_BOTTOM among them, appends, and one past the end is cut to the
    // end. With 3 rows, asking for row 10 gives at = 3 and the call returns 4.
    const size_t at =
        listItem >= 1 ? std::min(static_cast<size_t>(listItem) - 1, list->rows.size()) : list->rows.size();
    list->rows.insert(list->rows.begin() + static_cast<std::ptrdiff_t>(at), dg::ListRow{});
    // Keeps the selection on the same row when the new one lands at or above it: with row 3
    // selected, inserting at 2 gives at = 1, and 3 >= 2 moves the selection to 4. No selection (0)
    // stays 0, since at + 1 is at least 1.
    if (list->selected >= static_cast<int16_t>(at + 1)) ++list->selected;
    return static_cast<int16_t>(at + 1);
}

void DGListBoxDeleteItem(int16_t dialogId, int16_t item, int16_t listItem)
{
    dg::ListBoxState* list = List(dialogId, item);
    if (!list) return;
    // Must come before the row check, which would reject this negative number. Selection and
    // scroll position go back to their starting values with the rows, while columns, header and
    // drawing count stay.
    if (listItem == DG_ALL_ITEMS) {
        list->rows.clear();
        list->selected = 0;
        list->scrollRow = 1;
        Log("ListDeleteAll", dialogId, item);
        return;
    }
    if (!Row(dialogId, item, listItem)) return;
    list->rows.erase(list->rows.begin() + (listItem - 1));
    // Deleting the selected row leaves nothing selected. The next test then fails, because 0 is
    // below any valid row. A selection further down moves up with its row: row 5 becomes 4 when
    // row 2 is deleted.
    if (list->selected == listItem) list->selected = 0;
    if (list->selected > listItem) --list->selected;
}

int16_t DGListBoxGetItemCount(int16_t dialogId, int16_t item)
{
    const dg::ListBoxState* list = List(dialogId, item);
    return list ? static_cast<int16_t>(list->rows.size()) : 0;
}

void DGListBoxSetTabFieldCount(int16_t dialogId, int16_t item, int16_t count)
{
    // Shrinking drops the surplus columns together with their header texts and flags, and growing
    // adds default ones. A negative count is taken as 0, because the cast to size_t would
    // otherwise turn it into a huge size.
    if (dg::ListBoxState* list = List(dialogId, item))
        list->columns.resize(static_cast<size_t>(std::max<int16_t>(count, 0)));
}

void DGListBoxSetTabFieldProperties(int16_t dialogId, int16_t item, int16_t tabIndex, int16_t begin, int16_t end,
                                    int16_t justification, int16_t truncation, bool separator)
{
    if (dg::ListColumn* column = Column(dialogId, item, tabIndex)) {
        column->begin = begin;
        // The end never lies before the begin: begin 40 with end 10 is stored as 40 to 40, an
        // empty span that no x offset hits.
        column->end = std::max(begin, end);
        column->justification = justification;
        column->truncation = truncation;
        column->separator = separator;
    }
}

void DGListBoxSetSeparatorLines(int16_t dialogId, int16_t item, bool on)
{
    if (dg::ListBoxState* list = List(dialogId, item)) list->separatorLines = on;
}

int16_t DGListBoxGetItemWidth(int16_t dialogId, int16_t item)
{
    // Reads the item itself and not its list, as the width comes from the item's rectangle; no
    // list state is made here.
    const dg::ItemState* state = dg::detail::Item(dialogId, item);
    if (!state || state->type != DG_ITM_LISTBOX) return 0;
    // A rectangle from 10 to 110 gives 98. Very narrow items give 0 and not a negative width.
    return static_cast<int16_t>(std::max(state->rect.right - state->rect.left - 2, 0));
}

void DGListBoxSetItemHeight(int16_t dialogId, int16_t item, int16_t height)
{
    // A negative height becomes 0, which stands for the font's line height.
    if (dg::ListBoxState* list = List(dialogId, item)) list->rowHeight = std::max<int16_t>(height, 0);
}

void DGListBoxSetHeaderFlags(int16_t dialogId, int16_t item, int16_t first, int16_t second, int16_t third)
{
    if (dg::ListBoxState* list = List(dialogId, item)) {
        list->headerFlags[0] = first;
        list->headerFlags[1] = second;
        list->headerFlags[2] = third;
    }
}

void DGListBoxSetHeaderItemText(int16_t dialogId, int16_t item, int16_t headerItem, const GS::UniString& text)
{
    if (dg::ListColumn* column = Column(dialogId, item, headerItem)) column->header = text.ToUtf8();
}

void DGListBoxSetHeaderItemFont(int16_t dialogId, int16_t item, int16_t headerItem, int32_t fontFlags)
{
    if (dg::ListColumn* column = Column(dialogId, item, headerItem)) column->headerFont = fontFlags;
}

void DGListBoxSetHeaderItemFlags(int16_t dialogId, int16_t item, int16_t headerItem, int16_t first, int16_t second)
{
    if (dg::ListColumn* column = Column(dialogId, item, headerItem)) {
        column->headerFlags[0] = first;
        column->headerFlags[1] = second;
    }
}

void DGListBoxSetTabItemText(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex,
                             const GS::UniString& text)
{
    // Text is held as UTF-8 and converted back when read. A row that does not exist is ignored.
    if (dg::ListCell* cell = Cell(dialogId, item, listItem, tabIndex)) cell->text = text.ToUtf8();
}

GS::UniString DGListBoxGetTabItemText(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex)
{
    const dg::ListRow* row = Row(dialogId, item, listItem);
    // Checks the cell count itself instead of using Cell, so reading a column that was never set
    // returns an empty text without adding cells to the row.
    if (!row || tabIndex < 1 || static_cast<size_t>(tabIndex) > row->cells.size()) return {};
    return GS::UniString::FromUtf8(row->cells[static_cast<size_t>(tabIndex) - 1].text);
}

void DGListBoxSetTabItemIcon(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex, const DG::Icon& icon)
{
    if (dg::ListCell* cell = Cell(dialogId, item, listItem, tabIndex)) cell->icon = icon;
}

void DGListBoxSetTabItemColor(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex,
                              const DGColor16& colour)
{
    if (dg::ListCell* cell = Cell(dialogId, item, listItem, tabIndex)) {
        // The flag tells a colour that was set from the cell's default one, so both must be
        // written together.
        cell->hasColor = true;
        cell->color = colour;
    }
}

void DGListBoxSetTabItemStyle(int16_t dialogId, int16_t item, int16_t listItem, int16_t tabIndex, int16_t style)
{
    if (dg::ListCell* cell = Cell(dialogId, item, listItem, tabIndex)) cell->style = style;
}

void DGListBoxSetItemUserData(int16_t dialogId, int16_t item, int16_t listItem, DGUserData value)
{
    // The value sits in the row, so it moves with the row when others are inserted or deleted
    // above it.
    if (dg::ListRow* row = Row(dialogId, item, listItem)) row->userData = value;
}

DGUserData DGListBoxGetItemUserData(int16_t dialogId, int16_t item, int16_t listItem)
{
    const dg::ListRow* row = Row(dialogId, item, listItem);
    // 0 is both a new row's value and the answer for a missing row, so a caller cannot tell the
    // two apart by it.
    return row ? row->userData : 0;
}

void DGListBoxSelectItem(int16_t dialogId, int16_t item, int16_t listItem)
{
    dg::ListBoxState* list = List(dialogId, item);
    if (!list) return;
    // Any number without a row clears the selection instead of keeping the old one. The scripted
    // click calls this before it sends its message, so the callback already sees the new
    // selection.
    list->selected = Row(dialogId, item, listItem) ? listItem : 0;
}

int16_t DGListBoxGetSelected(int16_t dialogId, int16_t item)
{
    const dg::ListBoxState* list = List(dialogId, item);
    return list ? list->selected : 0;
}

int16_t DGListBoxGetScrollPosition(int16_t dialogId, int16_t item)
{
    const dg::ListBoxState* list = List(dialogId, item);
    return list ? list->scrollRow : 1;
}

void DGListBoxSetScrollPosition(int16_t dialogId, int16_t item, int16_t listItem)
{
    // Only the lower bound is held here; a number past the last row is stored as given.
    if (dg::ListBoxState* list = List(dialogId, item)) list->scrollRow = std::max<int16_t>(listItem, 1);
}

void DGListBoxDisableDraw(int16_t dialogId, int16_t item)
{
    if (dg::ListBoxState* list = List(dialogId, item)) {
        // Counts the nesting: two calls need two DGListBoxEnableDraw calls to get back to 0. Each
        // one is logged, not just the outermost.
        ++list->drawDisabled;
        Log("ListDrawOff", dialogId, item);
    }
}

void DGListBoxEnableDraw(int16_t dialogId, int16_t item)
{
    dg::ListBoxState* list = List(dialogId, item);
    // An enable without a matching disable is neither counted nor logged, so the count cannot go
    // below 0 and upset a later pair.
    if (!list || list->drawDisabled == 0) return;
    --list->drawDisabled;
    Log("ListDrawOn", dialogId, item);
}
