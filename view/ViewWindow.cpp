// The view window's input: the window thread's hand-over to the UI thread while the device
// is busy, and the mouse and key handlers that zoom, navigate, select and route gestures
// to the widget under the pointer.
#include "view/ViewWindow.h"

#include <cstring>

#include "foundation/ErrorLog.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"
#include "foundation/Thread.h"
#include "foundation/UserInterface.h"
#include "platform/gs/MemoryHandles.h"
#include "t3d/Scene.h"
#include "view/HoverUpdate.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

enum Action : int32_t { kPress = 0, kMove = 1, kDrag = 2, kClick = 4, kDoubleClick = 5 };
enum Button : int32_t { kLeft = 0, kRight = 1, kMiddle = 2, kWheel = 3, kNoButton = 4 };
enum Phase : int32_t { kDragging = 1, kFinished = 2, kPressed = 3 };

constexpr uint32_t kThreadEndWaitMs = 10000;
constexpr uint32_t kThreadPollMs = 5;
constexpr float kZoomPerNotch = 1.0f / 50.0f;  // of the eye's distance to the target

ViewShortcutHandler shortcutHandler = nullptr;  // set by the shell before any view exists
// The widget the paint mode's hover refresh last entered; shared by all views, guarded by
// the device lock.
WidgetHandle paintHovered = 0;

// The event owns a host memory block with a copy of the record; the bus frees it.
template <typename Record>
void PostCopy(const char* name, void* sender, const Record& record)
{
    GSPtr data = BMAllocatePtr(static_cast<int32_t>(sizeof record), ALLOCATE_CLEAR, 0);
    if (!data) {
        tutil::LogError("tegl::Window", (std::string("no memory for the record of ") + name).c_str());
        return;
    }
    std::memcpy(data, &record, sizeof record);
    tutil::PostEvent(name, sender, data, true, 0);
}

void SetPaintMode(ViewEditorSettings& editor, int32_t mode)
{
    editor.paintMode = mode;
    editor.paintAction = -1;
}

// The selection cleared and the scene itself marked selected, as a click on nothing does.
void SelectTheScene(t3d::Scene& scene)
{
    scene.DeselectAll();
    scene.SetSelected(true);
    tutil::PostEvent(kSelectionChangedEventName);
}

// Turning the wheel away from the user by one notch brings the eye 2 % of its distance
// nearer, along the camera's own axis; the target and the orientation stay.
void Zoom(TVView& view, const MouseEvent& event)
{
    tgl::ViewCamera& camera = *view.camera;
    const float distance = (camera.transform.t - camera.target).Length();
    const float notches = -event.currentPosition[0];
    camera.transform.t = camera.transform.Apply({0.0f, 0.0f, -notches * distance * kZoomPerNotch});
    view.navigationDelta = {};
}

// A drag no widget took moves the camera: the picture follows the drag through the view's
// navigation delta, and the camera itself changes once, at the drag's end. True when the
// picture changed.
bool Navigate(TVView& view, const MouseEvent& event)
{
    if (!view.camera) return false;
    if (event.phase == kFinished) {
        view.camera->transform = tvect::Transformf::Combine(view.camera->transform, view.navigationDelta);
        view.navigationDelta = {};
        return false;
    }
    view.NavigationDelta(view.navigationDelta, event.pressPosition, event.currentPosition, event.button);
    return true;
}

// Shift's paint mode follows the event's modifiers. True when the event ends here: the
// end of a paint stroke whose decision was made.
bool FollowShift(Window& window, const MouseEvent& event)
{
    ViewEditorSettings& editor = EditorViewSettings();
    const bool shift = (event.modifiers & tgl::kModifierShift) != 0;
    if (!shift) {
        if (editor.paintMode == 1) SetPaintMode(editor, 0);
        return false;
    }
    if (editor.paintMode != 1) {
        SetPaintMode(editor, 1);
        return false;
    }
    if (event.phase != kFinished || editor.paintAction == -1) return false;
    editor.paintAction = -1;
    window.Redraw(0);
    return true;
}

// The paint mode's hover refresh: every event picks, and the widget entered hears of it.
bool PaintHover(TVView& view, const MouseEvent& event)
{
    WidgetRegistry& registry = view.registry;
    const bool always = view.page && view.page->debug_alwaysRedraw == 1;
    const uint32_t previousId = always ? kNoReading : registry.hoverId;
    const bool previousExact = always ? false : registry.hitExact;
    registry.PickAt(event.currentPosition, kPickRadius);
    bool redraw = false;
    if (registry.hoverId != previousId || registry.hitExact != previousExact ||
        EditorViewSettings().selectionMode >= 2) {
        tgl::Widget* widget = registry.GetHoveredWidget();
        const WidgetHandle handle = widget ? widget->Handle() : 0;
        if (handle != paintHovered) {
            paintHovered = handle;
            view.WidgetSet().toolTip.Hide();
            if (widget) widget->OnHover(true);
        }
        redraw = true;
    }
    if (event.action == kDrag && registry.DispatchDrag()) redraw = true;
    return redraw;
}

}  // namespace

void SetViewShortcutHandler(ViewShortcutHandler handler) { shortcutHandler = handler; }

Window::Window(TVulkan* device, ViewPage& page, tgl::ViewCamera& camera) : view3D(device)
{
    // No gesture yet: the pointer moving, so that a first wheel step is no press.
    gesture.button = kNoButton;
    gesture.action = kMove;
    gesture.phase = kDragging;
    view = &view3D;
    view3D.window = this;
    view3D.page = &page;
    view3D.SetCamera(&camera);
}

