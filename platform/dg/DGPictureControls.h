// Internal to the stand-in dialog manager's painter: the controls of a page, drawn as plain
// host controls. `box` is the item's rectangle in the picture, `shown` its visible part.
#pragma once

#include <string>

#include "platform/dg/DGCanvas.h"

namespace dg::detail {

// Push buttons (framed, or flat with the fourth argument 32) and split buttons with their
// arrow part; the text and icon centred, a split button's as it is aligned.
void PaintButton(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// Check boxes with their tick and radio buttons with their dot (variants 1 and 2), or drawn
// as push buttons that stay pressed while on (variants 3 and 4).
void PaintCheckOrRadio(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// The dialog manager's pop-ups and the user-control pop-ups: the chosen entry, its icon and
// font, and the drop-down arrow.
void PaintPopUp(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// An edit's kind, its variant without the flags; whether it is one of the number kinds; and
// what a number edit shows of its value.
int16_t EditKind(int16_t variant);
bool IsNumberKind(int16_t kind);
std::string NumberText(const ItemState& item, int16_t kind);
// Edits: white (the face when read-only), framed unless the variant says otherwise; a
// number edit shows its value, a text edit its lines.
void PaintEdit(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// Every line of the text, aligned left, centred or right by the variant.
void PaintStaticText(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// An etched frame whose top line is broken by the caption.
void PaintGroupBox(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// An etched line across the longer side.
void PaintSeparator(Canvas& canvas, const Box& box, const Box& shown);
// The item's icon, centred, framed when the fourth argument is 1.
void PaintPictureItem(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown);
// A track along the longer side, the fourth argument's number of tick signs and the thumb
// at the value within the range.
void PaintSlider(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown);
// The up and down halves with their arrows.
void PaintSpin(Canvas& canvas, const Box& box, const Box& shown);
// A tree view's shown rows from its scroll position: indented by depth, the fold mark of a
// node with children, the state and item icons at their sizes, the text in the node's colour
// and style, selected rows highlighted and the edited label framed.
void PaintTree(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// A row icon at its size, clipped: a picture icon composed over the row's background; an icon
// resource stands as a square whose colour tells its id apart from the others.
void PaintIcon(Canvas& canvas, const DG::Icon& icon, int32_t x, int32_t top, int32_t width, int32_t height,
               const Box& clip, uint32_t background);
// A list box's header and rows from its scroll position: each column's cell with its icon,
// its colour and style (the marked style bold and underlined) inside the column's span,
// separator lines after the columns that have one, the selected row highlighted.
void PaintListBox(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);
// A list view's items in their grid of cells: each image at the list's image size, centred
// at the top of its cell, the text centred below it, selected cells highlighted.
void PaintListView(Canvas& canvas, const ItemState& item, const Box& box, const Box& shown, uint32_t textColour);

}  // namespace dg::detail
