// The view window's input handling, called as the window thread and the page call it: the
// wheel, camera drags, clicks and double clicks on widgets and on nothing, the context
// menu, Shift's paint mode, key records and shortcuts, and the hand-over of events to the
// UI thread while another thread holds the device lock. The window is not created: its
// handlers run on the test's thread, which plays the window thread and the UI thread.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <thread>

#include "libpart/te3d/Scene.h"
#include "t3d/Base.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/view/RecordingInterface.h"
#include "tests/view/TestWidget.h"
#include "tests/vulkan/TestDevice.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "view/ViewWindow.h"
#include "vulkan/MainDevice.h"

namespace {

using tsltest::RecordedEvent;
using tsltest::TestWidget;

// The values are written as plain integers into the event's button field. The wheel counts as a
// button of its own, and kNone marks events that come with no button, such as a bare move or a
// check of the modifiers.
enum : int32_t { kLeft = 0, kRight = 1, kMiddle = 2, kWheel = 3, kNone = 4 };
enum : int32_t { kPress = 0, kMove = 1, kDrag = 2, kClick = 4, kDoubleClick = 5 };
// The phase tells apart events that share an action: a drag passes through kStarted, kDragging and
// kFinished, while a press waiting to become a click or a drag has kPressed.
enum : int32_t { kStarted = 0, kDragging = 1, kFinished = 2, kPressed = 3, kReleased = 4 };

// Press and current position default to the same point, so a gesture covers no distance unless the
// caller passes a different end point.
tegl::MouseEvent Gesture(int32_t button, int32_t action, int32_t phase, tvect::V2f press = {100, 100},
                         tvect::V2f at = {100, 100}, int32_t modifiers = 0)
{
    tegl::MouseEvent event;
    event.button = button;
    event.action = action;
    event.phase = phase;
    event.pressPosition[0] = press.x;
    event.pressPosition[1] = press.y;
    event.currentPosition[0] = at.x;
    event.currentPosition[1] = at.y;
    event.modifiers = modifiers;
    return event;
}

// The notch count travels negated in the x of the current position: Wheel(1), one notch away from
// the user, stores -1. keptAction is the action the record carries along with the wheel button;
// the default lets the event count as a wheel step.
tegl::MouseEvent Wheel(int32_t notches, int32_t keptAction = kMove)
{
    tegl::MouseEvent event = Gesture(kWheel, keptAction, kFinished);
    event.currentPosition[0] = static_cast<float>(-notches);
    return event;
}

// Adds keys and double clicks to what the base widget counts. The flags are kept in step with the
// keys, so flagsSeen[i] belongs to keys[i].
class KeyWidget : public TestWidget {
public:
    using TestWidget::TestWidget;
    bool OnKey(const tgl::KeyEvent& key, int32_t flags) override
    {
        keys.push_back(key);
        flagsSeen.push_back(flags);
        return true;
    }
    bool OnDoubleClick() override
    {
        ++doubleClicks;
        // The result decides who deals with the double click: true ends it at the widget, false
        // makes the window treat it as one on nothing.
        return acceptDoubleClick;
    }
    std::vector<tgl::KeyEvent> keys;
    std::vector<int32_t> flagsSeen;
    int doubleClicks = 0;
    bool acceptDoubleClick = true;
};

// Drives the handlers of a window that is never created. The window works on the fixture's own
// page and camera, so a case changes them before an event and reads the result from them
// afterwards. The editor settings outlive the fixture, which is why both SetUp and TearDown put
// them back.
class ViewWindowRouting : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // A failed ASSERT in the base leaves only the base's SetUp, so the failure has to be
        // checked here before the device is used.
        if (HasFatalFailure()) return;
        // A distance of 10 keeps the expected values simple: one wheel notch is 10 / 50 = 0.2 and
        // one dolly pixel is 10 / 500 = 0.02.
        camera.transform.t = {0, 0, 10};  // looking down -z at the target
        camera.target = {0, 0, 0};
        camera.fieldOfView = std::numbers::pi_v<float> / 4;
        window = std::make_unique<tegl::Window>(vulkan, page, camera);
        // With no real window to take a size from, the view gets one by hand.
        window->view3D.Resize(64, 48);
        editor.selectionMode = 0;
        editor.paintMode = 0;
        editor.paintAction = -1;
        // Selection lives in each item's base, its first component; the deselection tells
        // nested scenes apart by their registered classes.
        tsltest::RegisterSceneClasses();
        scene = std::make_unique<te3d::Scene>();
        scene->AddComponent(new t3d::Base);
        item = new t3d::ItemX;
        item->AddComponent(new t3d::Base);
        scene->AddComponent(item);
        vulkan->SetActiveScene(scene.get());
        // Each case starts with the pointer over nothing; a case that needs the widget hovered
        // calls StartFrame again.
        StartFrame();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, so the device may be missing. The active scene
        // is cleared first because the scene itself dies only with the fixture's members, after
        // the device's TearDown.
        if (vulkan) vulkan->SetActiveScene(nullptr);
        window.reset();
        editor.paintMode = 0;
        editor.paintAction = -1;
        editor.selectionMode = 0;
        // The handler is not tied to one window, so one left installed would take keys in later
        // cases.
        tegl::SetViewShortcutHandler(nullptr);
        DeviceTest::TearDown();
    }
    // A frame's registration of the test's widgets, with the pointer over the given one.
    void StartFrame(tgl::Widget* hovered = nullptr)
    {
        tegl::WidgetRegistry& registry = window->view3D.registry;
        registry.StartFrame(&window->view3D, &page, 1, false, true);
        registry.Add(widget);
        // The hover is written straight into the registry, so the positions in the events do not
        // decide which widget is hit. An id of 0 means no widget.
        registry.hoverId = hovered ? hovered->firstId : 0;
        registry.hitExact = hovered != nullptr;
    }
    // Goes straight to the handling. The cases about a busy lock, alerts and blocked input call
    // OnMouse instead, which decides first whether an event is handled at all.
    void Handle(const tegl::MouseEvent& event) { tegl::Window::HandleMouse(*window, event); }
    tvect::V3f Eye() const { return camera.transform.t; }
    void SelectItem()
    {
        item->SetSelected(true);
        // A deselection leaves the scene itself selected. Clearing that here lets a case see
        // whether its own event caused it.
        scene->SetSelected(false);
    }

    tsltest::RecordingInterface ui;
    tegl::ViewPage page;
    // Page and camera are declared before the window that is built on them, so they also outlive
    // it.
    tgl::ViewCamera camera;
    std::unique_ptr<tegl::Window> window;
    tegl::ViewEditorSettings& editor = tegl::EditorViewSettings();
    std::unique_ptr<te3d::Scene> scene;  // the views draw the export form
    t3d::ItemX* item = nullptr;
    KeyWidget widget{1, tegl::PassFlag(tegl::kPassOverlay)};
};

