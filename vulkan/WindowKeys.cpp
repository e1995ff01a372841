// Key events and modifier masks of the view window.
#include "platform/win/WinInput.h"
#include "vulkan/WindowInternals.h"

namespace tgl {

namespace {

// Translates Windows virtual keys and the current key state into the program's key events and
// modifier masks, using one table for the special keys.
struct SpecialKey {
    int virtualKey;
    int32_t special;
};

constexpr SpecialKey kSpecialKeys[] = {
    {win::VK_ESCAPE, 1}, {win::VK_SPACE, 2}, {win::VK_DELETE, 3}, {win::VK_BACK, 4},    {win::VK_LEFT, 5},
    {win::VK_UP, 6},     {win::VK_RIGHT, 7}, {win::VK_DOWN, 8},   {win::VK_CONTROL, 9}, {win::VK_SHIFT, 10},
};

// The high bit of the state means the key is down; the low bit, a toggle, is masked off.
bool Held(int virtualKey) { return (win::GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

int32_t ModifierMask()
{
    return (Held(win::VK_SHIFT) ? kModifierShift : 0) | (Held(win::VK_MENU) ? kModifierAlt : 0) |
           (Held(win::VK_CONTROL) ? kModifierControl : 0);
}

KeyEvent MakeKeyEvent(win::WPARAM virtualKey, int32_t pressed)
{
    KeyEvent event;
    event.pressed = pressed;
    for (const SpecialKey& key : kSpecialKeys) {
        if (static_cast<win::WPARAM>(key.virtualKey) == virtualKey) event.specialKey = key.special;
    }
    // Key 65, the letter A, is not in the table and gives character 65; Escape gives special key 1
    // and character 0.
    if (event.specialKey == 0 && virtualKey < 256) event.character = static_cast<uint8_t>(virtualKey);
    event.ctrl = Held(win::VK_CONTROL) ? 1 : 0;
    event.shift = Held(win::VK_SHIFT) ? 1 : 0;
    return event;
}

}  // namespace tgl
