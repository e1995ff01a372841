// Raw input of the process's own windows, and messages sent to a window of another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/win/WinInput.h"
#include "platform/win/WinMessageLoop.h"
#include "platform/win/WinRawInput.h"
#include "platform/win/WinWindow.h"
#include "tests/platform/RecordingWindow.h"

namespace {

using tsltest::MessageNotes;
using tsltest::NotedMessage;

// Checks raw input records, the registration rules and sends between threads, with windows that
// run on threads of their own. Input is injected over one window while the registered one gets
// WM_INPUT, whose lParam is a handle; ReadRecord turns it into a RAWINPUT by asking first for the
// size and then for the data. The window procedures note their messages in the shared
// MessageNotes, so a test clears it before a step and then waits for the note it expects.
win::RAWINPUT ReadRecord(const NotedMessage& note)
{
    win::RAWINPUT record{};
    win::UINT size = 0;
    const auto handle = reinterpret_cast<win::HRAWINPUT>(note.lParam);
    EXPECT_EQ(win::GetRawInputData(handle, win::RID_INPUT, nullptr, &size, sizeof(win::RAWINPUTHEADER)), 0u);
    EXPECT_EQ(size, sizeof(win::RAWINPUT));
    EXPECT_EQ(win::GetRawInputData(handle, win::RID_INPUT, &record, &size, sizeof(win::RAWINPUTHEADER)), size);
    return record;
}

TEST(WinRawInput, RegisteredWindowsGetRecordsOfTheInputOverTheProcessWindows)
{
    ASSERT_NE(tsltest::NotingClass(), nullptr);
    MessageNotes::Instance().Clear();
    // The window that gets the records and the one the input goes to are separate, so a record at
    // the sink can't be its own input.
    tsltest::WindowOnThread sink(0, 0, 10, 10);
    tsltest::WindowOnThread dialog(200, 100, 100, 100);
    const win::RAWINPUTDEVICE devices[2] = {
        {win::HID_USAGE_PAGE_GENERIC, win::HID_USAGE_GENERIC_MOUSE, win::RIDEV_INPUTSINK, sink.Handle()},
        {win::HID_USAGE_PAGE_GENERIC, win::HID_USAGE_GENERIC_KEYBOARD, win::RIDEV_INPUTSINK, sink.Handle()},
    };
    // One call registers mouse and keyboard; the structure size goes along and is checked.
    ASSERT_TRUE(win::RegisterRawInputDevices(devices, 2, sizeof(win::RAWINPUTDEVICE)));

    const struct {
        win::UINT message;
        win::USHORT flags;
    } mouse[] = {
        {win::WM_LBUTTONDOWN, win::RI_MOUSE_LEFT_BUTTON_DOWN},
        {win::WM_LBUTTONUP, win::RI_MOUSE_LEFT_BUTTON_UP},
        {win::WM_RBUTTONDOWN, win::RI_MOUSE_RIGHT_BUTTON_DOWN},
        {win::WM_MOUSEWHEEL, win::RI_MOUSE_WHEEL},
        {win::WM_MOUSEMOVE, 0},
    };
    // Each round clears the notes first, or WaitFor could find the record of the round before.
    for (const auto& c : mouse) {
        MessageNotes::Instance().Clear();
        // Just the wheel needs an amount, and 120 is one notch.
        ASSERT_TRUE(win::InjectMouse(dialog.Handle(), c.message, 5, 5, c.message == win::WM_MOUSEWHEEL ? 120 : 0));
        NotedMessage note{};
        // The sink handles its messages on another thread, so the note may come some time after
        // the injection returns.
        ASSERT_TRUE(MessageNotes::Instance().WaitFor(sink.Handle(), win::WM_INPUT, &note));
        EXPECT_EQ(note.wParam, win::RIM_INPUTSINK);
        const win::RAWINPUT record = ReadRecord(note);
        EXPECT_EQ(record.header.dwType, win::RIM_TYPEMOUSE);
        // A plain move has no button flag, hence the 0 in the table.
        EXPECT_EQ(record.data.mouse.usButtonFlags, c.flags);
    }
    MessageNotes::Instance().Clear();
    ASSERT_TRUE(win::InjectKey(dialog.Handle(), win::WM_KEYUP, win::VK_DELETE));
    NotedMessage note{};
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(sink.Handle(), win::WM_INPUT, &note));
    const win::RAWINPUT key = ReadRecord(note);
    EXPECT_EQ(key.header.dwType, win::RIM_TYPEKEYBOARD);
    EXPECT_EQ(key.data.keyboard.VKey, win::VK_DELETE);
    // A release is marked by the break flag; no press has to come before it.
    EXPECT_EQ(key.data.keyboard.Flags, win::RI_KEY_BREAK);

