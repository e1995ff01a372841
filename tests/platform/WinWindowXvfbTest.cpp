// Tests of the stand-in's windows on a real X display (a private Xvfb): X events sent to
// a window through another connection arrive at the window's thread as its messages.
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <vector>

#include "platform/win/WinInput.h"
#include "platform/win/WinWindow.h"
#include "tests/common/XvfbDisplay.h"
#include "tests/platform/RecordingWindow.h"

namespace {

using tsltest::MessageNotes;
using tsltest::NotedMessage;

class WinWindowOnXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        TSL_REQUIRE_XVFB_DISPLAY();
        // Being on a display is settled for the whole process, so when an earlier case ran
        // off-screen there is no X window to send to and the case is skipped, not failed.
        if (!win::WindowsOnDisplay()) GTEST_SKIP() << "an earlier case of this process made its windows off-screen";
        ASSERT_NE(tsltest::NotingClass(), nullptr);
        MessageNotes::Instance().Clear();
        sender = XOpenDisplay(nullptr);
        ASSERT_NE(sender, nullptr);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp skipped or failed before opening the connection, so the
        // pointer may still be null here.
        if (sender) XCloseDisplay(sender);
    }
    // Takes the event by value, so filling in the target leaves the caller's copy alone and the
    // same event can be changed and sent again. A failed assertion ends only this function, not
    // the calling test.
    void Send(::Window target, XEvent event, long mask)
    {
        event.xany.window = target;
        ASSERT_NE(XSendEvent(sender, target, False, mask, &event), 0);
        // XSendEvent only places the request in this connection's buffer; without the flush it
        // could stay there while the test waits for its message.
        XFlush(sender);
    }
    Display* sender = nullptr;
};

TEST_F(WinWindowOnXvfb, SentButtonAndMotionEventsArriveAsMouseMessages)
{
    ASSERT_NE(win::SurfaceExtensionName(), nullptr);
    tsltest::WindowOnThread window(100, 100, 300, 200);
    ASSERT_NE(window.Handle(), nullptr);
    const ::Window xWindow = win::XWindowOf(window.Handle());
    // An X window must exist before any event is sent, as zero would address none.
    ASSERT_NE(xWindow, 0u);

    XEvent motion{};
    motion.xmotion.type = MotionNotify;
    // Both pairs describe one place: the window stands at 100, 100, so 40, 50 inside it is 140,
    // 150 on the root.
    motion.xmotion.x = 40;
    motion.xmotion.y = 50;
    motion.xmotion.x_root = 140;
    motion.xmotion.y_root = 150;
    motion.xmotion.state = ShiftMask;
    Send(xWindow, motion, PointerMotionMask);
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.button = Button1;
    // Only the root position is filled in; x and y stay 0. The expected 41, 52 is 141 - 100 and
    // 152 - 100, so the press has to be placed by its root position and the window's own.
    press.xbutton.x_root = 141;
    press.xbutton.y_root = 152;
    Send(xWindow, press, ButtonPressMask);
    // X reports a wheel as buttons, and the fifth is one notch downwards. It must arrive as
    // WM_MOUSEWHEEL with a negative delta and not as a button message.
    press.xbutton.button = Button5;
    Send(xWindow, press, ButtonPressMask);

    NotedMessage note{};
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_MOUSEMOVE, &note));
    EXPECT_EQ(win::GET_X_LPARAM(note.lParam), 40);
    EXPECT_EQ(win::GET_Y_LPARAM(note.lParam), 50);
    EXPECT_EQ(note.wParam & win::MK_SHIFT, win::MK_SHIFT);
    EXPECT_EQ(note.thread, window.ThreadId());
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_LBUTTONDOWN, &note));
    EXPECT_EQ(win::GET_X_LPARAM(note.lParam), 41);
    EXPECT_EQ(win::GET_Y_LPARAM(note.lParam), 52);
    EXPECT_EQ(note.thread, window.ThreadId());
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_MOUSEWHEEL, &note));
    // The delta is a signed value in the high word of wParam. Without the cast to SHORT, a delta
    // of -120 would read as 65416 and the comparison would fail.
    EXPECT_EQ(static_cast<win::SHORT>(win::HIWORD(note.wParam)), -win::WHEEL_DELTA);
    // The move came first and entered the window.
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_SETCURSOR));
}

