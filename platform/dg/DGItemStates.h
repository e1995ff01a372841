// Item states and redraws of the stand-in dialog manager that the controls ask for: whether
// an item is enabled, its font, the host's default text colour, its background colour, a
// redraw now or later, the dialog that holds a tab page and the resolution an item is shown
// at. The calls that change something go into the call log.
#pragma once

#include <cstdint>

#include "platform/gs/UniString.h"

// Draws the item at once; logged as "RedrawItem".
void DGRedrawItem(int16_t dialogId, int16_t item);
// Marks the item (0: the whole dialog) for the next drawing; logged as "InvalidateItem".
void DGInvalidateItem(int16_t dialogId, int16_t item);
bool DGIsItemEnabled(int16_t dialogId, int16_t item);
// The item's text takes the host's default colour again; logged as "ResetTextColor".
void DGResetDefaultTextColor(int16_t dialogId, int16_t item);
// The font flags last set on the item (0 for a new or unknown one).
int32_t DGGetItemFont(int16_t dialogId, int16_t item);
// The item's background in 8-bit channels (0 to 255); logged as "SetItemBackground" with the
// channels widened to 16 bits.
void DGSetItemBackgroundColor(int16_t dialogId, int16_t item, uint8_t red, uint8_t green, uint8_t blue);
// The scale factor of the screen that shows the item: its dialog's, a tab page's holder's;
// 1 for an unknown item.
double DGGetItemResolutionFactor(int16_t dialogId, int16_t item);
// The dialog whose tab control holds the tab page; 0 for a dialog that is no tab page.
int16_t DGGetTabPageParentId(int16_t tabPageId);
// A check box's state, the item's value 1 or 0; logged as "SetItemValue".
void DGSetCheckBoxState(int16_t dialogId, int16_t item, bool checked);
bool DGGetCheckBoxState(int16_t dialogId, int16_t item);
// The various state: while it is on the item shows its various text in place of its value;
// logged as "SetVariousState" and "SetVariousText".
void DGSetItemVariousState(int16_t dialogId, int16_t item, bool various);
void DGSetItemVariousText(int16_t dialogId, int16_t item, const GS::UniString& text);