struct WheelCase {
    int32_t notches;
    float eyeZ;
};

TEST_F(ViewWindowRouting, EachWheelNotchMovesTheEyeByAFiftiethOfItsDistanceAlongTheView)
{
    // The notches of one event are applied in one step and do not compound: two give 10 * (1 -
    // 2/50) = 9.6, where two single steps would give 9.604. Negative notches move the eye away.
    const WheelCase cases[] = {{1, 9.8f}, {2, 9.6f}, {-1, 10.2f}, {0, 10.0f}};
    for (const WheelCase& c : cases) {
        camera.transform.t = {0, 0, 10};
        // A leftover delta must be cleared by the wheel without reaching the camera: the x of 1
        // would otherwise show up in the eye's position.
        window->view3D.navigationDelta.t = {1, 2, 3};
        Handle(Wheel(c.notches));
        EXPECT_NEAR(Eye().z, c.eyeZ, 1e-5f) << c.notches << " notches";
        EXPECT_EQ(Eye().x, 0.0f);
        EXPECT_EQ(camera.target, (tvect::V3f{0, 0, 0}));
        EXPECT_EQ(window->view3D.navigationDelta, tvect::Transformf{});
    }
    // A turned camera moves along its own axis.
    camera.transform.m = tvect::M33<float>{};
    // The last case, with 0 notches, left the eye at distance 10, so one notch is again 0.2 long.
    // Only the length of the step is checked here, not its direction.
    camera.transform.RotateAxis(1, std::numbers::pi_v<float> / 2);
    const tvect::V3f before = Eye();
    Handle(Wheel(1));
    EXPECT_NEAR((Eye() - before).Length(), 0.2f, 1e-5f);
}

