// The mouse as the stand-in dialog manager reports it to the controls: a vertical position
// per dialog (dialog id 0: the screen), the modifier keys and the button. Tests and the
// scripted user move it; a dialog it was never given a position for reports the screen's.
#pragma once

#include <cstdint>

struct DGMousePosData {
    int16_t dialogId = 0;
    int32_t vertical = 0;    // in the dialog's coordinates; the screen's for dialog id 0
    uint16_t modifiers = 0;  // DG_MOD_* bits
    int16_t button = 0;      // 1 while the mouse button is held down
};

constexpr uint16_t DG_MOD_COMMAND = 1;  // the platform's command key (Ctrl)
constexpr uint16_t DG_MOD_OPTION = 4;   // Alt
constexpr uint16_t DG_MOD_SHIFT = 8;

void DGGetMousePosition(int16_t dialogId, DGMousePosData* data);

namespace dg {

void SetMouseVertical(int16_t dialogId, int32_t vertical);
void SetMouseModifiers(uint16_t modifiers);
void SetMouseButton(int16_t button);
// Every position 0, no key, the button up.
void ResetMouse();

}  // namespace dg
