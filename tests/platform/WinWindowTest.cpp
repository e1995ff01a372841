// Tests of the stand-in's windows as the view windows use them, off the display: classes,
// creation and destruction, placement and the size messages, paint requests and their
// place among the messages, and messages reaching the window's own thread.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/WinInput.h"
#include "tests/platform/RecordingWindow.h"

namespace {

using tsltest::MessageNotes;
using tsltest::NotedMessage;

// The cases share one thread's message queue and one process-wide record of messages, so SetUp
// empties both. A case can then count notes from zero and expect the first message it takes to be
// its own.
class WinWindowOffScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("DISPLAY");  // off-screen unless an earlier case of the process chose a display
        ASSERT_NE(tsltest::NotingClass(), nullptr);
        win::MSG msg;
        // Messages are removed here without being dispatched, so no window procedure runs for what
        // is left over. Clearing the notes comes last, after the queue is empty.
        while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        }  // what earlier cases of the process left on this thread
        MessageNotes::Instance().Clear();
    }
};

// Answers -1 to WM_CREATE, the Windows way for a procedure to refuse its window; CreateWindowExW
// must then return null. Any other message gets 0.
win::LRESULT RefusingProcedure(win::HWND, win::UINT message, win::WPARAM, win::LPARAM)
{
    return message == win::WM_CREATE ? -1 : 0;
}

TEST_F(WinWindowOffScreen, CreationCarriesItsParameterAndDestructionSendsDestroy)
{
    int parameter = 7;
    win::HWND window = win::CreateWindowExW(0, tsltest::NotingClass(), L"t", win::WS_POPUPWINDOW, 0, 0, 100, 100,
                                            nullptr, nullptr, nullptr, &parameter);
    ASSERT_NE(window, nullptr);
    std::vector<NotedMessage> notes = MessageNotes::Instance().All();
    // A window that was created but not shown has noted WM_CREATE alone; the size message comes
    // with the first show, as the threaded case below expects.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].message, win::WM_CREATE);
    // The creation record lives only while WM_CREATE runs, so only its place is checked.
    EXPECT_NE(notes[0].lParam, 0);
    // The call returns the value it replaces, so the 0 is the untouched user data of a new window
    // and not a failure.
    EXPECT_EQ(win::SetWindowLongPtrW(window, win::GWLP_USERDATA, 42), 0);
    EXPECT_EQ(win::GetWindowLongPtrW(window, win::GWLP_USERDATA), 42);
    win::RECT client{};
    ASSERT_TRUE(win::GetClientRect(window, &client));
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 100);

    EXPECT_TRUE(win::DestroyWindow(window));
    notes = MessageNotes::Instance().All();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].message, win::WM_DESTROY);
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_FALSE(win::DestroyWindow(window));  // a stale handle is refused, not followed
    EXPECT_EQ(win::GetWindowLongPtrW(window, win::GWLP_USERDATA), 0);
    win::MSG msg;
    EXPECT_TRUE(win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE));  // WM_DESTROY's quit
    EXPECT_EQ(msg.message, win::WM_QUIT);
}

