// Tests of the stand-in's input as the view windows read it, off the display: injected
// mouse and key input with the key state, capture redirecting the mouse, focus changes,
// and cursors from the system and from files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win/WinCursor.h"
#include "platform/win/WinInput.h"
#include "tests/common/TempFolder.h"
#include "tests/platform/RecordingWindow.h"

namespace {

using tsltest::MessageNotes;
using tsltest::NotedMessage;

// Injects mouse and key input into windows without a display and checks the messages they get,
// along with key state, capture, focus and cursors. Windows of the noting class record their
// messages in the MessageNotes singleton; Pump dispatches the thread's queue and returns the notes
// of one window. The queue, the notes, capture, focus and key state outlast a single test, so
// SetUp empties the first two and TearDown lets go of the rest.
class WinInputOffScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Done before a window is made, so that the results don't depend on a display the machine
        // may have.
        unsetenv("DISPLAY");
        // A failed assertion in SetUp keeps the test body from running without a window class.
        ASSERT_NE(tsltest::NotingClass(), nullptr);
        win::MSG msg;
        // Messages are taken but not dispatched, so no window procedure acts on them.
        while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        }  // what earlier cases of the process left on this thread
        MessageNotes::Instance().Clear();
    }
    // The position matters to the tests: client coordinates are counted from it, so (31, 41) in a
    // window at (200, 100) is (231, 141) on the screen.
    static win::HWND MakeWindow(int x, int y)
    {
        win::HWND window = win::CreateWindowExW(0, tsltest::NotingClass(), L"", win::WS_OVERLAPPEDWINDOW, x, y, 100,
                                                100, nullptr, nullptr, nullptr, nullptr);
        // Shows the window without activating it, which keeps focus changes out of the notes.
        win::ShowWindow(window, win::SW_SHOWNA);
        return window;
    }
    // The thread's queue pumped dry; the messages of `window` in order.
    static std::vector<NotedMessage> Pump(win::HWND window)
    {
        // Notes made before this call are dropped, including those of messages sent directly. A
        // test that wants those reads MessageNotes itself and doesn't pump first.
        MessageNotes::Instance().Clear();
        win::MSG msg;
        while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) win::DispatchMessageW(&msg);
        std::vector<NotedMessage> mine;
        for (const NotedMessage& note : MessageNotes::Instance().All()) {
            // Paint messages come from showing the window and not from the input, and would upset
            // the exact counts the tests expect.
            if (note.window == window && note.message != win::WM_PAINT) mine.push_back(note);
        }
        return mine;
    }
    void TearDown() override
    {
        win::ReleaseCapture();
        win::SetFocus(nullptr);
        // Lets go of modifier keys a test may have left down. Key state changes when the message
        // is taken from the queue, so the loop after this is what really releases them.
        for (win::UINT key : {win::VK_SHIFT, win::VK_CONTROL, win::VK_MENU})
            win::InjectKey(helperWindow(), win::WM_KEYUP, key);
        win::MSG msg;
        while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        }
    }
    static win::HWND helperWindow()
    {
        // Made on the first call and kept for later tests, so the key releases have a live target
        // after a test has destroyed its own windows.
        static win::HWND window = win::CreateHiddenWindow(1, 1);
        return window;
    }
};

