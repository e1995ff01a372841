// Painting a list view: its items in a grid of equal cells, left to right and then down,
// each with its image centred at the top of the cell and its text below it.
#include <algorithm>

#include "platform/dg/DGListViewState.h"
#include "platform/dg/DGPictureControls.h"

namespace dg::detail {

namespace {

// Each entry's cell follows from its index alone, so no position is carried from one entry to the
// next. The unclipped cell origin places the image and text, while the clipped cell only limits
// what is painted; a partly hidden cell therefore keeps its layout. Images themselves are drawn by
// PaintIcon, which needs the colour lying under them.
constexpr int32_t kCellMargin = 5;

Box Clipped(const Box& box, const Box& clip)
{
    return {std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
            std::min(box.bottom, clip.bottom)};
}

}  // namespace

void PaintListView(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    const ListViewState& list = *item.listView;
    const uint32_t background = list.background == DG_LVB_DIALOG ? kFace : kWhite;
    canvas.Fill(shown, background);
    canvas.Frame(box, kFrame);
    const Box inside = Clipped({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, shown);
    const int32_t columns = list.Columns(box.Width() - 2);
    const int32_t line = DG::Utils::LineHeight(item.fontFlags);
    for (size_t index = 0; index < list.entries.size(); ++index) {
        const ListViewEntry& entry = list.entries[index];
        // With 4 columns, index 6 gives 6 % 4 = 2 and 6 / 4 = 1, the third cell of the second row.
        // The column count is a divisor, so it must be at least 1.
        const int32_t left = box.left + 1 + static_cast<int32_t>(index % columns) * list.itemWidth;
        const int32_t top = box.top + 1 + static_cast<int32_t>(index / columns) * list.itemHeight;
        if (top >= box.bottom) break;
        const Box cell = Clipped({left, top, left + list.itemWidth, top + list.itemHeight}, inside);
        const uint32_t under = entry.selected ? kPressed : background;
        if (entry.selected) {
            canvas.Fill(cell, under);
            canvas.Frame(cell, kPressedFrame);
        }
        const int32_t imageLeft = left + (list.itemWidth - list.imageWidth) / 2;
        if (!entry.image.IsEmpty())
            PaintIcon(canvas, entry.image, imageLeft, top + kCellMargin, list.imageWidth, list.imageHeight, cell,
                      under);
        // The image's height is reserved even for an entry without an image, so the texts of a row
        // line up.
        const int32_t textTop = top + kCellMargin + list.imageHeight + 2;
        const int32_t width = TextWidth(entry.text, item.fontFlags);
        // Text wider than the cell would get a negative offset when centred; it starts at the
        // inset instead, so its beginning stays readable and its end is cut.
        const int32_t textLeft = std::max(left + kInset, left + (list.itemWidth - width) / 2);
        canvas.Text(entry.text, item.fontFlags, textLeft, textTop,
                    Clipped({left + kInset, textTop, left + list.itemWidth - kInset, textTop + line}, cell),
                    textColour);
    }
}

}  // namespace dg::detail