TEST_F(WinWindowOffScreen, CreationFailsForUnknownClassMissingParentAndRefusingProcedure)
{
    EXPECT_EQ(win::CreateWindowExW(0, L"no such class", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(win::CreateWindowExW(0, tsltest::NotingClass(), L"", win::WS_CHILD, 0, 0, 10, 10, nullptr, nullptr,
                                   nullptr, nullptr),
              nullptr);
    // A handle that was valid once, to show that a destroyed parent is refused just as a null one
    // is for WS_CHILD.
    win::HWND stale = win::CreateHiddenWindow(10, 10);
    ASSERT_TRUE(win::DestroyWindow(stale));
    EXPECT_EQ(win::CreateWindowExW(0, tsltest::NotingClass(), L"", win::WS_CHILD, 0, 0, 10, 10, stale, nullptr, nullptr,
                                   nullptr),
              nullptr);
    win::RECT rect{};
    EXPECT_FALSE(win::GetClientRect(stale, &rect));

    win::WNDCLASSW refusing{};
    refusing.lpfnWndProc = RefusingProcedure;
    refusing.lpszClassName = L"tsl_test_refusing";
    ASSERT_NE(win::RegisterClassW(&refusing), 0);
    EXPECT_EQ(win::CreateWindowExW(0, L"tsl_test_refusing", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // A class cannot be unregistered while a window of it exists, so success here proves that the
    // failed creation left no half-made window behind.
    EXPECT_TRUE(win::UnregisterClassW(L"tsl_test_refusing", nullptr));  // the refused window is gone
}

TEST_F(WinWindowOffScreen, ClassRegistersOnceAndStaysWhileAWindowOfItExists)
{
    win::WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = tsltest::NotingProcedure;
    windowClass.lpszClassName = L"tsl_test_once";
    ASSERT_NE(win::RegisterClassW(&windowClass), 0);
    // A second registration under the same name answers 0, the value for failure, and leaves the
    // first one in force: the window below is still made from it.
    EXPECT_EQ(win::RegisterClassW(&windowClass), 0);
    win::HWND window =
        win::CreateWindowExW(0, L"tsl_test_once", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Refused while the window lives. The same call succeeds after DestroyWindow and fails once
    // more when the class is gone, so each answer depends on the step before it.
    EXPECT_FALSE(win::UnregisterClassW(L"tsl_test_once", nullptr));
    win::DestroyWindow(window);
    EXPECT_TRUE(win::UnregisterClassW(L"tsl_test_once", nullptr));
    EXPECT_FALSE(win::UnregisterClassW(L"tsl_test_once", nullptr));
}

TEST_F(WinWindowOffScreen, PaintComesAfterPostedMessagesAndStopsOnceValidated)
{
    win::HWND window = win::CreateWindowExW(0, tsltest::NotingClass(), L"", win::WS_POPUPWINDOW, 0, 0, 10, 10, nullptr,
                                            nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(win::PostMessageW(window, win::WM_USER + 1, 0, 0));
    // The paint is asked for between the two posted messages on purpose. A plain queue would give
    // it second place; it must come third, since WM_PAINT is handed out only when no posted
    // message waits.
    ASSERT_TRUE(win::RedrawWindow(window, nullptr, nullptr, win::RDW_INTERNALPAINT));
    ASSERT_TRUE(win::PostMessageW(window, win::WM_USER + 2, 0, 0));
    std::vector<win::UINT> order;
    win::MSG msg;
    // The loop ends only because dispatching WM_PAINT lets the window's procedure settle the
    // request; taking the message off the queue without dispatching it would not be enough for an
    // invalid window.
    while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
        order.push_back(msg.message);
        win::DispatchMessageW(&msg);
    }
    EXPECT_EQ(order, (std::vector<win::UINT>{win::WM_USER + 1, win::WM_USER + 2, win::WM_PAINT}));

    // An invalid window keeps asking until its procedure validates it; here it does at once.
    win::InvalidateRect(window, nullptr, win::FALSE);
    ASSERT_TRUE(win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(msg.message, win::WM_PAINT);
    win::DispatchMessageW(&msg);
    EXPECT_FALSE(win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE));

    // Painting now on the window's own thread runs the procedure before the call returns.
    MessageNotes::Instance().Clear();
    win::RedrawWindow(window, nullptr, nullptr, win::RDW_INTERNALPAINT | win::RDW_UPDATENOW);
    // Nothing was peeked or dispatched since the notes were cleared, so this one note can come
    // only from the direct call. The empty queue checked below shows that the same request is not
    // delivered a second time.
    ASSERT_EQ(MessageNotes::Instance().All().size(), 1u);
    EXPECT_EQ(MessageNotes::Instance().All()[0].message, win::WM_PAINT);
    EXPECT_FALSE(win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE));
    win::DestroyWindow(window);
    win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE);  // the quit
}

TEST_F(WinWindowOffScreen, MessagesReachTheThreadThatMadeTheWindow)
{
    // The window belongs to a thread of its own, so its messages arrive at a time this thread
    // cannot know. Each step therefore acts, then waits for the note, and compares the noted
    // thread with the window's.
    tsltest::WindowOnThread window(0, 0, 200, 100);
    ASSERT_NE(window.Handle(), nullptr);
    NotedMessage note{};
    // The first show reports the size.
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_SIZE, &note));
    EXPECT_EQ(note.wParam, win::SIZE_RESTORED);
    // WM_SIZE packs the width into the low word of lParam and the height into the high one: 200 by
    // 100 travels as 100 * 65536 + 200 = 6553800.
    EXPECT_EQ(win::LOWORD(static_cast<uintptr_t>(note.lParam)), 200);
    EXPECT_EQ(win::HIWORD(static_cast<uintptr_t>(note.lParam)), 100);
    EXPECT_EQ(note.thread, window.ThreadId());

    // The notes are cleared before each action, not after it: a note left from an earlier step
    // could satisfy the next wait, and a clear after the action could drop the very note waited
    // for.
    MessageNotes::Instance().Clear();
    ASSERT_TRUE(win::PostMessageW(window.Handle(), win::WM_USER + 5, 3, 4));
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_USER + 5, &note));
    EXPECT_EQ(note.thread, window.ThreadId());
    EXPECT_EQ(note.wParam, 3u);

    // Minimising reports SIZE_MINIMIZED; showing again SIZE_RESTORED with the size.
    MessageNotes::Instance().Clear();
    win::ShowWindow(window.Handle(), win::SW_MINIMIZE);
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_SIZE, &note));
    EXPECT_EQ(note.wParam, win::SIZE_MINIMIZED);
    MessageNotes::Instance().Clear();
    win::ShowWindow(window.Handle(), win::SW_SHOWNA);
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_SIZE, &note));
    EXPECT_EQ(note.wParam, win::SIZE_RESTORED);
    EXPECT_EQ(win::LOWORD(static_cast<uintptr_t>(note.lParam)), 200);

    MessageNotes::Instance().Clear();
    // The two flags make the call ignore the null window to insert after and the 0, 0 position, so
    // only the size changes to 320 by 240.
    win::SetWindowPos(window.Handle(), nullptr, 0, 0, 320, 240, win::SWP_NOZORDER | win::SWP_NOMOVE);
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_SIZE, &note));
    EXPECT_EQ(win::LOWORD(static_cast<uintptr_t>(note.lParam)), 320);
    EXPECT_EQ(win::HIWORD(static_cast<uintptr_t>(note.lParam)), 240);
    EXPECT_EQ(note.thread, window.ThreadId());

    // A paint asked for from another thread wakes the window's loop.
    MessageNotes::Instance().Clear();
    win::RedrawWindow(window.Handle(), nullptr, nullptr, win::RDW_INTERNALPAINT | win::RDW_UPDATENOW);
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_PAINT, &note));
    EXPECT_EQ(note.thread, window.ThreadId());

    // Destruction from another thread runs WM_DESTROY on the window's thread, whose loop ends.
    MessageNotes::Instance().Clear();
    ASSERT_TRUE(win::DestroyWindow(window.Handle()));
    ASSERT_TRUE(MessageNotes::Instance().WaitFor(window.Handle(), win::WM_DESTROY, &note));
    EXPECT_EQ(note.thread, window.ThreadId());
}

