// Painting the attribute pop-up, from the entries its callback gives the host.
#include "platform/dg/UC257Picture.h"

#include <algorithm>

#include "platform/dg/UC257.h"

namespace dg::detail {

namespace {

constexpr int32_t kSwatch = 14, kArrowRoom = 14, kGap = 3;

// The part the two boxes share. Boxes that do not meet give a right below the left or a bottom
// above the top, and the pixel loops of the swatch then run zero times.
Box Clip(const Box& box, const Box& clip)
{
    return {std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
            std::min(box.bottom, clip.bottom)};
}

}  // namespace

void PaintAttributeSwatch(Canvas& canvas, int16_t listType, const AttributeListEntry& entry, const Box& swatch)
{
    if (listType == UC257_FillTypeList) {
        for (int32_t y = swatch.top; y < swatch.bottom; ++y)
            for (int32_t x = swatch.left; x < swatch.right; ++x) {
                // Each byte is a row and its highest bit the leftmost pixel: 0x81 sets columns 0
                // and 7, then 8 and 15 of the next tile. The tiling counts from the corner of the
                // box passed in.
                const bool set = (entry.pattern[(y - swatch.top) % 8] >> (7 - (x - swatch.left) % 8)) & 1;
                canvas.Fill({x, y, x + 1, y + 1}, set ? kText : kWhite);
            }
    } else {
        // Packed as 0xFFRRGGBB: red 255, green 128 and blue 0 give 0xFFFF8000. Red and green are
        // widened before the shift to keep the arithmetic unsigned.
        canvas.Fill(swatch, 0xFF000000u | uint32_t{entry.red} << 16 | uint32_t{entry.green} << 8 | entry.blue);
    }
}

void PaintAttributePopUp(Canvas& canvas, int16_t dialogId, const ItemState& item, const Box& box, const Box& shown,
                         uint32_t textColour)
{
    canvas.Fill(shown, kButton);
    canvas.Frame(box, kButtonFrame);
    // Each painting runs the item's callback, so the callback must cope with being called at any
    // repaint.
    const AttributeList list = AskAttributeList(dialogId, item.id, true);
    const auto current = std::find_if(list.entries.begin(), list.entries.end(),
                                      [&](const AttributeListEntry& entry) { return entry.index == item.value; });
    int32_t textLeft = box.left + kGap;
    // Without a swatch the text moves left into its place. With the box's left at 10 the swatch
    // spans 13 to 27 and the text starts at 30, otherwise at 13.
    if (current != list.entries.end() && !item.various) {
        const Box swatch{textLeft, box.top + kGap, textLeft + kSwatch, box.bottom - kGap};
        PaintAttributeSwatch(canvas, item.attributeListType, *current, Clip(swatch, shown));
        canvas.Frame(Clip(swatch, shown), kFrame);
        textLeft += kSwatch + kGap;
    }
    // The various text goes before a matching entry, and the missing text is the last resort.
    const std::string& text = item.various                    ? item.variousText
                              : current != list.entries.end() ? current->text
                                                              : list.missingText;
    CentredText(canvas, item, text, textLeft, Clip({box.left, box.top, box.right - kArrowRoom, box.bottom}, shown),
                textColour);
    // The arrow: a triangle pointing down, centred in the room at the right.
    const int32_t middle = box.top + box.Height() / 2;
    // Each row loses a pixel at both ends, so the widths are 7, 5, 3 and 1, from right - 11 to
    // right - 4 in the first row.
    for (int32_t row = 0; row < 4; ++row)
        canvas.Fill(Clip({box.right - 11 + row, middle - 2 + row, box.right - 4 - row, middle - 1 + row}, shown),
                    textColour);
}

}  // namespace dg::detail
