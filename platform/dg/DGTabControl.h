// Tab controls of the stand-in dialog manager: their tabs, the client area that their tab
// pages fill, and blank tab pages made for one tab each. Tabs are numbered from 1; a tab
// control of variant 1 shows no tab strip.
#pragma once

#include <cstdint>

#include "platform/dg/DGDialogs.h"

// A new tab without text before the tab `tabIndex` (at the end when that is past the last);
// the first tab of a control becomes its selected one.
void DGTabControlInsertItem(int16_t dialogId, int16_t item, int16_t tabIndex);
void DGTabControlSetItemText(int16_t dialogId, int16_t item, int16_t tabIndex, const GS::UniString& text);
// The area below the tab strip, in the coordinates of the dialog that holds the control;
// the origin of its tab pages' items.
DGRect DGTabControlGetClientRect(int16_t dialogId, int16_t item);
// A tab page of `width` x `height` for one tab of the control; its messages reach the
// holder's callback. 0 for an unknown dialog.
int16_t DGCreateBlankTabPage(int16_t dialogId, int16_t tabControl, int16_t tabIndex, int16_t width, int16_t height);
// Which corner of the tab page stays in place when the control changes size.
void DGSetTabPageFixPoint(int16_t tabPageId, int16_t fixPoint);