TEST_F(WinWindowOnXvfb, SentKeysCloseAndExposureBecomeTheirMessages)
{
    tsltest::WindowOnThread window(0, 0, 64, 64);
    ASSERT_NE(window.Handle(), nullptr);
    const ::Window xWindow = win::XWindowOf(window.Handle());

    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.display = sender;
    // Keycodes belong to the server's keyboard map, so they are looked up by name and not written
    // as numbers.
    key.xkey.keycode = XKeysymToKeycode(sender, XStringToKeysym("a"));
    Send(xWindow, key, KeyPressMask);
    // Only the release of Escape is sent, with no press before it, so the WM_KEYUP below can come
    // from nothing else.
    key.xkey.keycode = XKeysymToKeycode(sender, XStringToKeysym("Escape"));
    key.xkey.type = KeyRelease;
    Send(xWindow, key, KeyReleaseMask);
    NotedMessage note{};
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_KEYDOWN, &note));
    // Windows names a letter key by its capital whatever the shift state, so the keysym "a"
    // arrives as 'A'.
    EXPECT_EQ(note.wParam, static_cast<win::WPARAM>('A'));
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_KEYUP, &note));
    EXPECT_EQ(note.wParam, static_cast<win::WPARAM>(win::VK_ESCAPE));

    XEvent expose{};
    expose.xexpose.type = Expose;
    // Showing the window may already have noted a WM_PAINT. It is cleared so that only the
    // exposure sent next can satisfy the wait.
    MessageNotes::Instance().Clear();
    Send(xWindow, expose, ExposureMask);
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_PAINT));

    XEvent close{};
    close.xclient.type = ClientMessage;
    // Format 32 says that the payload is read as longs, so the protocol's atom goes into l[0].
    // Both atoms must match for the message to count as a request to close.
    close.xclient.format = 32;
    close.xclient.message_type = XInternAtom(sender, "WM_PROTOCOLS", False);
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(sender, "WM_DELETE_WINDOW", False));
    // Client messages have no event mask to select them by. With an empty mask, the server
    // delivers the event to the client that created the window.
    Send(xWindow, close, NoEventMask);
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_CLOSE));
}

// The keys held as a window's procedure reads them at each key and button message.
struct HeldAt {
    win::UINT message;
    bool shift, control;
    // Lets the whole list of notes be compared with the expected one in a single assertion, order
    // included.
    bool operator==(const HeldAt&) const = default;
};

// GoogleTest finds this function by the type's namespace and uses it when a comparison fails. The
// stream is set back to decimal, since hex would otherwise stick for whatever is printed next.
void PrintTo(const HeldAt& held, std::ostream* out)
{
    *out << "message 0x" << std::hex << held.message << std::dec << (held.shift ? " shift" : "")
         << (held.control ? " ctrl" : "");
}

// Needs no lock: the one window whose procedure fills it is made and served on the test's own
// thread.
std::vector<HeldAt>& HeldNotes()
{
    static std::vector<HeldAt> notes;
    return notes;
}

win::LRESULT KeyStateProcedure(win::HWND window, win::UINT message, win::WPARAM, win::LPARAM)
{
    // Without this the window would stay invalid and keep asking to be painted, and the loop that
    // empties the queue in the test would never end.
    if (message == win::WM_PAINT) win::ValidateRect(window, nullptr);
    // Button releases are not noted, so the click in the test leaves one entry and not two. The
    // high bit, 0x8000, is the one that says a key is down.
    if (message == win::WM_LBUTTONDOWN || message == win::WM_KEYDOWN || message == win::WM_KEYUP)
        HeldNotes().push_back({message, (win::GetKeyState(win::VK_SHIFT) & 0x8000) != 0,
                               (win::GetKeyState(win::VK_CONTROL) & 0x8000) != 0});
    return 0;
}

