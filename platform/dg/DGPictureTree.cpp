// Painting a tree view: its shown rows with their fold marks, icons and texts; and the row
// icons that the list items share.
#include <algorithm>

#include "platform/dg/DGPictureControls.h"
#include "platform/dg/DGTreeRowLayout.h"
#include "platform/dg/DGTreeViewState.h"

namespace dg::detail {

// Icons are turned into opaque pixels by blending them with the colour they lie on, which is why
// callers pass the row's background along with the clip box. An icon without a usable 32-bit pixel
// map falls back to a coloured square derived from its resource id, and one without an id draws
// nothing. The tree painter walks the shown rows from the scroll position, takes the place of each
// part from TreeRowLayout, and hands the state and item icons to the icon painter.
void PaintIcon(Canvas& canvas, const DG::Icon& icon, int32_t x, int32_t top, int32_t width, int32_t height,
               const Box& clip, uint32_t background)
{
    const Box box{x, top, x + width, top + height};
    const Box inside{std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
                     std::min(box.bottom, clip.bottom)};
    if (inside.Width() <= 0 || inside.Height() <= 0) return;
    if (GSPixMapHandle map = icon.PixMap(); map && GXGetGSPixMapPixelType(map) == GXPixelType_ARGB32) {
        const int32_t w = GXGetGSPixMapWidth(map), h = GXGetGSPixMapHeight(map), rowBytes = GXGetGSPixMapRowBytes(map);
        const uint8_t* bytes = GXGetGSPixMapBaseAddr(map);
        Picture picture{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
        for (int32_t y = 0; y < h; ++y)
            for (int32_t px = 0; px < w; ++px) {
                // The pixel map is read with its rows in reverse, so for a height of 16 picture
                // row 0 comes from source row 15. Each pixel is four bytes: alpha first, then red,
                // green and blue.
                const uint8_t* from = bytes + static_cast<size_t>(h - 1 - y) * rowBytes + px * 4;
                uint32_t out = 0xFF000000u;
                for (int channel = 0; channel < 3; ++channel) {
                    const uint32_t under = (background >> (16 - 8 * channel)) & 0xFF;
                    // Alpha 0 keeps the background and 255 keeps the icon. For alpha 128, a
                    // channel of 200 over 255 gives (200 * 128 + 255 * 127) / 255 = 227.
                    out |= ((from[1 + channel] * from[0] + under * (255u - from[0])) / 255u) << (16 - 8 * channel);
                }
                picture.pixels[static_cast<size_t>(y) * w + px] = out;
            }
        canvas.Scaled(picture, box);
        return;
    }
    if (icon.ResourceId() == 0) return;
    const uint32_t mixed = static_cast<uint32_t>(icon.ResourceId()) * 2654435761u;
    // The mask holds each channel to 0x7F, so adding 0x30 cannot carry into the next one and
    // leaves it between 0x30 and 0xAF, away from black and white. Id 1 mixes to 0x9E3779B1 and
    // ends as 0xFF4E67A9.
    canvas.Fill(inside, 0xFF000000u | (((mixed >> 8) & 0x7F7F7Fu) + 0x303030u));
    canvas.Frame(box, kFrame);
}

void PaintTree(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour)
{
    canvas.Fill(shown, kWhite);
    canvas.Frame(box, kFrame);
    if (!item.tree) return;
    const TreeViewState& tree = *item.tree;
    const int32_t line = DG::Utils::LineHeight(item.fontFlags);
    const int32_t rowHeight = TreeRowHeight(item);
    const Box inside{std::max(shown.left, box.left + 1), std::max(shown.top, box.top + 1),
                     std::min(shown.right, box.right - 1), std::min(shown.bottom, box.bottom - 1)};
    const std::vector<int32_t> rows = tree.ShownRows();
    int32_t top = box.top + 1;
    // scrollRow is an index from 0 here, unlike the list box's, and a negative one counts as 0.
    // The entries of rows are node numbers, not positions.
    for (size_t row = static_cast<size_t>(std::max(tree.scrollRow, 0)); row < rows.size(); ++row, top += rowHeight) {
        if (top >= box.bottom) break;
        const int32_t number = rows[row];
        const TreeNode& node = *tree.Node(number);
        const Box rowBox{box.left + 1, top, box.right - 1, std::min(top + rowHeight, box.bottom - 1)};
        const uint32_t background = node.selected ? kSelection : kWhite;
        if (node.selected)
            canvas.Fill({std::max(rowBox.left, inside.left), std::max(rowBox.top, inside.top),
                         std::min(rowBox.right, inside.right), std::min(rowBox.bottom, inside.bottom)},
                        background);
        const TreeRowParts parts = TreeRowLayout(item, number, box, top);
        // A mark of zero width means the row has none. The horizontal bar alone is a minus; a node
        // that is not expanded gets the upright bar too, making a plus.
        if (const Box& mark = parts.foldMark; mark.Width() > 0) {
            canvas.Frame(mark, kFrame);
            canvas.Fill({mark.left + 2, mark.top + 4, mark.right - 2, mark.top + 5}, kText);
            if (!node.expanded) canvas.Fill({mark.left + 4, mark.top + 2, mark.left + 5, mark.bottom - 2}, kText);
        }
        const auto paintIcon = [&](const DG::Icon& icon, const Box& at) {
            if (at.Width() > 0) PaintIcon(canvas, icon, at.left, at.top, at.Width(), at.Height(), inside, background);
        };
        paintIcon(node.stateIcon, parts.stateIcon);
        paintIcon(node.itemIcon, parts.itemIcon);
        const int32_t x = parts.textLeft;
        // Selection wins over the node's own colour, which wins over the item's text colour.
        const uint32_t colour = node.selected ? kWhite : node.hasColor ? Argb(node.color) : textColour;
        // The font flags know no bold italic: it is drawn bold.
        const int32_t face = (node.style & DG_TVIS_BOLD)     ? DG_IS_BOLD
                             : (node.style & DG_TVIS_ITALIC) ? DG_IS_ITALIC
                                                             : DG_IS_PLAIN;
        const int32_t width = canvas.Text(node.text, (item.fontFlags & ~DG_IS_FACEMASK) | face, x,
                                          top + (rowHeight - line) / 2, inside, colour);
        // The frame follows the width that Text returned: a label at x 20 and 50 wide is framed
        // from 18 to 73.
        if (tree.edited == number) canvas.Frame({x - 2, top, x + width + 3, top + rowHeight}, kPressedFrame);
    }
}

}  // namespace dg::detail
