// Key conversion and the editor's shortcuts.
#include "Src/ViewKeyEvent.h"

#include "Src/DeleteCommands.h"
#include "Src/Globals.h"
#include "Src/SelectionCommands.h"
#include "Src/VertexCommands.h"
#include "foundation/Mutex.h"
#include "import/SceneDocument.h"
#include "vulkan/Window.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

// The host's special key values by code; values not listed (and characters) give none.
int32_t CodeOfHostKey(int32_t special)
{
    // A plain character falls to kNone, which tells ToViewKeyEvent to look at the character
    // instead.
    switch (special) {
    case DG::Key::Escape: return ViewKeyEvent::kEscape;
    case DG::Key::Delete: return ViewKeyEvent::kDelete;
    case DG::Key::Back: return ViewKeyEvent::kBackspace;
    case DG::Key::Left: return ViewKeyEvent::kLeft;
    case DG::Key::Up: return ViewKeyEvent::kUp;
    case DG::Key::Right: return ViewKeyEvent::kRight;
    case DG::Key::Down: return ViewKeyEvent::kDown;
    default: return ViewKeyEvent::kNone;
    }
}

bool HasActiveScene()
{
    const plugin::Globals& globals = plugin::Globals::Instance();
    return globals.sceneDocument && globals.sceneDocument->ActiveScene();
}

void DeleteBySelectionMode()
{
    // The mode picks what Delete removes; in a mode without deletion the key still counts as
    // handled in RunShortcuts.
    switch (plugin::Globals::Instance().selectionMode) {
    case 0: CmdDeleteSelectedItems(); break;
    case 1: CmdDeleteSelectedMaterials(); break;
    case 2: CmdVertexDelete(); break;
    default: break;  // edges and polygons have no deletion
    }
}

}  // namespace

ViewKeyEvent ToViewKeyEvent(const DG::Key::Code& code, bool isDown)
{
    ViewKeyEvent event;
    event.isDown = isDown;
    event.code = CodeOfHostKey(code.special);
    // The modifiers are not part of the host's key code, so their state is asked for at the time
    // of the call.
    event.shift = DG::Utils::GetKeyState(DG::Key::Shift);
    event.ctrl = DG::Utils::GetKeyState(DG::Key::Ctrl);
    event.modifier1 = DG::Utils::GetKeyState(DG::Key::Modifier1);
    event.modifier2 = DG::Utils::GetKeyState(DG::Key::Modifier2);
    if (event.code == ViewKeyEvent::kNone) {
        const auto byte = static_cast<unsigned char>(code.character);
        // Ctrl with a letter arrives as a control character from 1 to 26. Adding 64 gives the
        // capital letter: Ctrl+Z is 26 and becomes 90, 'Z'. The character itself proves Ctrl,
        // whatever the key state said.
        if (byte >= 1 && byte <= 26) {
            event.key = static_cast<char>(byte + 64);
            event.ctrl = true;
        } else {
            event.key = static_cast<char>(byte);
        }
    }
    return event;
}

ViewKeyEvent ToViewKeyEvent(const tgl::KeyEvent& windowKey)
{
    ViewKeyEvent event;
    event.isDown = windowKey.pressed != 0;
    // Taken over unconverted, so the window's special keys must use the same numbers as
    // ViewKeyEvent.
    event.code = windowKey.specialKey;
    event.key = event.code == ViewKeyEvent::kNone ? static_cast<char>(windowKey.character) : 0;
    event.ctrl = windowKey.ctrl != 0;
    event.shift = windowKey.shift != 0;
    return event;
}

bool ViewKeyEvent::Dispatch() const
{
    // False leaves the key to the caller: releases and keys without an active scene are not
    // consumed.
    if (!isDown || !HasActiveScene()) return false;
    return RunShortcuts();
}

bool ViewKeyEvent::RunShortcuts() const
{
    // Undo, Redo and CmdVertexDelete lock the device again on this thread, so the mutex must allow
    // nested locking.
    tutil::ScopedLock lock(tgl::DeviceLock());
    if (code == kEscape) {
        CmdSelectNone();
        return true;
    }
    if (code == kDelete || code == kBackspace) {
        DeleteBySelectionMode();
        return true;
    }
    // Both cases are accepted, so Shift is read from its own flag and not from the letter.
    if (code == kNone && (key == 'Z' || key == 'z') && ctrl) {
        plugin::UndoStack& undo = plugin::Globals::Instance().UndoStack;
        if (shift)
            undo.Redo(1);
        else
            undo.Undo(1);
        // The key is consumed even when the history had nothing to replay.
        return true;
    }
    return false;
}

bool DispatchWindowKey(const tgl::KeyEvent& windowKey) { return ToViewKeyEvent(windowKey).Dispatch(); }

}  // namespace ui