TEST_F(WinInputOffScreen, MouseMovesEnterOnceAndCarryClientPositionsAndKeys)
{
    win::HWND window = MakeWindow(200, 100);
    // Takes away what creating and showing the window queued, so the next pump holds the injected
    // input alone.
    Pump(window);
    ASSERT_TRUE(win::InjectMouse(window, win::WM_MOUSEMOVE, 30, 40, 0));
    ASSERT_TRUE(win::InjectMouse(window, win::WM_MOUSEMOVE, 31, 41, 0));
    std::vector<NotedMessage> notes = Pump(window);
    // The first move brings a WM_SETCURSOR ahead of it; the second doesn't, which makes three
    // notes for two moves.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].message, win::WM_SETCURSOR);
    EXPECT_EQ(notes[1].message, win::WM_MOUSEMOVE);
    EXPECT_EQ(win::GET_X_LPARAM(notes[1].lParam), 30);
    EXPECT_EQ(win::GET_Y_LPARAM(notes[1].lParam), 40);
    EXPECT_EQ(notes[2].message, win::WM_MOUSEMOVE);
    win::POINT cursor{};
    ASSERT_TRUE(win::GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 231);
    EXPECT_EQ(cursor.y, 141);

    ASSERT_TRUE(win::InjectKey(window, win::WM_KEYDOWN, win::VK_SHIFT));
    EXPECT_EQ(win::GetKeyState(win::VK_SHIFT) & 0x8000, 0) << "not before its message is taken";
    EXPECT_EQ(win::GetKeyState(win::VK_CONTROL) & 0x8000, 0);
    win::InjectMouse(window, win::WM_LBUTTONDOWN, 5, 6, 0);
    win::InjectMouse(window, win::WM_MOUSEWHEEL, 5, 6, -240);
    win::InjectKey(window, win::WM_KEYUP, win::VK_SHIFT);
    // Still up: both the press and the release are waiting in the queue, and none has been taken.
    EXPECT_EQ(win::GetKeyState(win::VK_SHIFT) & 0x8000, 0);
    notes = Pump(window);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].message, win::WM_KEYDOWN);
    EXPECT_EQ(notes[0].wParam, static_cast<win::WPARAM>(win::VK_SHIFT));
    EXPECT_EQ(notes[1].message, win::WM_LBUTTONDOWN);
    // The click reports Shift as held although its release was injected before the pump, because
    // the input keeps its order.
    EXPECT_EQ(notes[1].wParam, win::MK_LBUTTON | win::MK_SHIFT);
    EXPECT_EQ(notes[2].message, win::WM_MOUSEWHEEL);
    // The high word is unsigned, so -240 arrives as 0xFF10; the cast to SHORT brings the sign
    // back.
    EXPECT_EQ(static_cast<win::SHORT>(win::HIWORD(notes[2].wParam)), -240);
    // 200 for the window plus 5 within it, unlike the client positions of the other mouse
    // messages.
    EXPECT_EQ(win::GET_X_LPARAM(notes[2].lParam), 205);  // the wheel's position is on the screen
    EXPECT_EQ(notes[3].message, win::WM_KEYUP);
    // InjectMouse takes mouse messages and refuses a key message.
    EXPECT_FALSE(win::InjectMouse(window, win::WM_KEYDOWN, 0, 0, 0));
    win::DestroyWindow(window);
}

TEST_F(WinInputOffScreen, CaptureTakesTheMouseAndTellsTheWindowThatLosesIt)
{
    win::HWND first = MakeWindow(0, 0);
    win::HWND second = MakeWindow(500, 0);
    Pump(first);
    EXPECT_EQ(win::SetCapture(first), nullptr);
    EXPECT_EQ(win::GetCapture(), first);
    win::InjectMouse(second, win::WM_MOUSEMOVE, 10, 10, 0);
    std::vector<NotedMessage> notes = Pump(first);
    // Just the move arrives: under capture no WM_SETCURSOR comes with it.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].message, win::WM_MOUSEMOVE);
    // Injected at 10 in the window at 500, and the capturing window starts at 0.
    EXPECT_EQ(win::GET_X_LPARAM(notes[0].lParam), 510);  // in the capturing window's coordinates

    MessageNotes::Instance().Clear();
    EXPECT_EQ(win::SetCapture(second), first);
    notes = MessageNotes::Instance().All();  // sent at once on the window's own thread
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].window, first);
    EXPECT_EQ(notes[0].message, win::WM_CAPTURECHANGED);
    // The message names the window that takes the capture over.
    EXPECT_EQ(notes[0].lParam, reinterpret_cast<win::LPARAM>(second));
    MessageNotes::Instance().Clear();
    win::ReleaseCapture();
    EXPECT_EQ(win::GetCapture(), nullptr);
    std::vector<NotedMessage> released = MessageNotes::Instance().All();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].window, second);
    EXPECT_EQ(released[0].message, win::WM_CAPTURECHANGED);
    win::DestroyWindow(first);
    win::DestroyWindow(second);
}

