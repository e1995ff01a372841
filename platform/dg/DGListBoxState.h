// Internal to the stand-in dialog manager and readable by tests: what a list box item holds,
// its rows in order and its columns with their header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dg/DGIcon.h"
#include "platform/dg/DGListBox.h"

namespace dg {

struct ListCell {
    std::string text;  // UTF-8
    DG::Icon icon;
    bool hasColor = false;
    DGColor16 color;
    int16_t style = DG_LIST_STYLE_PLAIN;
};

struct ListColumn {
    int16_t begin = 0, end = 0;
    int16_t justification = DG_IS_LEFT, truncation = 0;
    bool separator = false;
    std::string header;  // UTF-8
    int32_t headerFont = 0;
    int16_t headerFlags[2] = {};
};

struct ListRow {
    std::vector<ListCell> cells;  // column n at n - 1
    DGUserData userData = 0;
};

struct ListBoxState {
    std::vector<ListRow> rows;  // row n at n - 1
    std::vector<ListColumn> columns;
    int16_t headerFlags[3] = {};
    bool separatorLines = false;
    int16_t rowHeight = 0;  // 0: the font's line
    int16_t selected = 0;
    int16_t scrollRow = 1;
    int32_t drawDisabled = 0;

    bool HasHeader() const;
    // The column whose span holds the x offset within the rows (from 1); the last one past
    // the spans, 1 without columns.
    int16_t ColumnAt(int32_t x) const;
};

// The list of a list box item; null for any other item.
const ListBoxState* FindListBox(int16_t dialogId, int16_t item);

struct UserAction;

namespace detail {
// The scripted user's click on a row and column of the item; false for another action or
// item, or for a row that does not exist.
bool PerformListBoxAction(const UserAction& action, int16_t dialogId, int16_t item);
}  // namespace detail

}  // namespace dg
