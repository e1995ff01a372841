// Painting a list box: its header, its rows split into columns, the cells' icons, colours
// and styles.
#include <algorithm>

#include "platform/dg/DGListBoxState.h"
#include "platform/dg/DGPictureControls.h"

namespace dg::detail {

namespace {

// Paint order matters here, since later strokes cover earlier ones: white ground, optional frame,
// header band, rows, then the column lines. Spans supplies the columns that header and rows both
// use, so their edges agree. A running top carries the vertical position from the header into the
// rows, and the cell boxes are cut to the area inside the one-pixel border before use.
constexpr uint32_t kHeader = 0xFFE8E8E8;

int32_t FaceOf(int16_t style) { return style == DG_LIST_STYLE_MARKED ? DG_IS_UNDERLINE : DG_IS_PLAIN; }

// The columns' spans; one over the whole row without columns.
std::vector<ListColumn> Spans(const ListBoxState& list, int32_t width)
{
    // Without columns the single span lets the painting loops run unchanged; each row then shows
    // its first cell only.
    if (!list.columns.empty()) return list.columns;
    ListColumn whole;
    whole.end = static_cast<int16_t>(width);
    return {whole};
}

}  // namespace

void PaintListBox(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    canvas.Fill(shown, kWhite);
    if (item.variant & 64) canvas.Frame(box, kFrame);
    const ListBoxState& list = *item.list;
    const int32_t line = DG::Utils::LineHeight(item.fontFlags);
    // An unset height becomes the text line plus 2 pixels, and a set one is raised to at least the
    // line: with a line of 12, unset gives 14, 8 gives 12 and 20 stays 20.
    const int32_t rowHeight = std::max(list.rowHeight > 0 ? static_cast<int32_t>(list.rowHeight) : line + 2, line);
    const Box inside{std::max(shown.left, box.left + 1), std::max(shown.top, box.top + 1),
                     std::min(shown.right, box.right - 1), std::min(shown.bottom, box.bottom - 1)};
    const std::vector<ListColumn> columns = Spans(list, box.Width() - 2);
    const int32_t left = box.left + 1;
    auto clipped = [&](const Box& cell) {
        return Box{std::max(cell.left, inside.left), std::max(cell.top, inside.top), std::min(cell.right, inside.right),
                   std::min(cell.bottom, inside.bottom)};
    };
    int32_t top = box.top + 1;
    if (list.HasHeader()) {
        canvas.Fill(clipped({left, top, box.right - 1, top + rowHeight}), kHeader);
        for (const ListColumn& column : columns) {
            const Box cell = clipped({left + column.begin, top, left + column.end, top + rowHeight});
            canvas.Text(column.header, item.fontFlags | (column.headerFont & DG_IS_FACEMASK),
                        left + column.begin + kInset, top + (rowHeight - line) / 2, cell, textColour);
            // Filled after the caption, whose clip box still includes this last pixel of the
            // column.
            canvas.Fill(clipped({left + column.end - 1, top, left + column.end, top + rowHeight}), kFrame);
        }
        top += rowHeight;
    }
    const int32_t rowsTop = top;
    // scrollRow counts from 1, and anything lower is taken as 1: a scrollRow of 3 starts at index
    // 2.
    for (size_t row = static_cast<size_t>(std::max<int16_t>(list.scrollRow, 1)) - 1; row < list.rows.size();
         ++row, top += rowHeight) {
        if (top >= box.bottom) break;
        const ListRow& shownRow = list.rows[row];
        const bool selected = list.selected == static_cast<int16_t>(row + 1);
        const uint32_t background = selected ? kSelection : kWhite;
        if (selected) canvas.Fill(clipped({left, top, box.right - 1, top + rowHeight}), background);
        for (size_t c = 0; c < columns.size() && c < shownRow.cells.size(); ++c) {
            const ListCell& cell = shownRow.cells[c];
            // The span's last pixel is left out of the clip, which keeps the cell's text off the
            // separator line.
            const Box cellBox = clipped({left + columns[c].begin, top, left + columns[c].end - 1, top + rowHeight});
            int32_t x = left + columns[c].begin + kInset;
            if (!cell.icon.IsEmpty()) {
                PaintIcon(canvas, cell.icon, x, top + (rowHeight - kIconSide) / 2, kIconSide, kIconSide, cellBox,
                          background);
                x += kIconSide + 2;
            }
            const uint32_t colour = selected ? kWhite : cell.hasColor ? Argb(cell.color) : textColour;
            canvas.Text(cell.text, (item.fontFlags & ~DG_IS_FACEMASK) | FaceOf(cell.style), x,
                        top + (rowHeight - line) / 2, cellBox, colour);
        }
    }
    // These lines start below the header and run to the bottom even past the last row; coming
    // last, they stay visible across the selected row's fill.
    if (!list.separatorLines) return;
    for (const ListColumn& column : columns)
        if (column.separator)
            canvas.Fill(clipped({left + column.end - 1, rowsTop, left + column.end, box.bottom - 1}), kFrame);
}

}  // namespace dg::detail