TEST_F(WinInputOffScreen, FocusMovesWithKillFocusToTheWindowLeft)
{
    win::HWND first = MakeWindow(0, 0);
    win::HWND second = MakeWindow(500, 0);
    EXPECT_EQ(win::SetFocus(first), nullptr);  // none had it: Win32 answers null
    EXPECT_EQ(win::GetFocus(), first);
    // Drops the messages of the first focus change, so the two notes below belong to the second.
    MessageNotes::Instance().Clear();
    EXPECT_EQ(win::SetFocus(second), first);
    std::vector<NotedMessage> notes = MessageNotes::Instance().All();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].window, first);
    EXPECT_EQ(notes[0].message, win::WM_KILLFOCUS);
    EXPECT_EQ(notes[1].window, second);
    EXPECT_EQ(notes[1].message, win::WM_SETFOCUS);
    win::DestroyWindow(second);
    // Destroying the focused window leaves the focus with none; it doesn't go back to the first
    // window.
    EXPECT_EQ(win::GetFocus(), nullptr);
    win::DestroyWindow(first);
}

TEST_F(WinInputOffScreen, SystemCursorsAreSharedAndFileCursorsOwned)
{
    win::HCURSOR arrow = win::LoadCursorW(nullptr, win::IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(win::LoadCursorW(nullptr, win::IDC_ARROW), arrow);
    EXPECT_NE(win::LoadCursorW(nullptr, win::IDC_HAND), arrow);
    // A number that stands for no system cursor answers null and gets no default.
    EXPECT_EQ(win::LoadCursorW(nullptr, win::MAKEINTRESOURCEW(1)), nullptr);
    EXPECT_TRUE(win::DestroyCursor(arrow));
    EXPECT_EQ(win::LoadCursorW(nullptr, win::IDC_ARROW), arrow);  // shared: still there

    tsltest::TempFolder folder;
    // One 1x1 one-bit image whose 56 bytes (bitmap header, two-colour palette, colour and
    // AND mask rows) follow the 22 of header and directory.
    std::string cursor("\0\0\2\0\1\0\1\1\0\0\0\0\0\0\x38\0\0\0\x16\0\0\0", 22);
    // The length is passed because the literal holds zero bytes; without it the string would end
    // at the first one.
    std::string image("\x28\0\0\0\1\0\0\0\2\0\0\0\1\0\1\0", 16);
    // Fills up the rest with zeros: 24 of the header, 8 of the palette and 4 for each row make 40,
    // and with the 16 above the 56 bytes.
    image += std::string(40 - 16 + 8 + 4 + 4, '\0');
    folder.WriteBytes("pan.cur", cursor + image);
    // One byte less, 55, while the directory still announces 56, so the load has to fail.
    folder.WriteBytes("short.cur", cursor + image.substr(1));
    // The directory and image are the same as in the good file and just the leading six bytes
    // differ, so the refusal must come from those.
    folder.WriteBytes("icon.ico", std::string("\0\0\1\0\1\0", 6) + cursor.substr(6) + image);
    const auto wide = [&](const std::string& name) {
        const std::string path = folder.Path(name);
        // Widens byte by byte, which is right for plain ASCII paths.
        return std::wstring(path.begin(), path.end());
    };
    win::HCURSOR pan = win::LoadCursorFromFileW(wide("pan.cur").c_str());
    ASSERT_NE(pan, nullptr);
    EXPECT_NE(pan, arrow);
    EXPECT_EQ(win::LoadCursorFromFileW(wide("short.cur").c_str()), nullptr);
    EXPECT_EQ(win::LoadCursorFromFileW(wide("icon.ico").c_str()), nullptr);
    EXPECT_EQ(win::LoadCursorFromFileW(wide("missing.cur").c_str()), nullptr);

    win::SetCursor(arrow);
    EXPECT_EQ(win::SetCursor(pan), arrow);
    EXPECT_EQ(win::GetCursor(), pan);
    EXPECT_TRUE(win::DestroyCursor(pan));
    EXPECT_FALSE(win::DestroyCursor(pan));
    // Destroying the cursor in use leaves none set, and the arrow from before doesn't return.
    EXPECT_EQ(win::GetCursor(), nullptr);
}

}  // namespace