TEST_F(ViewWindowRouting, AWheelEventRightAfterAPressIsHandledAsThePress)
{
    StartFrame(&widget);
    // The button says wheel but the action still says press, and the action wins: the widget gets
    // a press and the eye stays at 10.
    Handle(Wheel(1, kPress));
    EXPECT_EQ(widget.presses, 1);
    EXPECT_EQ(Eye().z, 10.0f);
}

struct DragCase {
    const char* what;
    int32_t button;
    tvect::V2f to;
    bool allowRotation;
    float distance;  // of the eye to the target after the drag
    // An unsigned angle: the check takes the absolute x of the eye, so it does not tell a turn to
    // the left from one to the right.
    float turnDegrees;
};

TEST_F(ViewWindowRouting, ADragOnNothingMovesThePictureAndTheCameraOnlyAtItsEnd)
{
    // A dolly to the left moves away and one to the right comes nearer: from x 100 to 50 is -50 px
    // * 0.02, so 10 becomes 11; from 100 to 125 is +25 px * 0.02, so 10 becomes 9.5.
    const DragCase cases[] = {
        {"orbit", kLeft, {110, 100}, true, 10.0f, 3.0f},  // 0.3 degrees per pixel
        {"orbit not allowed", kLeft, {110, 100}, false, 10.0f, 0.0f},
        {"dolly", kRight, {50, 100}, true, 11.0f, 0.0f},       // 50 px of 10 / 500
        {"dolly back", kRight, {125, 140}, true, 9.5f, 0.0f},  // only the horizontal part counts
    };
    for (const DragCase& c : cases) {
        camera.transform = {};
        camera.transform.t = {0, 0, 10};
        camera.allowRotation = c.allowRotation ? 1 : 0;
        Handle(Gesture(c.button, kDrag, kStarted, {100, 100}, {100, 100}));
        Handle(Gesture(c.button, kDrag, kDragging, {100, 100}, c.to));
        // While the drag runs its movement is held in navigationDelta; the finishing event applies
        // it to the camera and sets the delta back to the identity.
        EXPECT_EQ(Eye(), (tvect::V3f{0, 0, 10})) << c.what << ": the camera waits for the drag's end";
        Handle(Gesture(c.button, kDrag, kFinished, {100, 100}, c.to));
        EXPECT_EQ(window->view3D.navigationDelta, tvect::Transformf{}) << c.what;
        EXPECT_NEAR((Eye() - camera.target).Length(), c.distance, 1e-4f) << c.what;
        const float turned = std::atan2(std::fabs(Eye().x), Eye().z) * 180.0f / std::numbers::pi_v<float>;
        EXPECT_NEAR(turned, c.turnDegrees, 1e-3f) << c.what;
    }
    // Panning moves the eye across the view, keeping its depth; it scales with the
    // projection's pixel size.
    camera.transform = {};
    camera.transform.t = {0, 0, 10};
    float projection[16];
    // Called for its effect on the view, whose pixel size the pan uses; the matrix it fills in is
    // not looked at.
    window->view3D.UpdateProjection(projection);
    Handle(Gesture(kMiddle, kDrag, kDragging, {100, 100}, {120, 100}));
    Handle(Gesture(kMiddle, kDrag, kFinished, {100, 100}, {120, 100}));
    EXPECT_NE(Eye().x, 0.0f);
    EXPECT_NEAR(Eye().z, 10.0f, 1e-5f);
}

