// The host dialog manager's keyboard, stood in for: key codes (a special key or a
// character), the modifier keys held, the keyboard focus of dialog items, the low-level
// keyboard handlers that see every key before the host, and the undo and selection of edit
// items. The scripted user's key presses go to the handlers, newest first, until one
// answers that it handled the key. UI thread only.
#pragma once

#include <cstdint>
#include <string>

namespace DG {

namespace Key {

// Special keys as the host numbers them (negative); a key of a character has none.
enum Special : int32_t {
    NoSpecial = 0,
    Back = -1,
    Escape = -5,
    Left = -6,
    Right = -7,
    Up = -8,
    Down = -9,
    Delete = -11,
};

// The modifier keys of the key state.
enum Modifier : int32_t {
    Modifier1 = 1,
    Modifier2 = 2,
    Shift = 4,
    Ctrl = 8,
};

struct Code {
    int32_t special = NoSpecial;
    char32_t character = 0;  // when no special key
};

}  // namespace Key

namespace Utils {
// Whether the modifier key is held now.
bool GetKeyState(Key::Modifier modifier);
}  // namespace Utils

class LowLevelKeyboardHandler {
public:
    virtual ~LowLevelKeyboardHandler();
    // True: the key was handled, and neither an older handler nor the host sees it.
    virtual bool KeyPressed() { return false; }  // a key the host has no code for
    virtual bool KeyPressed(const Key::Code& code)
    {
        (void)code;
        return false;
    }
    virtual bool KeyReleased() { return false; }
    virtual bool KeyReleased(const Key::Code& code)
    {
        (void)code;
        return false;
    }

    static void InstallHandler(LowLevelKeyboardHandler* handler);
    static void RemoveHandler(LowLevelKeyboardHandler* handler);
};

}  // namespace DG

// The keyboard focus: the item (of a dialog, or of one of its tab pages) that has it. The
// old item's dialog gets the focus message with data 0, the new one's with data 1.
void DGSetFocus(int16_t dialogId, int16_t item);
// The dialog (a tab page's own id for its items) and item with the focus, in that dialog or
// one of its tab pages; false when the focus is elsewhere or nowhere.
bool DGGetFocus(int16_t dialogId, int16_t* focusDialog, int16_t* item);
// The dialog and item with the focus, wherever they are; false when no item has it.
bool DGGetRealFocus(int16_t* dialogId, int16_t* item);
// The item's type (DG_ITM_...); 0 for none.
int16_t DGGetItemType(int16_t dialogId, int16_t item);

// Edit items: the selected characters from `start` to `end` (clamped to the text), the
// host's undo and redo of the user's typing (each sends the change message).
void DGEditTextSetSelection(int16_t dialogId, int16_t item, int32_t start, int32_t end);
void DGEditTextGetSelection(int16_t dialogId, int16_t item, int32_t* start, int32_t* end);
void DGEditTextUndo(int16_t dialogId, int16_t item);
void DGEditTextRedo(int16_t dialogId, int16_t item);

namespace dg {

// A key the user presses and lets go with the modifiers (DG::Key::Modifier bits) held: the
// press and then the release go to the low-level handlers; `code` null is a key without a
// code. True when a handler took the press.
bool PressKey(const DG::Key::Code* code, int32_t modifiers);

// The typing of an edit item, which its undo can take back: the text it had before.
void RecordTyping(int16_t dialogId, int16_t item, const std::string& before);

// No focus, no modifier held, no edit history (tests start clean); the installed handlers
// stay, since their owners remove them.
void ResetKeyboard();

}  // namespace dg
