// The view window on a real X display (a private Xvfb) with the device: button, motion,
// wheel and key events sent as X events reach the window's thread, become gestures there
// (the 300 and 140 ms gesture timers run on that thread's loop, on the platform layer's
// manual clock, so the test steps time instead of waiting) and are handled by the view's
// routing, or handed to the UI thread while the device lock is busy.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/Thread.h"
#include "libpart/te3d/Scene.h"
#include "platform/win/WinCursor.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinThreads.h"
#include "platform/win/WinWindow.h"
#include "platform/win/WinWindowMessages.h"
#include "t3d/Base.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/view/RecordingInterface.h"
#include "tests/vulkan/TestDevice.h"
#include "view/DiagnosticWidgets.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "view/ViewWindow.h"
#include "vulkan/MainDevice.h"

namespace {

using tsltest::RecordedEvent;

constexpr int kWindowLeft = 100, kWindowTop = 100;  // where the window thread places a top-level view

class ViewWindowInput : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        // The display comes before the device, whose instance then has the Xlib surface.
        TSL_REQUIRE_XVFB_DISPLAY();
        if (!win::WindowsOnDisplay()) GTEST_SKIP() << "an earlier case of this process made its windows off-screen";
        DeviceTest::SetUp();
        if (HasFatalFailure()) return;
        tsltest::RegisterSceneClasses();
        scene = std::make_unique<te3d::Scene>();
        scene->AddComponent(new t3d::Base);
        item = new t3d::ItemX;
        item->AddComponent(new t3d::Base);
        scene->AddComponent(item);
        vulkan->SetActiveScene(scene.get());
        camera.transform.t = {0, 0, 10};
        camera.fieldOfView = std::numbers::pi_v<float> / 4;
        win::SetManualClock(true);
        window = std::make_unique<tegl::Window>(vulkan, page, camera);
        ASSERT_TRUE(window->Create(nullptr, 1, 1));
        sender = XOpenDisplay(nullptr);
        ASSERT_NE(sender, nullptr);
        target = win::XWindowOf(window->handle);
        ASSERT_NE(target, 0u);
        WaitForTheWindowsLoop();
    }
    void TearDown() override
    {
        if (sender) XCloseDisplay(sender);
        window.reset();
        win::SetManualClock(false);
        if (vulkan) vulkan->SetActiveScene(nullptr);
        editor.paintMode = 0;
        editor.paintAction = -1;
        DeviceTest::TearDown();
    }

    void Button(int type, unsigned int button, int x, int y)
    {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.window = target;
        event.xbutton.button = button;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = kWindowLeft + x;
        event.xbutton.y_root = kWindowTop + y;
        ASSERT_NE(XSendEvent(sender, target, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event),
                  0);
        XFlush(sender);
    }
    void Motion(int x, int y, unsigned int state)
    {
        XEvent event{};
        event.xmotion.type = MotionNotify;
        event.xmotion.window = target;
        event.xmotion.x = x;
        event.xmotion.y = y;
        event.xmotion.x_root = kWindowLeft + x;
        event.xmotion.y_root = kWindowTop + y;
        event.xmotion.state = state;
        ASSERT_NE(XSendEvent(sender, target, False, PointerMotionMask, &event), 0);
        XFlush(sender);
    }
    void Key(int type, KeySym symbol, unsigned int state)
    {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.window = target;
        event.xkey.keycode = XKeysymToKeycode(sender, symbol);
        event.xkey.state = state;
        ASSERT_NE(XSendEvent(sender, target, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event), 0);
        XFlush(sender);
    }
    // Everything sent before has been handled by the window's thread: a key release sent
    // behind it comes back to the UI as its key event. The cursor position a button message
    // is handled with is the stand-in's current one, so a press is fenced before the moves
    // that follow it.
    void Fence()
    {
        Key(KeyRelease, XK_space, 0);
        ASSERT_TRUE(ui.WaitFor(tegl::kWindowKeyEventName));
        ui.Drop(tegl::kWindowKeyEventName);
    }
    // Create returns once the window exists; its thread then shows it, which sizes the
    // swap chain under the device lock, and only then runs its loop. A case that takes the
    // lock before would keep that thread from ever reading the X events it sends. A key
    // sent before the server has carried out the window's choice of events is lost, so "A"
    // is sent until one comes back; then "B" closes the row, and once it is back no answer
    // to an earlier "A" is still on its way.
    void WaitForTheWindowsLoop()
    {
        bool answered = false;
        for (int attempt = 0; attempt < 50 && !answered; ++attempt) {
            Key(KeyRelease, XK_a, 0);
            answered = ui.WaitFor(tegl::kWindowKeyEventName, std::chrono::milliseconds(200));
        }
        ASSERT_TRUE(answered) << "the window's thread never ran its loop";
        Key(KeyRelease, XK_b, 0);
        for (int wait = 0; wait < 5000; ++wait) {
            for (const RecordedEvent& event : ui.TakeNamed(tegl::kWindowKeyEventName)) {
                tgl::KeyEvent record;
                std::memcpy(&record, event.data.data(), sizeof record);
                if (record.character == 'B') return;
            }
            tutil::Sleep(2);
        }
        FAIL() << "the closing key never came back";
    }
    // The camera and the gesture record are read under the device lock.
    tvect::V3f Eye()
    {
        tutil::ScopedLock lock(vulkan->deviceLock);
        return camera.transform.t;
    }
    tegl::MouseEvent Gesture()
    {
        tutil::ScopedLock lock(vulkan->deviceLock);
        return window->view3D.mouse;
    }
    // Reading the eye takes the device lock, so input the window thread meets meanwhile is
    // handed to this thread, the UI thread here: it is replayed as the page replays it.
    bool WaitForEye(const std::function<bool(tvect::V3f)>& done)
    {
        for (int i = 0; i < 5000; ++i) {
            for (const RecordedEvent& event : ui.TakeNamed(tegl::kWindowMouseEventName))
                window->Replay(event.name, event.sender, event.data.data());
            if (done(Eye())) return true;
            tutil::Sleep(2);
        }
        return false;
    }
    void SelectItem()
    {
        tutil::ScopedLock lock(vulkan->deviceLock);
        item->SetSelected(true);
    }
    bool ItemSelected()
    {
        tutil::ScopedLock lock(vulkan->deviceLock);
        return item->IsSelected();
    }

    tsltest::RecordingInterface ui;
    tegl::ViewPage page;
    tgl::ViewCamera camera;
    tegl::ViewEditorSettings& editor = tegl::EditorViewSettings();
    std::unique_ptr<te3d::Scene> scene;
    t3d::ItemX* item = nullptr;
    std::unique_ptr<tegl::Window> window;
    Display* sender = nullptr;
    unsigned long target = 0;
};

