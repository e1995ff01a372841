// Tests of the view window off the display: creation through its own thread and its
// failures, the class registration, cursors, key and mouse input turned into key events
// and gestures, and closing. The views here have no device, so no swapchain is made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/WinCursor.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinSound.h"
#include "platform/win/WinWindow.h"
#include "tests/common/TempFolder.h"
#include "tests/vulkan/ViewWindowFixture.h"

namespace {

using tsltest::NotingWindow;

// Drives a window from the test thread while the window's own thread handles its messages. Tests
// inject keys and mouse messages, then call Fence, which posts one more key message and waits
// until it is noted; everything sent earlier has been handled by then. The window's thread writes
// the notes, so they are read under the notes' lock or through WaitFor, which takes it. All
// windows share one registered class, which can be unregistered only after the last of them is
// gone.
class ViewWindowWithoutDevice : public ::testing::Test {
protected:
    // Has to happen before a window is created; the window member already exists by now but has no
    // handle yet.
    void SetUp() override { unsetenv("DISPLAY"); }
    // Lifts the modifier keys a test may have left down, so that the next one doesn't start with
    // Shift pressed. Without a handle there is no window to send to, and a fence would fail.
    void TearDown() override
    {
        if (!window.handle) return;
        for (win::UINT key : {win::VK_SHIFT, win::VK_CONTROL, win::VK_MENU})
            win::InjectKey(window.handle, win::WM_KEYUP, key);
        window.Fence();
    }
    void Create()
    {
        // Create returns after the window's thread has made the window, so tests can use the
        // handle straight away.
        ASSERT_TRUE(window.Create(nullptr, 1, 1));
        ASSERT_NE(window.handle, nullptr);
        ASSERT_TRUE(window.created);
    }
    NotingWindow window{nullptr};
};

TEST_F(ViewWindowWithoutDevice, SecondCreateStartsNoThreadAndSecondWindowSharesTheClass)
{
    Create();
    const win::HWND first = window.handle;
    // Answers true because the window already exists; the unchanged handle shows that no second
    // one was made.
    EXPECT_TRUE(window.Create(nullptr, 1, 1));
    EXPECT_EQ(window.handle, first);
    EXPECT_EQ(window.cursors[0], win::LoadCursorW(nullptr, win::IDC_ARROW));
    EXPECT_EQ(window.cursors[10], win::LoadCursorW(nullptr, win::IDC_SIZENS));
    // Slot 10 holds a system cursor and slot 11 starts out empty; cursor files go in from there.
    EXPECT_EQ(window.cursors[11], nullptr);

    // A second registration of the class would fail and make Create answer false.
    NotingWindow other(nullptr);
    ASSERT_TRUE(other.Create(nullptr, 1, 1));
    EXPECT_NE(other.handle, first);
    // With 0 the call doesn't wait, and it fails because both windows still use the class.
    EXPECT_FALSE(tgl::Window::UnregisterWindowClass(0));

    EXPECT_TRUE(other.Destroy());
    // Destroy answers true only when there was a window to destroy.
    EXPECT_FALSE(other.Destroy());
    EXPECT_EQ(other.handle, nullptr);
    EXPECT_TRUE(window.Destroy());
    // The windows go on their own threads; waiting unregistration sees them gone.
    EXPECT_TRUE(tgl::Window::UnregisterWindowClass(1));
    EXPECT_TRUE(tgl::Window::UnregisterWindowClass(0));  // nothing left to unregister
    NotingWindow again(nullptr);
    EXPECT_TRUE(again.Create(nullptr, 1, 1));  // registered anew
}

TEST_F(ViewWindowWithoutDevice, FailedCreationBeepsAndTheWaitingCallerGetsFalse)
{
    // A handle that is already destroyed makes a parent with which creating the child is bound to
    // fail.
    win::HWND gone = win::CreateHiddenWindow(10, 10);
    ASSERT_TRUE(win::DestroyWindow(gone));
    // The list of beeps keeps growing over the whole run, so only the difference counts.
    const size_t beepsBefore = win::BeepCalls().size();
    NotingWindow child(nullptr);
    EXPECT_FALSE(child.Create(gone, 0, 1));
    EXPECT_TRUE(child.creationFailed);
    EXPECT_FALSE(child.created);
    EXPECT_EQ(child.handle, nullptr);
    const std::vector<win::BeepCall> beeps = win::BeepCalls();
    ASSERT_EQ(beeps.size(), beepsBefore + 1);
    EXPECT_EQ(beeps.back().frequency, 720u);
    EXPECT_EQ(beeps.back().milliseconds, 300u);
    EXPECT_FALSE(child.Destroy());
}

TEST_F(ViewWindowWithoutDevice, ChildFillsItsParentsClientArea)
{
    win::WNDCLASSW plain{};
    plain.lpfnWndProc = win::DefWindowProcW;
    plain.lpszClassName = L"tsl_test_view_control";
    // The result isn't checked: when the class is already registered, the call below simply uses
    // it.
    win::RegisterClassW(&plain);
    win::HWND control = win::CreateWindowExW(0, L"tsl_test_view_control", L"", win::WS_OVERLAPPEDWINDOW, 0, 0, 320, 200,
                                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    NotingWindow child(nullptr);
    ASSERT_TRUE(child.Create(control, 0, 1));
    EXPECT_FALSE(child.topLevel);
    win::RECT client{};
    ASSERT_TRUE(win::GetClientRect(child.handle, &client));
    // The child takes the control's whole client area, which here equals the 320 by 200 asked for.
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    child.SetSize(100, 50);
    ASSERT_TRUE(win::GetClientRect(child.handle, &client));
    EXPECT_EQ(client.right, 100);
    // The child goes first, because destroying a parent window destroys its children with it.
    child.Destroy();
    win::DestroyWindow(control);
}

TEST_F(ViewWindowWithoutDevice, CursorFilesFillOnlyTheirSlotsAndSelectingTheSameCursorDoesNothing)
{
    Create();
    tsltest::TempFolder folder;
    // A 1x1 one-bit cursor: header and directory, then bitmap header, palette and two mask rows.
    std::string image("\x28\0\0\0\1\0\0\0\2\0\0\0\1\0\1\0", 16);
    // Completes the 40-byte header with 24 bytes, then adds 8 for the palette and 4 for each mask
    // row: 16 + 24 + 8 + 4 + 4 = 56 bytes.
    image += std::string(40 - 16 + 8 + 4 + 4, '\0');
    // The explicit lengths keep the zero bytes; without them the strings would end at the first
    // one.
    folder.WriteBytes("grab.cur", std::string("\0\0\2\0\1\0\1\1\0\0\0\0\0\0\x38\0\0\0\x16\0\0\0", 22) + image);
    folder.WriteBytes("bad.cur",
                      std::string("\0\0\2\0\1\0\1\1\0\0\0\0\0\0\x28\0\0\0\x16\0\0\0", 22) + std::string(40, '\0'));
    const std::string path = folder.Path("grab.cur");
    const win::HCURSOR sizeNs = window.cursors[10];
    // Files may fill slots 11 to 19 only. Slots 10 and 20 lie just outside on either side, so a
    // perfectly good file must change nothing there.
    window.LoadCursorFile(10, path.c_str());
    window.LoadCursorFile(20, path.c_str());
    EXPECT_EQ(window.cursors[10], sizeNs);
    window.LoadCursorFile(11, path.c_str());
    window.LoadCursorFile(19, path.c_str());
    EXPECT_NE(window.cursors[11], nullptr);
    EXPECT_NE(window.cursors[19], nullptr);
    // Loading the same file twice gives two separate cursors, one for each slot.
    EXPECT_NE(window.cursors[11], window.cursors[19]);
    // A file that is no cursor leaves its slot empty; the error log names it and the reason.
    testing::internal::CaptureStderr();
    window.LoadCursorFile(12, folder.Path("bad.cur").c_str());
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(window.cursors[12], nullptr);
    EXPECT_NE(logged.find("bad.cur: the image has no valid bitmap header"), std::string::npos) << logged;

    // With no cursor shown, any call that sets one becomes visible.
    win::SetCursor(nullptr);
    EXPECT_FALSE(window.SelectCursor(window.currentCursorIndex, 0));
    EXPECT_EQ(win::GetCursor(), nullptr);  // not set
    EXPECT_TRUE(window.SelectCursor(11, 0));
    EXPECT_EQ(win::GetCursor(), window.cursors[11]);
    EXPECT_EQ(window.currentCursor, window.cursors[11]);
    // A nonzero second argument selects the cursor again even though its index is already current.
    EXPECT_TRUE(window.SelectCursor(11, 1));
}

TEST_F(ViewWindowWithoutDevice, KeysBecomeKeyEventsWithTheSpecialKeyTable)
{
    Create();
    struct Case {
        win::UINT message;
        win::UINT key;
        int32_t pressed, special;
        uint8_t character;
    };
    // A key in the special table reports its number there and no character; other keys report 0
    // and their code as the character. A code of 300 doesn't fit the 8-bit character and gives 0,
    // not 44, its low byte.
    const Case cases[] = {
        {win::WM_KEYDOWN, win::VK_ESCAPE, 1, 1, 0},
        {win::WM_KEYDOWN, 'A', 1, 0, 65},
        {win::WM_KEYUP, 'A', 0, 0, 65},
        {win::WM_KEYDOWN, win::VK_SPACE, 1, 2, 0},
        {win::WM_KEYDOWN, win::VK_DOWN, 1, 8, 0},
        {win::WM_KEYDOWN, win::VK_SHIFT, 1, 10, 0},
        {win::WM_KEYDOWN, '7', 1, 0, '7'},
        {win::WM_KEYDOWN, 0x70 /* F1 */, 1, 0, 0x70},
        {win::WM_KEYDOWN, 300, 1, 0, 0},
    };
    for (const Case& c : cases) ASSERT_TRUE(win::InjectKey(window.handle, c.message, c.key));
    ASSERT_TRUE(window.Fence());
    std::lock_guard<std::mutex> guard(window.notes.lock);
    // The fence's own key-up is noted as well, so there are more events than cases.
    ASSERT_GE(window.notes.keys.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window.notes.keys[i].pressed, cases[i].pressed);
        EXPECT_EQ(window.notes.keys[i].specialKey, cases[i].special);
        EXPECT_EQ(window.notes.keys[i].character, cases[i].character);
    }
    EXPECT_EQ(window.notes.keys[6].shift, 1);  // Shift went down two keys before
    EXPECT_EQ(window.notes.keys[6].ctrl, 0);
}

TEST_F(ViewWindowWithoutDevice, WheelNotchesTruncateAndWaitForTheGestureToRest)
{
    Create();
    ASSERT_TRUE(win::InjectMouse(window.handle, win::WM_MOUSEWHEEL, 10, 10, 119));
    ASSERT_TRUE(win::InjectMouse(window.handle, win::WM_MOUSEWHEEL, 10, 10, -240));
    ASSERT_TRUE(window.Fence());
    {
        // The lock must be given up before the next Fence, which takes the same mutex; holding it
        // would deadlock.
        std::lock_guard<std::mutex> guard(window.notes.lock);
        ASSERT_EQ(window.notes.gestures.size(), 2u);
        EXPECT_EQ(window.notes.gestures[0].button, 3);
        // One notch is 120, so 119 truncates to 0 notches and is still recorded. The second
        // message is -240, or -2 notches, stored with its sign turned as 2.
        EXPECT_EQ(window.notes.gestures[0].currentPosition[0], 0.0f);
        EXPECT_EQ(window.notes.gestures[1].currentPosition[0], 2.0f);  // the record keeps -notches
        window.notes.gestures.clear();
    }
    // A press starts the gesture timer: wheel input is ignored until it rests.
    ASSERT_TRUE(win::InjectKey(window.handle, win::WM_KEYDOWN, win::VK_SHIFT));
    ASSERT_TRUE(win::InjectMouse(window.handle, win::WM_LBUTTONDOWN, 12, 14, 0));
    // Would be 3 notches if it counted. The single gesture noted below is the press, so this one
    // was dropped.
    ASSERT_TRUE(win::InjectMouse(window.handle, win::WM_MOUSEWHEEL, 12, 14, 360));
    ASSERT_TRUE(window.Fence());
    std::lock_guard<std::mutex> guard(window.notes.lock);
    ASSERT_EQ(window.notes.gestures.size(), 1u);
    EXPECT_EQ(window.notes.gestures[0].button, 0);
    EXPECT_EQ(window.notes.gestures[0].pressPosition[0], 12.0f);
    EXPECT_EQ(window.notes.gestures[0].pressPosition[1], 14.0f);
    // The modifiers are those held at the moment of the press.
    EXPECT_EQ(window.notes.gestures[0].pressModifiers, tgl::kModifierShift);
    EXPECT_EQ(window.noted.mouse.button, 0);  // the view keeps the record
    // The press also captured the mouse and gave the window the focus.
    EXPECT_EQ(win::GetCapture(), window.handle);
    EXPECT_TRUE(window.HasFocus());
}

TEST_F(ViewWindowWithoutDevice, PointerEntersOnSetCursorAndLeavesWhenItMovesAway)
{
    Create();
    ASSERT_TRUE(win::InjectMouse(window.handle, win::WM_MOUSEMOVE, 20, 20, 0));
    ASSERT_TRUE(window.Fence());
    // Entering updates the widgets once, and leaving does so again, which makes the 2 at the end.
    EXPECT_TRUE(window.notes.WaitFor([&] { return window.notes.widgetUpdates == 1; }));
    EXPECT_EQ(window.noted.pointerInside, 1);
    EXPECT_NE(window.noted.entryTime, 0);
    EXPECT_EQ(window.hover, 1);
    EXPECT_EQ(win::GetCapture(), window.handle);
    EXPECT_EQ(win::GetCursor(), window.cursors[0]);

    // Off the window (past its 800 pixels): capture released, the view told the pointer left.
    ASSERT_TRUE(win::InjectMouse(window.handle, win::WM_MOUSEMOVE, 900, 20, 0));
    ASSERT_TRUE(window.Fence());
    EXPECT_EQ(window.noted.pointerInside, 0);
    EXPECT_EQ(window.hover, 0);
    EXPECT_EQ(win::GetCapture(), nullptr);
    std::lock_guard<std::mutex> guard(window.notes.lock);
    EXPECT_EQ(window.notes.widgetUpdates, 2);
}

TEST_F(ViewWindowWithoutDevice, LosingFocusAsksForARedrawAndClosingReleasesTheWindow)
{
    Create();
    window.Focus();
    EXPECT_TRUE(window.HasFocus());
    // The window's thread learns of the lost focus through a message, so the redraw request has to
    // be waited for.
    win::SetFocus(nullptr);
    EXPECT_TRUE(window.notes.WaitFor([&] { return window.notes.redrawRequests == 1; }));

    ASSERT_TRUE(win::PostMessageW(window.handle, win::WM_CLOSE, 0, 0));
    // The flag drops when the thread's loop has ended. Reading created and handle only after that
    // avoids racing with the thread that clears them.
    EXPECT_TRUE(window.notes.WaitFor([&] { return !window.threadRunning.load(); }));
    EXPECT_FALSE(window.created);
    EXPECT_EQ(window.handle, nullptr);
    // Closing already did the work, so nothing is left to destroy, and TearDown stops at the null
    // handle.
    EXPECT_FALSE(window.Destroy());
}

}  // namespace
