// Internal to the stand-in dialog manager's painter: the closed attribute pop-up and its
// entries' swatches.
#pragma once

#include "platform/dg/DGCanvas.h"

namespace dg {
struct AttributeListEntry;
}

namespace dg::detail {

// An entry's swatch in the box, as a list of that kind (UC257SetType) shows it: a pen's or
// material's colour, a fill's 8 x 8 pattern tiled.
void PaintAttributeSwatch(Canvas& canvas, int16_t listType, const AttributeListEntry& entry, const Box& swatch);

// A button face with the current attribute's swatch (a pen's or material's colour, a fill's
// pattern) and its text as the callback's list of the current attribute gives it (the
// list's missing text when no entry has the item's value), and the pop-up's arrow.
void PaintAttributePopUp(Canvas& canvas, int16_t dialogId, const ItemState& item, const Box& box, const Box& shown,
                         uint32_t textColour);

}  // namespace dg::detail