TEST_F(WinWindowOnXvfb, KeysReadDownAsTheyWereWhenTheMessageBeingHandledWasMade)
{
    win::WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = KeyStateProcedure;
    windowClass.lpszClassName = L"tsl_test_key_state";
    ASSERT_NE(win::RegisterClassW(&windowClass), 0);
    // Made on this thread and not through WindowOnThread, so its messages pile up unhandled until
    // the loop at the end. That gap between arrival and handling is what the case is about.
    const win::HWND window = win::CreateWindowExW(0, L"tsl_test_key_state", L"", win::WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                                  100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    win::ShowWindow(window, win::SW_SHOWNA);
    const ::Window xWindow = win::XWindowOf(window);

    // Shift and Ctrl each pressed and let go around a click and a key, all of it read from the
    // display before this thread handles any of it, as a quick hand or XTest gives it.
    const auto key = [&](int type, const char* name, unsigned int state) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = sender;
        // X gives the modifiers as they were just before the event. A press of Shift therefore
        // carries 0 and its release carries ShiftMask, the reverse of the state the key leaves
        // behind.
        event.xkey.state = state;
        event.xkey.keycode = XKeysymToKeycode(sender, XStringToKeysym(name));
        Send(xWindow, event, type == KeyPress ? KeyPressMask : KeyReleaseMask);
    };
    const auto button = [&](int type) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.button = Button1;
        event.xbutton.state = ShiftMask;
        event.xbutton.x_root = 10;
        event.xbutton.y_root = 10;
        Send(xWindow, event, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
    };
    // By the end of this sequence both modifiers are up again. A procedure that asked for the
    // present state of the keyboard would see neither one held at any message.
    key(KeyPress, "Shift_L", 0);
    button(ButtonPress);
    button(ButtonRelease);
    key(KeyRelease, "Shift_L", ShiftMask);
    key(KeyPress, "Control_L", 0);
    key(KeyPress, "a", ControlMask);
    key(KeyRelease, "a", ControlMask);
    key(KeyRelease, "Control_L", ControlMask);
    // The reader takes the display's events in order: once a later one reached another
    // thread's window, every one before it is on this thread's queue.
    tsltest::WindowOnThread marker(200, 0, 64, 64);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.format = 32;
    close.xclient.message_type = XInternAtom(sender, "WM_PROTOCOLS", False);
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(sender, "WM_DELETE_WINDOW", False));
    Send(win::XWindowOf(marker.Handle()), close, NoEventMask);
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(marker.Handle(), win::WM_CLOSE));

    win::MSG msg;
    while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) win::DispatchMessageW(&msg);
    // Eight events give seven entries, as the button release is not noted. A modifier's own press
    // already counts as held and its own release as let go: Shift down reads true, Shift up false.
    // The key "a" sees Ctrl held both times.
    const std::vector<HeldAt> expected = {
        {win::WM_KEYDOWN, true, false}, {win::WM_LBUTTONDOWN, true, false}, {win::WM_KEYUP, false, false},
        {win::WM_KEYDOWN, false, true}, {win::WM_KEYDOWN, false, true},     {win::WM_KEYUP, false, true},
        {win::WM_KEYUP, false, false},
    };
    EXPECT_EQ(HeldNotes(), expected);
    EXPECT_EQ(win::GetKeyState(win::VK_SHIFT) & 0x8000, 0) << "as of the last message, when both were let go";
    win::DestroyWindow(window);
}

TEST_F(WinWindowOnXvfb, MinimisingUnmapsAndReportsTheMinimisedSize)
{
    tsltest::WindowOnThread window(0, 0, 64, 64);
    ASSERT_NE(window.Handle(), nullptr);
    // The first show has reported a size too; clearing it keeps that WM_SIZE from answering the
    // wait below.
    MessageNotes::Instance().Clear();
    win::ShowWindow(window.Handle(), win::SW_MINIMIZE);
    NotedMessage note{};
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_SIZE, &note));
    EXPECT_EQ(note.wParam, win::SIZE_MINIMIZED);
    // The map state is asked of the server over the second connection, so it tells what the
    // display did and not only what the window's messages say.
    XWindowAttributes attributes{};
    XSync(sender, False);
    ASSERT_NE(XGetWindowAttributes(sender, win::XWindowOf(window.Handle()), &attributes), 0);
    EXPECT_EQ(attributes.map_state, IsUnmapped);
}