    // Removed, the usage reaches the window no more.
    const win::RAWINPUTDEVICE removal{win::HID_USAGE_PAGE_GENERIC, win::HID_USAGE_GENERIC_MOUSE, win::RIDEV_REMOVE,
                                      nullptr};
    // Taking a usage out needs a null target; the next test shows that naming a window is refused.
    ASSERT_TRUE(win::RegisterRawInputDevices(&removal, 1, sizeof(removal)));
    MessageNotes::Instance().Clear();
    ASSERT_TRUE(win::InjectMouse(dialog.Handle(), win::WM_MOUSEMOVE, 6, 6, 0));
    // A message that should not come can't be waited for. Once the sink's loop is idle it has
    // handled what was queued, so a record would be among the notes by now.
    ASSERT_TRUE(win::WaitForMessageLoopIdle(sink.ThreadId(), 10000));
    for (const NotedMessage& m : MessageNotes::Instance().All())
        EXPECT_FALSE(m.window == sink.Handle() && m.message == win::WM_INPUT);
}

TEST(WinRawInput, RegistrationsAreCheckedWhole)
{
    ASSERT_NE(tsltest::NotingClass(), nullptr);
    tsltest::WindowOnThread sink(0, 0, 10, 10);
    // Every entry breaks one rule: a usage that isn't supported, a sink without a window, and a
    // removal that names one.
    const win::RAWINPUTDEVICE cases[] = {
        {win::HID_USAGE_PAGE_GENERIC, 4, 0, sink.Handle()},                       // a joystick
        {win::HID_USAGE_PAGE_GENERIC, win::HID_USAGE_GENERIC_MOUSE, 0, nullptr},  // no target
        {win::HID_USAGE_PAGE_GENERIC, win::HID_USAGE_GENERIC_MOUSE, win::RIDEV_REMOVE, sink.Handle()},
    };
    // Passed one at a time, so that each is refused for its own reason.
    for (const win::RAWINPUTDEVICE& device : cases)
        EXPECT_FALSE(win::RegisterRawInputDevices(&device, 1, sizeof(device)));
    EXPECT_FALSE(win::RegisterRawInputDevices(cases, 1, 3));
    win::UINT size = 0;
    // The handle came with no WM_INPUT, so the size query fails with the largest UINT, where a
    // good one answers 0.
    EXPECT_EQ(win::GetRawInputData(reinterpret_cast<win::HRAWINPUT>(uintptr_t{0xFFFFFF}), win::RID_INPUT, nullptr,
                                   &size, sizeof(win::RAWINPUTHEADER)),
              static_cast<win::UINT>(-1));
}

TEST(WinSendMessage, ASendToAnotherThreadsWindowWaitsForItsAnswer)
{
    ASSERT_NE(tsltest::NotingClass(), nullptr);
    MessageNotes::Instance().Clear();
    tsltest::WindowOnThread window(0, 0, 10, 10);
    win::SendMessageW(window.Handle(), win::WM_USER + 5, 7, 8);
    // Handled before the send returned: the note is there without waiting.
    bool handled = false;
    // The thread is compared too, which shows that the window's own thread ran the procedure and
    // not the sender.
    for (const NotedMessage& note : MessageNotes::Instance().All())
        handled = handled || (note.message == win::WM_USER + 5 && note.wParam == 7 && note.thread == window.ThreadId());
    EXPECT_TRUE(handled);

    // A window that goes before the send is handled answers 0, and the sender does not wait on.
    const win::HWND handle = window.Handle();
    win::DestroyWindow(handle);  // handed to the window's thread, ahead of the send
    EXPECT_EQ(win::SendMessageW(handle, win::WM_USER + 6, 0, 0), 0);
    EXPECT_EQ(win::SendMessageW(handle, win::WM_USER + 7, 0, 0), 0);  // stale: at once
    // The 0 alone could have come from the procedure; the absence of a note shows that the message
    // never got there.
    for (const NotedMessage& note : MessageNotes::Instance().All()) EXPECT_NE(note.message, win::WM_USER + 6);
}

}  // namespace
