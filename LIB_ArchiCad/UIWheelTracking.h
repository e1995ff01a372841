// The mouse wheel over a page's number edit: the host's wheel tracking (phase 0 starts,
// 1 turns, 2 ends) steps the edit's value from where it stood at the start. Only one
// tracking runs at a time, so its state is shared by all dialogs. UI thread only.
#pragma once

#include <cstdint>

#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

class UIPage;

// A wheel message for an item of the page's tab page; 1 when it was handled.
int16_t TrackWheel(UIPage& page, int16_t item, const DGWheelMsgData& data);

}  // namespace archiCad::ui