TEST_F(ViewWindowInput, TheWheelZoomsByNotchesAndADeltaBelowOneNotchDoesNothing)
{
    Button(ButtonPress, Button4, 200, 200);  // away from the user: 2 % of the distance nearer
    ASSERT_TRUE(WaitForEye([](tvect::V3f eye) { return std::fabs(eye.z - 9.8f) < 1e-4f; }));
    Button(ButtonPress, Button5, 200, 200);  // towards the user: 2 % of the new distance back
    ASSERT_TRUE(WaitForEye([](tvect::V3f eye) { return std::fabs(eye.z - 9.996f) < 1e-4f; }));
    // Half a notch and nearly one do nothing; then two notches at once.
    ASSERT_TRUE(win::PostMessageW(window->handle, win::WM_MOUSEWHEEL, win::MAKEWPARAM(0, 60), 0));
    ASSERT_TRUE(win::PostMessageW(window->handle, win::WM_MOUSEWHEEL, win::MAKEWPARAM(0, 119), 0));
    ASSERT_TRUE(win::PostMessageW(window->handle, win::WM_MOUSEWHEEL, win::MAKEWPARAM(0, 2 * win::WHEEL_DELTA), 0));
    ASSERT_TRUE(WaitForEye([](tvect::V3f eye) { return std::fabs(eye.z - 9.996f) > 1e-3f; }));
    Fence();
    EXPECT_NEAR(Eye().z, 9.996f * (1.0f - 2.0f / 50.0f), 1e-4f);
}