TEST_F(ViewWindowRouting, PressesClicksAndDragsGoToTheHoveredWidgetAndNotToTheCamera)
{
    StartFrame(&widget);
    Handle(Gesture(kLeft, kPress, kPressed));
    // The running and the finishing event both count as drags of the widget, hence 2 below. Over
    // nothing, the same 50 pixels would have orbited the camera.
    Handle(Gesture(kLeft, kDrag, kDragging, {100, 100}, {150, 100}));
    Handle(Gesture(kLeft, kDrag, kFinished, {100, 100}, {150, 100}));
    Handle(Gesture(kLeft, kClick, kFinished));
    Handle(Gesture(kMiddle, kClick, kFinished));
    EXPECT_EQ(widget.presses, 1);
    EXPECT_EQ(widget.drags, 2);
    EXPECT_EQ(widget.clicks, 2);
    EXPECT_EQ(Eye(), (tvect::V3f{0, 0, 10}));
    // The clicks did not deselect either: that would have posted a selection change.
    EXPECT_TRUE(ui.Names().empty());
}

struct NothingCase {
    int16_t selectionMode;
    int32_t action;
    bool deselects;
};

TEST_F(ViewWindowRouting, AClickOnNothingDeselectsInTheItemModesAndADoubleClickInEveryMode)
{
    // A single click deselects in modes 0 and 1 and does nothing from 2 to 4; a double click
    // deselects in the modes tried from both groups.
    const NothingCase cases[] = {
        {0, kClick, true},  {1, kClick, true},       {2, kClick, false},      {3, kClick, false},
        {4, kClick, false}, {0, kDoubleClick, true}, {2, kDoubleClick, true}, {4, kDoubleClick, true},
    };
    for (const NothingCase& c : cases) {
        editor.selectionMode = c.selectionMode;
        SelectItem();
        // Empties the record, so that the names compared below come from this gesture alone.
        ui.Take();
        Handle(Gesture(kLeft, c.action, kFinished));
        const bool deselected = !item->IsSelected();
        EXPECT_EQ(deselected, c.deselects) << "mode " << c.selectionMode << " action " << c.action;
        EXPECT_EQ(scene->IsSelected(), c.deselects) << "the scene itself is selected";
        const std::vector<std::string> expected =
            c.deselects ? std::vector<std::string>{tegl::kSelectionChangedEventName} : std::vector<std::string>{};
        EXPECT_EQ(ui.Names(), expected) << "mode " << c.selectionMode;
    }
}

TEST_F(ViewWindowRouting, ADoubleClickAWidgetDeclinesDeselectsAsOnNothing)
{
    StartFrame(&widget);
    SelectItem();
    Handle(Gesture(kLeft, kDoubleClick, kFinished));
    EXPECT_EQ(widget.doubleClicks, 1);
    EXPECT_TRUE(item->IsSelected());
    // The first double click was accepted and left the selection alone. Now the widget still
    // receives the event, but the window goes on to deselect.
    widget.acceptDoubleClick = false;
    Handle(Gesture(kLeft, kDoubleClick, kFinished));
    EXPECT_EQ(widget.doubleClicks, 2);
    EXPECT_FALSE(item->IsSelected());
}

TEST_F(ViewWindowRouting, ARightClickAsksThePageForItsContextMenuAndKeepsTheSelection)
{
    SelectItem();
    Handle(Gesture(kRight, kClick, kFinished));
    const std::vector<RecordedEvent> events = ui.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, tegl::kContextMenuEventName);
    // The sender is the page and not the window, unlike the mouse and key records the window posts
    // to itself for replay.
    EXPECT_EQ(events[0].sender, &page);
    EXPECT_TRUE(item->IsSelected());
}

