// The host's roll-down user control (a user control item with the data 260), stood in for:
// a title bar with its text, style, font and icon whose value is 1 while it is unfolded. A
// user's click on the fold mark sends the change message; the dialog folds or unfolds it by
// setting its value.
#pragma once

#include <cstdint>

#include "platform/dg/DGIcon.h"
#include "platform/dg/DGState.h"

constexpr int32_t UC_ROLLDOWN = 260;
// Style bits: 1 the bar, 2 without the fold mark (the user cannot fold it).
constexpr int16_t UC_ROLLDOWN_NOFOLD = 2;
// Fonts: the item font flags (DGTextSize.h), 0 plain, 16 bold, 32 italic.
constexpr int16_t UC_ROLLDOWN_BOLD = 16;
constexpr int16_t UC_ROLLDOWN_ITALIC = 32;

void UCRollDownSetText(int16_t dialogId, int16_t item, const GS::UniString& text);
void UCRollDownSetStyle(int16_t dialogId, int16_t item, int16_t style);
void UCRollDownSetFont(int16_t dialogId, int16_t item, int16_t font);
// The icon shown in the icon field after the fold mark, and that field's width.
void UCRollDownSetIcon(int16_t dialogId, int16_t item, const DG::Icon& icon);
void UCRollDownSetIconFieldWidth(int16_t dialogId, int16_t item, int16_t width);

namespace dg {

bool IsRollDown(const ItemState& item);
// The user clicks the item: for a roll-down with a fold mark its dialog gets the change
// message, the value still the one the user saw. False for any other item, which gets a
// plain click.
bool FoldRollDown(int16_t dialogId, int16_t item);

}  // namespace dg