TEST_F(ViewWindowInput, AClickIsReportedOneHundredFortyMillisecondsAfterTheReleaseAndDeselects)
{
    SelectItem();
    Button(ButtonPress, Button1, 300, 300);
    Button(ButtonRelease, Button1, 300, 300);
    Fence();
    win::AdvanceManualClock(139);
    Fence();
    EXPECT_TRUE(ItemSelected()) << "the click waits for a second press";
    win::AdvanceManualClock(1);
    ASSERT_TRUE(ui.WaitFor(tegl::kSelectionChangedEventName));
    EXPECT_FALSE(ItemSelected());
    EXPECT_EQ(Gesture().action, 4);
}

TEST_F(ViewWindowInput, MovingMoreThanTwoPixelsAfterTheReleaseReportsTheClickAtOnce)
{
    SelectItem();
    Button(ButtonPress, Button1, 300, 300);
    Button(ButtonRelease, Button1, 300, 300);
    Fence();
    Motion(302, 300, 0);  // 2 pixels: the click still waits
    Fence();
    EXPECT_TRUE(ItemSelected());
    Motion(303, 300, 0);
    ASSERT_TRUE(ui.WaitFor(tegl::kSelectionChangedEventName));
    EXPECT_FALSE(ItemSelected());
}

TEST_F(ViewWindowInput, AHeldPressBecomesADragAfterThreeHundredMilliseconds)
{
    Button(ButtonPress, Button3, 250, 250);
    Fence();
    win::AdvanceManualClock(299);
    Fence();
    EXPECT_EQ(Gesture().action, 0);
    EXPECT_EQ(Gesture().phase, 3);
    win::AdvanceManualClock(1);
    for (int i = 0; i < 5000 && Gesture().action != 2; ++i) tutil::Sleep(2);
    EXPECT_EQ(Gesture().action, 2);
    EXPECT_EQ(Gesture().phase, 0);
    Button(ButtonRelease, Button3, 250, 250);
    Fence();
    EXPECT_EQ(Gesture().phase, 2);
    EXPECT_NEAR(Eye().z, 10.0f, 1e-5f);  // a dolly of no pixels
}

TEST_F(ViewWindowInput, MovingMoreThanTenPixelsWhilePressedOrbitsTheCameraOnceTheDragEnds)
{
    Button(ButtonPress, Button1, 200, 200);
    Fence();
    Motion(210, 200, Button1Mask);  // 10 pixels: still a press
    Fence();
    EXPECT_EQ(Gesture().action, 0);
    Motion(220, 200, Button1Mask);  // beyond 10: the drag starts
    Motion(240, 200, Button1Mask);
    Fence();
    EXPECT_EQ(Gesture().action, 2);
    EXPECT_EQ(Eye(), (tvect::V3f{0, 0, 10})) << "the camera changes only at the drag's end";
    Button(ButtonRelease, Button1, 240, 200);
    ASSERT_TRUE(WaitForEye([](tvect::V3f eye) { return eye.x != 0.0f; }));
    const tvect::V3f eye = Eye();
    EXPECT_NEAR(std::atan2(std::fabs(eye.x), eye.z) * 180.0f / std::numbers::pi_v<float>, 12.0f, 1e-3f);
    EXPECT_NEAR(eye.Length(), 10.0f, 1e-4f);
}