TEST_F(ViewWindowRouting, WithoutASceneAClickOnNothingChangesNothingAndPostsNothing)
{
    // Only the device loses its scene. The fixture keeps the object alive, so the item's selection
    // can still be checked.
    vulkan->SetActiveScene(nullptr);
    StartFrame();
    SelectItem();
    Handle(Gesture(kLeft, kClick, kFinished));
    Handle(Gesture(kLeft, kDoubleClick, kFinished));
    Handle(Gesture(kRight, kClick, kFinished));
    Handle(Wheel(1));
    EXPECT_TRUE(item->IsSelected());
    EXPECT_TRUE(ui.Names().empty());
    EXPECT_EQ(Eye().z, 10.0f);
    // A widget still gets its click and its press.
    StartFrame(&widget);
    Handle(Gesture(kLeft, kPress, kPressed));
    Handle(Gesture(kMiddle, kClick, kFinished));
    EXPECT_EQ(widget.presses, 1);
    EXPECT_EQ(widget.clicks, 1);
}

TEST_F(ViewWindowRouting, ShiftHeldTurnsOnThePaintModeAndTheFirstEventWithoutItEndsIt)
{
    // A decision left over from earlier: entering the paint mode must reset it to -1, which stands
    // for none made.
    editor.paintAction = 1;
    Handle(Gesture(kNone, kClick, kFinished, {0, 0}, {0, 0}, tgl::kModifierShift));
    EXPECT_EQ(editor.paintMode, 1);
    EXPECT_EQ(editor.paintAction, -1);
    // The end of a stroke whose decision was made only ends the stroke.
    editor.paintAction = 0;
    SelectItem();
    // In selection mode 0 this click on nothing would normally deselect. With a decision pending
    // it is used up by ending the stroke, so the item stays selected and no event is posted.
    Handle(Gesture(kLeft, kClick, kFinished, {0, 0}, {0, 0}, tgl::kModifierShift));
    EXPECT_EQ(editor.paintMode, 1);
    EXPECT_EQ(editor.paintAction, -1);
    EXPECT_TRUE(item->IsSelected());
    EXPECT_TRUE(ui.Names().empty());
    // Paint mode does not move the camera.
    Handle(Gesture(kLeft, kDrag, kDragging, {0, 0}, {40, 0}, tgl::kModifierShift));
    EXPECT_EQ(window->view3D.navigationDelta, tvect::Transformf{});
    editor.paintAction = 1;
    // Even a bare move without a button ends the mode, because it arrives without the Shift
    // modifier; the pending decision goes with it.
    Handle(Gesture(kNone, kMove, kFinished));
    EXPECT_EQ(editor.paintMode, 0);
    EXPECT_EQ(editor.paintAction, -1);
}

TEST_F(ViewWindowRouting, KeysGoToTheUIThreadAsSixteenByteRecordsAndAreReplayedThere)
{
    tgl::KeyEvent shift;
    shift.pressed = 1;
    shift.specialKey = 10;
    shift.shift = 1;
    // The second argument chooses the path: 1 posts the key as a record for the UI thread, 0
    // handles it within the call.
    window->OnKey(shift, 1);
    std::vector<RecordedEvent> events = ui.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, tegl::kWindowKeyEventName);
    EXPECT_EQ(events[0].sender, window.get());
    EXPECT_TRUE(events[0].ownedData);
    ASSERT_EQ(events[0].data.size(), 16u);
    EXPECT_EQ(editor.paintMode, 0);  // nothing handled on the window thread

    // Replay takes a record only if the sender is this window, the name is one of its own events
    // and there is data. Otherwise it returns false and changes nothing, so the page can offer it
    // every event it receives.
    EXPECT_FALSE(window->Replay(events[0].name, &page, events[0].data.data()));  // another sender
    EXPECT_FALSE(window->Replay("widget_self", window.get(), events[0].data.data()));
    EXPECT_FALSE(window->Replay(events[0].name, window.get(), nullptr));
    EXPECT_EQ(editor.paintMode, 0);
    EXPECT_TRUE(window->Replay(events[0].name, window.get(), events[0].data.data()));
    EXPECT_EQ(editor.paintMode, 1);

    // A default record has no Shift set, which is enough to leave the paint mode.
    tgl::KeyEvent release;
    window->OnKey(release, 0);  // handled at once when not posted
    EXPECT_EQ(editor.paintMode, 0);
    EXPECT_EQ(editor.paintAction, -1);
}

