// The window area of a user item: the host's handle of a user item is a device context of
// a child window of the dialog's window, placed over the item. Add-ons put windows of their
// own into it (a 3D view's window).
#pragma once

#include <cstdint>

#include "platform/win/WinGdi.h"

// The device context of the item's window, made at the first request and kept until the item
// or its dialog goes; the window follows the item's place and visibility (a tab page's item
// lies in the window of the dialog that holds its tab control). Null for an item that is no
// user item, or a dialog without a window.
win::HDC DGUserGetControl(int16_t dialogId, int16_t item);

namespace dg::detail {

// The manager's hooks: places, shows or hides the window of a user item as the item is
// (for a tab control, the windows of its tab pages' items); nothing without one.
void SyncUserItemWindows(int16_t dialogId, int16_t item);
// Destroys the windows of the dialog's user items from `firstItem` on.
void DropUserItemWindows(int16_t dialogId, int16_t firstItem);

}  // namespace dg::detail