TEST_F(WinWindowOnXvfb, TopmostWindowsStayAboveTheWindowsMadeOrRaisedAfterThem)
{
    // Both windows get the same place and size, so they overlap fully and only the stacking
    // decides which is seen.
    const auto make = [] {
        const win::HWND made = win::CreateWindowExW(0, tsltest::NotingClass(), L"test", win::WS_POPUP, 10, 10, 50, 50,
                                                    nullptr, nullptr, nullptr, nullptr);
        win::ShowWindow(made, win::SW_SHOWNA);
        return made;
    };
    const win::HWND topmost = make();
    ASSERT_NE(topmost, nullptr);
    // Made topmost before the other window exists, so that the first check covers a window created
    // later and the second one a window raised later.
    win::SetWindowPos(topmost, win::HWND_TOPMOST, 10, 10, 50, 50, 0);
    const win::HWND other = make();
    ASSERT_NE(other, nullptr);
    // The server's stacking, bottom first, as another client sees it once the requests are in.
    const auto topmostAbove = [&] {
        // The stacking requests travel on another connection and may still be on their way, so the
        // order is read again up to 100 times, 10 ms apart: about a second before giving up.
        for (int attempt = 0; attempt < 100; ++attempt) {
            XSync(sender, False);
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(sender, DefaultRootWindow(sender), &root, &parent, &children, &count)) return false;
            // The indexes run from the bottom up, and -1 means not found. With the topmost window
            // at 1 and the other at 0 the answer is yes; with the other still missing, its -1 must
            // not count as being below.
            int top = -1, below = -1;
            for (unsigned i = 0; i < count; ++i) {
                if (children[i] == win::XWindowOf(topmost)) top = static_cast<int>(i);
                if (children[i] == win::XWindowOf(other)) below = static_cast<int>(i);
            }
            // Xlib allocates a new list at each query, so it is released in each pass, before the
            // return.
            XFree(children);
            if (top > below && below >= 0) return true;
            usleep(10 * 1000);
        }
        return false;
    };
    EXPECT_TRUE(topmostAbove()) << "made after it";
    // The flags make the zeros for place and size count for nothing: the call only raises the
    // window within its own layer.
    win::SetWindowPos(other, win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
    EXPECT_TRUE(topmostAbove()) << "raised after it";
    // The point 30, 30 lies in both windows, which span 10 to 60 each way, so the hit test has to
    // follow the layers and not the order of the last raise.
    EXPECT_EQ(win::WindowFromPoint(win::POINT{30, 30}), topmost) << "the pointer finds the topmost one";
    win::DestroyWindow(other);
    win::DestroyWindow(topmost);
}

}  // namespace

// A display of its own resolution: the screen's pixels over its millimetres, as inches.
TEST(WinWindowOnXvfbAt144Dpi, AWindowReportsItsScreensResolution)
{
    std::string why;
    // Starts a display itself instead of using the fixture, since the resolution has to be given
    // when the server starts. If none can be had, the reason is shown with the skip.
    if (!tsltest::StartXvfbDisplay(why, 144)) GTEST_SKIP() << why;
    if (!win::WindowsOnDisplay()) GTEST_SKIP() << "an earlier case of this process made its windows off-screen";
    win::HWND window = win::CreateHiddenWindow(32, 32);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(win::XWindowOf(window), 0u);
    EXPECT_EQ(win::GetDpiForWindow(window), 144u);
    // The setter serves only windows without a display; here it must refuse and leave the reported
    // value as it was.
    EXPECT_FALSE(win::SetOffscreenDpiForTest(window, 120)) << "the display decides";
    EXPECT_EQ(win::GetDpiForWindow(window), 144u);
    win::DestroyWindow(window);
}