TEST_F(ViewWindowRouting, AKeyGoesToTheHoveredWidgetUnlessAShortcutTookIt)
{
    StartFrame(&widget);
    tgl::KeyEvent z;
    z.pressed = 1;
    z.character = 'Z';
    tegl::Window::HandleKey(*window, z);
    ASSERT_EQ(widget.keys.size(), 1u);
    EXPECT_EQ(widget.flagsSeen[0], 0);

    // The handler's lambda captures nothing, so its counter has to be static to be reachable from
    // it.
    static int undos = 0;
    tegl::SetViewShortcutHandler([](const tgl::KeyEvent& key) {
        // False passes the key on to the hovered widget. Z reaches the widget without Ctrl; with
        // Ctrl it stops here and the widget's count stays at 1.
        if (!key.ctrl || key.character != 'Z') return false;
        ++undos;
        return true;
    });
    z.ctrl = 1;
    tegl::Window::HandleKey(*window, z);
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(widget.keys.size(), 1u);
    // A release reaches no widget.
    z.ctrl = 0;
    // Without Ctrl the shortcut handler declines the key, so it is the window that keeps the
    // release from the widget.
    z.pressed = 0;
    tegl::Window::HandleKey(*window, z);
    EXPECT_EQ(widget.keys.size(), 1u);
}

// Holds the device lock on a thread of its own until released, as the UI thread does
// during a long scene edit.
class LockHolder {
public:
    // Returns only once the other thread has the lock, so whatever follows the construction is
    // sure to find it busy.
    explicit LockHolder(tutil::Mutex& lock)
        : thread([this, &lock] {
              lock.Lock();
              {
                  std::unique_lock<std::mutex> guard(mutex);
                  held = true;
                  changed.notify_all();
                  // Waiting gives up the inner mutex, which lets the constructor see held and the
                  // destructor set release. The device lock stays taken throughout.
                  changed.wait(guard, [this] { return release; });
              }
              // The lock is given back by the thread that took it, not by the one that destroys
              // the holder.
              lock.Unlock();
          })
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [this] { return held; });
    }
    ~LockHolder()
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            // Set under the mutex, so the change cannot fall between the other thread's check of
            // release and its going to sleep, which would lose the wake-up.
            release = true;
        }
        changed.notify_all();
        // After the join the device lock is free again, so code behind the holder's scope can take
        // it.
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, release = false;
    // Declared last because members are built in this order: the thread starts at once and uses
    // the mutex, the condition and both flags.
    std::thread thread;
};

struct BusyCase {
    const char* what;
    tegl::MouseEvent event;
    bool posted;
};