TEST_F(WinWindowOffScreen, ChildWindowsSitInTheirParentAndGoWithIt)
{
    // The parent stands at 100, 50 on the screen and spans 400 by 300. The child's 10, 20 counts
    // from the parent, which puts it at 110, 70 on the screen, reaching to 210, 170.
    win::HWND parent = win::CreateWindowExW(0, tsltest::NotingClass(), L"", win::WS_OVERLAPPEDWINDOW, 100, 50, 400, 300,
                                            nullptr, nullptr, nullptr, nullptr);
    win::HWND child = win::CreateWindowExW(0, tsltest::NotingClass(), L"", win::WS_CHILD, 10, 20, 100, 100, parent,
                                           nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    win::ShowWindow(parent, win::SW_SHOWNA);
    // The sum spells out the parent's place, the child's place in it and an offset within the
    // child: 115, 76 on the screen is 5, 6 in the child.
    win::POINT point{100 + 10 + 5, 50 + 20 + 6};
    EXPECT_EQ(win::WindowFromPoint(point), parent);  // the child is not shown yet
    win::ShowWindow(child, win::SW_SHOWNA);
    EXPECT_EQ(win::WindowFromPoint(point), child);
    // Right of the child, which ends at x 210, but still within the parent, which reaches to x
    // 500. The next point, 20, 20, lies left of and above both.
    EXPECT_EQ(win::WindowFromPoint(win::POINT{100 + 300, 50 + 5}), parent);
    EXPECT_EQ(win::WindowFromPoint(win::POINT{20, 20}), nullptr);
    // Rewrites the point in place, from screen to client coordinates: 115 - 110 = 5 and 76 - 70 =
    // 6.
    ASSERT_TRUE(win::ScreenToClient(child, &point));
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, 6);

    // Only the parent is destroyed; the child's handle must go stale with it, without a call of
    // its own.
    win::DestroyWindow(parent);
    EXPECT_FALSE(win::IsWindow(child));
    win::MSG msg;
    // Empties the queue of what the destruction left behind, so that no quit message reaches a
    // later case on this thread.
    while (win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE)) {
    }
}

TEST_F(WinWindowOffScreen, AnOffScreenWindowReportsTheResolutionATestGaveIt)
{
    win::HWND window = win::CreateHiddenWindow(10, 10);
    ASSERT_NE(window, nullptr);
    // Zero means that no X window stands behind the handle. That is the condition for a resolution
    // set by a test, since a window on a display reports its screen's instead.
    ASSERT_EQ(win::XWindowOf(window), 0u);
    EXPECT_EQ(win::GetDpiForWindow(window), 96u);
    EXPECT_TRUE(win::SetOffscreenDpiForTest(window, 144));
    EXPECT_EQ(win::GetDpiForWindow(window), 144u);
    EXPECT_TRUE(win::SetOffscreenDpiForTest(window, 0));
    EXPECT_EQ(win::GetDpiForWindow(window), 96u) << "0 is the default again";
    win::DestroyWindow(window);
    // After destruction the setter refuses the handle, while the getter still answers the default
    // of 96, so a caller that divides by 96 gets a scale of 1 and not 0.
    EXPECT_FALSE(win::SetOffscreenDpiForTest(window, 144));
    EXPECT_EQ(win::GetDpiForWindow(window), 96u) << "a stale window";
}

}  // namespace