Window::~Window()
{
    Destroy();
    for (uint32_t waited = 0; threadRunning.load() && waited < kThreadEndWaitMs; waited += kThreadPollMs)
        tutil::Sleep(kThreadPollMs);
    if (threadRunning.load()) tutil::LogError("tegl::Window", "the window thread did not end within 10 seconds");
}

void Window::InitCursors()
{
    std::string installation;
    tutil::GetAssetsFolder(installation);
    const std::string path =
        tutil::JoinPath(tutil::JoinPath(tutil::JoinPath(installation, "assets"), "icon"), kMoveCursorFile);
    LoadCursorFile(kMoveCursorSlot, path.c_str());
}

void Window::RequestRedraw() { Redraw(0); }

void Window::OnMouse(const MouseEvent& event)
{
    if (!view3D.device) return;
    tutil::UserInterface& ui = tutil::InstalledUserInterface();
    if (ui.IsAlertOnTop()) return;
    // The host's dialog manager belongs to the UI thread: the page brings its dialog up there.
    if (ui.InputBlocked() && event.button != kNoButton && event.action != kMove)
        tutil::PostEvent(kActivateDialogEventName, view3D.page, nullptr, false, 0);
    tutil::Mutex& lock = view3D.device->deviceLock;
    if (lock.TryLock()) {
        HandleMouse(*this, event);
        lock.Unlock();
        return;
    }
    // The moves of a drag (and before the first press) and presses whose timer still runs
    // would only be stale by the time the UI thread gets them.
    if (event.phase == kDragging || event.phase == kPressed) return;
    PostCopy(kWindowMouseEventName, this, event);
}

void Window::OnKey(tgl::KeyEvent record, int32_t post)
{
    if (post) {
        PostCopy(kWindowKeyEventName, this, record);
        return;
    }
    HandleKey(*this, record);
}

bool Window::UpdateHover(const MouseEvent& event)
{
    HoverSettings settings;
    settings.pickRadius = kPickRadius;
    settings.alwaysRedraw = view3D.page && view3D.page->debug_alwaysRedraw == 1;
    settings.selectionMode = EditorViewSettings().selectionMode;
    return tegl::UpdateHover(view3D.registry, event, settings, [this] { view3D.WidgetSet().toolTip.Hide(); });
}

void Window::HandleMouse(Window& window, const MouseEvent& event)
{
    TVView& view = window.view3D;
    if (!view.device) return;
    tutil::ScopedLock lock(view.device->deviceLock);
    // The widgets' event slots read the event from the view.
    view.mouse = event;
    WidgetRegistry& registry = view.registry;
    bool redraw = registry.animationRequests != 0;
    if (FollowShift(window, event)) return;

    t3d::Scene* scene = view.Device().activeScene.activeScene;
    if (!scene) {
        if (event.action == kPress) {
            redraw = registry.DispatchMouseDown() || redraw;
        } else if (event.action == kMove) {
            redraw = window.UpdateHover(event) || redraw;
        } else if (event.action == kClick && (event.button == kLeft || event.button == kMiddle)) {
            registry.DispatchClick();
        }
    } else {
        const ViewEditorSettings& editor = EditorViewSettings();
        if (event.action == kPress) {
            redraw = registry.DispatchMouseDown() || redraw;
        } else if (event.button == kWheel) {
            if (view.camera) Zoom(view, event);
            redraw = true;
        } else if (event.action == kClick && event.button == kRight) {
            tutil::PostEvent(kContextMenuEventName, view.page, nullptr, false, 0);
        } else if (event.action == kClick && (event.button == kLeft || event.button == kMiddle)) {
            if (!registry.DispatchClick() && editor.selectionMode < 2) SelectTheScene(*scene);
        } else if (event.action == kDoubleClick && event.button == kLeft) {
            tgl::Widget* widget = registry.FindHovered();
            if (!widget || !widget->OnDoubleClick()) SelectTheScene(*scene);
        }

        if (editor.paintMode == 1) {
            redraw = PaintHover(view, event) || redraw;
        } else if (event.action == kMove) {
            redraw = window.UpdateHover(event) || redraw;
        } else if (event.action == kDrag) {
            if (registry.DispatchDrag())
                redraw = true;
            else
                redraw = Navigate(view, event) || redraw;
        }
    }
    window.SelectCursor(static_cast<int32_t>(registry.cursorKind), 0);
    if (redraw || view.redraw) window.Redraw(0);
}

void Window::HandleKey(Window& window, const tgl::KeyEvent& record)
{
    TVView& view = window.view3D;
    if (!view.device) return;
    tutil::ScopedLock lock(view.device->deviceLock);
    if (shortcutHandler && shortcutHandler(record)) return;
    ViewEditorSettings& editor = EditorViewSettings();
    if (!record.pressed) {
        if (!record.shift && editor.paintMode == 1) {
            SetPaintMode(editor, 0);
            window.Redraw(0);
        }
        return;
    }
    if (record.shift && editor.paintMode != 1) {
        SetPaintMode(editor, 1);
        window.Redraw(0);
        return;
    }
    tgl::Widget* widget = view.registry.FindHovered();
    if (widget && widget->OnKey(record, 0)) window.Redraw(0);
}

bool Window::Replay(const std::string& name, const void* sender, const void* data)
{
    if (sender != this || !data) return false;
    if (name == kWindowMouseEventName) {
        MouseEvent event;
        std::memcpy(static_cast<void*>(&event), data, sizeof event);
        // The copy's timer belongs to the window thread's record: the replay never runs it.
        event.timer.id = 0;
        HandleMouse(*this, event);
        return true;
    }
    if (name == kWindowKeyEventName) {
        tgl::KeyEvent record;
        std::memcpy(&record, data, sizeof record);
        HandleKey(*this, record);
        return true;
    }
    return false;
}

}  // namespace tegl