TEST_F(ViewWindowRouting, WhileTheLockIsBusyDragMovesAndWaitingPressesAreDroppedAndTheRestPosted)
{
    // Plain moves are split by phase: with kDragging they are dropped, with kFinished or kReleased
    // they are posted. In a drag only the moves between start and end are lost, and the end
    // carries the final position itself.
    const BusyCase cases[] = {
        {"a press whose timer runs", Gesture(kLeft, kPress, kPressed), false},
        {"a move of a drag", Gesture(kLeft, kDrag, kDragging, {100, 100}, {130, 100}), false},
        {"a move before the first press", Gesture(kNone, kMove, kDragging), false},
        {"a drag's start", Gesture(kLeft, kDrag, kStarted, {100, 100}, {115, 100}), true},
        {"a drag's end", Gesture(kLeft, kDrag, kFinished, {100, 100}, {130, 100}), true},
        {"a click", Gesture(kLeft, kClick, kFinished), true},
        {"a double click", Gesture(kLeft, kDoubleClick, kFinished), true},
        {"a wheel step", Wheel(1), true},
        {"a move after a finished gesture", Gesture(kNone, kMove, kFinished), true},
        {"a move after a release", Gesture(kLeft, kMove, kReleased), true},
    };
    std::vector<RecordedEvent> posted;
    {
        LockHolder busy(vulkan->deviceLock);
        for (const BusyCase& c : cases) {
            SelectItem();
            window->OnMouse(c.event);
            // Taking the events empties the record, so each case sees only what its own event
            // posted.
            std::vector<RecordedEvent> events = ui.Take();
            EXPECT_EQ(events.size(), c.posted ? 1u : 0u) << c.what;
            EXPECT_TRUE(item->IsSelected()) << c.what << ": nothing is handled on the window thread";
            if (events.empty()) continue;
            EXPECT_EQ(events[0].name, tegl::kWindowMouseEventName);
            EXPECT_EQ(events[0].sender, window.get());
            EXPECT_TRUE(events[0].ownedData);
            ASSERT_EQ(events[0].data.size(), 80u);
            tegl::MouseEvent copy;
            // The data is a plain byte buffer, so the record is copied out of it instead of being
            // read in place.
            std::memcpy(static_cast<void*>(&copy), events[0].data.data(), sizeof copy);
            EXPECT_EQ(copy.action, c.event.action) << c.what;
            EXPECT_EQ(copy.phase, c.event.phase) << c.what;
            // For the wheel step this x is the notch count, so the check also shows that the
            // notches survive the hand-over.
            EXPECT_EQ(copy.currentPosition[0], c.event.currentPosition[0]) << c.what;
            posted.push_back(std::move(events[0]));
        }
    }
    // Replayed on the UI thread: the drag's start and end orbit the camera by the 15 pixels
    // between them, the click on nothing deselects and the wheel zooms.
    SelectItem();
    // Replayed in the order posted, once the holder has let go of the lock. The drag counts from
    // its start at x 115 to its end at 130, 15 px * 0.3 = 4.5 degrees, not from the press at 100.
    // Orbiting keeps the distance of 10, and the one wheel notch then makes it 9.8.
    for (const RecordedEvent& event : posted) EXPECT_TRUE(window->Replay(event.name, event.sender, event.data.data()));
    EXPECT_FALSE(item->IsSelected());
    EXPECT_NEAR((Eye() - camera.target).Length(), 9.8f, 1e-5f);
    EXPECT_NEAR(std::atan2(std::fabs(Eye().x), Eye().z) * 180.0f / std::numbers::pi_v<float>, 4.5f, 1e-3f);
}

TEST_F(ViewWindowRouting, AnAlertOnTopSwallowsTheMouseAndABlockedInputAsksThePageForItsDialog)
{
    SelectItem();
    // With an alert on top OnMouse drops the event altogether: it is neither handled nor posted
    // for later, so the click does not deselect and the wheel does not zoom.
    ui.alertOnTop = true;
    window->OnMouse(Gesture(kLeft, kClick, kFinished));
    window->OnMouse(Wheel(1));
    EXPECT_TRUE(item->IsSelected());
    EXPECT_EQ(Eye().z, 10.0f);
    EXPECT_TRUE(ui.Names().empty());

    ui.alertOnTop = false;
    ui.inputBlocked = true;
    window->OnMouse(Gesture(kNone, kMove, kFinished));
    EXPECT_TRUE(ui.Names().empty());  // a move does not bring the dialog up
    window->OnMouse(Gesture(kLeft, kClick, kFinished));
    const std::vector<RecordedEvent> events = ui.Take();
    // Blocked input does not stop the click. The request for the dialog is posted first, then the
    // click is handled and deselects, so the order of the two events matters here.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, tegl::kActivateDialogEventName);
    EXPECT_EQ(events[0].sender, &page);
    EXPECT_EQ(events[1].name, tegl::kSelectionChangedEventName);  // then handled as ever
    EXPECT_FALSE(item->IsSelected());
}

}  // namespace
