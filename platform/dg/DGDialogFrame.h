// Where a dialog's frame lies on the screen, read back.
#pragma once

#include <cstdint>

// The frame's left and top as DGSetDialogFramePosition placed it (in the windowed mode: where
// its window lies); 0, 0 for an unknown dialog.
void DGGetDialogFramePosition(int16_t dialogId, int16_t* left, int16_t* top);
