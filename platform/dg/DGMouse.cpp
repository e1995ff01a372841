// The stand-in dialog manager's mouse record.
#include "platform/dg/DGMouse.h"

#include <map>

namespace dg {

namespace {

struct Mouse {
    std::map<int16_t, int32_t> vertical;  // by dialog id; 0 the screen
    uint16_t modifiers = 0;
    int16_t button = 0;
};

Mouse& State()
{
    // One record serves all dialogs and lasts until the program ends or ResetMouse replaces it.
    static Mouse mouse;
    return mouse;
}

}  // namespace

void SetMouseVertical(int16_t dialogId, int32_t vertical) { State().vertical[dialogId] = vertical; }
void SetMouseModifiers(uint16_t modifiers) { State().modifiers = modifiers; }
void SetMouseButton(int16_t button) { State().button = button; }
// Assigning a fresh record removes the stored entries instead of zeroing them, so a dialog that
// had its own position falls back to id 0 again.
void ResetMouse() { State() = {}; }

}  // namespace dg

void DGGetMousePosition(int16_t dialogId, DGMousePosData* data)
{
    if (!data) return;
    const dg::Mouse& mouse = dg::State();
    auto found = mouse.vertical.find(dialogId);
    // With only {0: 50} stored, dialog 7 reports 50.
    if (found == mouse.vertical.end()) found = mouse.vertical.find(0);
    *data = {dialogId, found == mouse.vertical.end() ? 0 : found->second, mouse.modifiers, mouse.button};
}
