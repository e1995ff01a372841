// The editor's key record and its shortcuts. Both roads of the keys, the main palette's
// low-level keyboard handler (host key codes) and the 3D view windows (window keys), turn a
// key into a ViewKeyEvent and hand it to Dispatch, which runs the shortcuts on the active
// scene under the scene lock: Escape clears the selection, Delete and Backspace delete by
// selection mode, Ctrl+Z undoes and Ctrl+Shift+Z redoes.
#pragma once

#include <cstdint>

#include "platform/dg/DGKeyboard.h"

namespace tgl {
struct KeyEvent;
}

namespace ui {

struct ViewKeyEvent {
    // Special keys; 0 for a character key and for keys without a code.
    enum Code : int32_t {
        kNone = 0,
        kEscape = 1,
        kSpace = 2,
        kDelete = 3,
        kBackspace = 4,
        kLeft = 5,
        kUp = 6,
        kRight = 7,
        kDown = 8,
        kControl = 9,
        kShift = 10,
    };

    bool isDown = false;
    int32_t code = kNone;
    char key = 0;  // the character; upper case for a letter reached as a control character
    bool ctrl = false;
    bool shift = false;
    bool modifier2 = false;
    bool modifier1 = false;

    // Not handled: a release, or no active scene; otherwise the shortcuts.
    bool Dispatch() const;
    // The shortcuts alone, under the scene lock; true when the key is one of them.
    bool RunShortcuts() const;
};

// A host key code with the host's key state; a control character 1 to 26 becomes the letter
// "A" to "Z" with ctrl.
ViewKeyEvent ToViewKeyEvent(const DG::Key::Code& code, bool isDown);
// A view window's key record, whose modifiers are the window system's.
ViewKeyEvent ToViewKeyEvent(const tgl::KeyEvent& windowKey);

// The view windows' shortcut handler: the record's Dispatch.
bool DispatchWindowKey(const tgl::KeyEvent& windowKey);

}  // namespace ui
