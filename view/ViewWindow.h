// tegl::Window: the window of one 3D view, with the view it draws. Mouse input is turned
// into gestures on the window's thread and handled there under the device lock when the
// lock is free at once; while the device is busy, a mouse event is handed to the UI thread
// as "event_window_mouse" (the moves of a drag, the moves before the first press and the
// presses still waiting to become a click or a drag are dropped). Key events always go to
// the UI thread as "event_window_key". The page replays both there with Replay.
//
// What the input does: the wheel zooms, dragging on empty space orbits (left), dollies
// (right) or pans (middle) the camera, presses, clicks and drags go to the widget under the
// pointer, a right click asks the page for its context menu, a click on nothing clears the
// selection, and Shift turns on the mesh selection's paint mode.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/MouseEvent.h"
#include "view/TVView.h"
#include "vulkan/Window.h"

namespace tgl {
struct ViewCamera;
}

namespace tegl {

struct ViewPage;

inline constexpr const char* kWindowMouseEventName = "event_window_mouse";
inline constexpr const char* kWindowKeyEventName = "event_window_key";
inline constexpr const char* kContextMenuEventName = "gview_contextMenu";
inline constexpr const char* kSelectionChangedEventName = "item_selectionChanged";
// The page's request to bring its modeless dialog to the front, posted because the host's
// dialog manager may only be called on the UI thread.
inline constexpr const char* kActivateDialogEventName = "gview_activateDialog";

// The cursor slot of the move cursor that InitCursors loads from the icon folder.
constexpr int32_t kMoveCursorSlot = 11;
inline constexpr const char* kMoveCursorFile = "move.cur";
// View pixels round the pointer within which a pick finds an id.
constexpr float kPickRadius = 8.0f;

// The editor's shortcuts, offered every key record first; true when a shortcut ran, and
// the record then goes no further. The shell installs them; none by default.
using ViewShortcutHandler = bool (*)(const tgl::KeyEvent& key);
void SetViewShortcutHandler(ViewShortcutHandler handler);

class Window : public tgl::Window {
public:
    // The view on the device, steered by the page's variables and drawn with its camera.
    Window(TVulkan* device, ViewPage& page, tgl::ViewCamera& camera);
    // The window thread uses the view until its loop ends: the window goes first.
    ~Window() override;

    void InitCursors() override;
    void OnMouse(const MouseEvent& event) override;
    void OnKey(tgl::KeyEvent record, int32_t post) override;
    void RequestRedraw() override;
    // The view's copy of the gesture is made under the device lock by HandleMouse, on
    // whichever thread handles the event, never unlocked on the window thread.
    void KeepGesture(const MouseEvent&) override {}

    // The handlers proper, under the device lock (taken here, re-entrant): on the window
    // thread when the lock was free, on the UI thread when the page replays an event.
    static void HandleMouse(Window& window, const MouseEvent& event);
    static void HandleKey(Window& window, const tgl::KeyEvent& record);

    // The page's replay of an event on the UI thread: true when the event is this window's
    // "event_window_mouse" or "event_window_key" and was handled; anything else (another
    // sender, another name, no data) is left alone.
    bool Replay(const std::string& name, const void* sender, const void* data);

    TVView view3D;

private:
    bool UpdateHover(const MouseEvent& event);
};

}  // namespace tegl
