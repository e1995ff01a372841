// Internal to the stand-in dialog manager's painter: the items that tile a palette into
// views (splitters, roll-down title bars and scroll bars).
#pragma once

#include "platform/dg/DGCanvas.h"

namespace dg::detail {

// A hidden splitter (variant bit 2) is not drawn; a shown one is a bar with a grip.
void PaintSplitter(Canvas& canvas, const ItemState& item, const Box& shown);
// A title bar with its fold mark (pointing down while unfolded, right while folded) unless
// its style has none, its icon in the icon field, and its text in its font.
void PaintRollDown(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// The track along the longer side with a thumb standing for the page within the range.
void PaintScrollBar(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown);
// Where that thumb lies in the bar's box (empty for a bar too short for one); the windows'
// presses and drags read it from here, so that they grip the thumb the person sees.
Box ScrollBarThumb(const ItemState& item, const Box& box);

}  // namespace dg::detail