TEST_F(ViewWindowInput, KeysArePostedAsSixteenByteRecordsAndTheReplayedShiftStartsAndEndsThePaintMode)
{
    for (int type : {KeyPress, KeyRelease}) {
        Key(type, XK_Shift_L, 0);
        ASSERT_TRUE(ui.WaitFor(tegl::kWindowKeyEventName));
        const std::vector<RecordedEvent> events = ui.Take();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].sender, window.get());
        ASSERT_EQ(events[0].data.size(), sizeof(tgl::KeyEvent));
        tgl::KeyEvent record;
        std::memcpy(&record, events[0].data.data(), sizeof record);
        const bool press = type == KeyPress;
        EXPECT_EQ(record.pressed, press ? 1 : 0);
        EXPECT_EQ(record.specialKey, 10);
        EXPECT_EQ(record.shift, press ? 1 : 0);
        EXPECT_EQ(editor.paintMode, press ? 0 : 1) << "not handled on the window thread";
        EXPECT_TRUE(window->Replay(events[0].name, events[0].sender, events[0].data.data()));
        EXPECT_EQ(editor.paintMode, press ? 1 : 0);
    }
}

TEST_F(ViewWindowInput, WhileTheUIThreadHoldsTheLockAClickAndADragsEndsArePostedAndReplayed)
{
    SelectItem();
    {
        tutil::ScopedLock busy(vulkan->deviceLock);
        // A paint that finds the device busy must not keep the window's loop from the
        // input and the gesture timers.
        window->Redraw(0);
        Button(ButtonPress, Button1, 300, 300);  // dropped: its timer runs
        Button(ButtonRelease, Button1, 300, 300);
        Fence();
        win::AdvanceManualClock(140);
        ASSERT_TRUE(ui.WaitFor(tegl::kWindowMouseEventName));
        Button(ButtonPress, Button1, 100, 100);
        Fence();
        Motion(120, 100, Button1Mask);  // the drag's start: posted
        Motion(130, 100, Button1Mask);  // a move of the drag: dropped
        Button(ButtonRelease, Button1, 130, 100);
        Fence();
        EXPECT_TRUE(item->IsSelected());
        EXPECT_EQ(camera.transform.t, (tvect::V3f{0, 0, 10}));
    }
    std::vector<RecordedEvent> events = ui.Take();
    std::vector<int32_t> actions, phases;
    for (const RecordedEvent& event : events) {
        ASSERT_EQ(event.name, tegl::kWindowMouseEventName);
        ASSERT_EQ(event.data.size(), 80u);
        tegl::MouseEvent record;
        std::memcpy(static_cast<void*>(&record), event.data.data(), sizeof record);
        actions.push_back(record.action);
        phases.push_back(record.phase);
    }
    EXPECT_EQ(actions, (std::vector<int32_t>{4, 2, 2}));
    EXPECT_EQ(phases, (std::vector<int32_t>{2, 0, 2}));
    for (const RecordedEvent& event : events) EXPECT_TRUE(window->Replay(event.name, event.sender, event.data.data()));
    EXPECT_FALSE(ItemSelected());
    // The drag's moves were lost: its replayed end applies the change up to its start,
    // where the pointer was still at the press.
    EXPECT_EQ(Eye(), (tvect::V3f{0, 0, 10}));
}

TEST_F(ViewWindowInput, TheMoveCursorIsLoadedFromTheAssetsFolderIntoItsSlot)
{
    EXPECT_NE(window->cursors[tegl::kMoveCursorSlot], nullptr);
    EXPECT_TRUE(window->SelectCursor(tegl::kMoveCursorSlot, 1));
    EXPECT_EQ(win::GetCursor(), window->cursors[tegl::kMoveCursorSlot]);
}

// The debug panel says whether the page's view window has the keyboard focus.
TEST_F(ViewWindowInput, TheDebugPanelSaysYesWhileTheViewWindowHasTheFocus)
{
    constexpr size_t kFocusValue = 8;
    page.window = window.get();
    win::SetFocus(window->handle);
    EXPECT_EQ(tegl::Widget_DebugInfo::Values(window->view3D).at(kFocusValue), "YES");
    win::SetFocus(nullptr);
    EXPECT_EQ(tegl::Widget_DebugInfo::Values(window->view3D).at(kFocusValue), "NO");
    page.window = nullptr;
}

}  // namespace
