// Tests of the stand-in's thread message loop, as the UI and view threads run it:
// posted messages, thread timers inside a blocking loop, and quitting.
#include "platform/win/WinMessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/win/WinThreads.h"

namespace {

// Runs a thread message loop in two ways: blocking on a second thread with the real clock, and
// polled on the test's thread with a manual one. Both set a thread timer with CountTick as its
// procedure, and timerTicks holds its count; it is atomic because one thread counts while the
// other waits.
std::atomic<int> timerTicks{0};

void CountTick(win::HWND, win::UINT, win::UINT_PTR id, win::DWORD)
{
    // A timer without a window is known by its id alone. The comparison is with exactly 3, so the
    // count must start from 0 for the timer to be stopped here.
    if (++timerTicks == 3) win::KillTimer(nullptr, id);
}

TEST(WinMessageLoop, BlockingLoopGetsPostsAndTimersUntilQuit)
{
    std::atomic<win::DWORD> loopThread{0};
    std::vector<win::UINT> received;
    int exitCode = -1;
    std::thread loop([&] {
        win::MSG msg;
        win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_NOREMOVE);  // makes the queue
        ASSERT_NE(win::SetTimer(nullptr, 0, 10, CountTick), 0u);
        // Published last: once the test sees the id, the queue and the timer exist and posts can
        // arrive.
        loopThread = win::GetCurrentThreadId();
        while (win::GetMessageW(&msg, nullptr, 0, 0)) {
            if (msg.message == win::WM_USER + 1) {
                received.push_back(static_cast<win::UINT>(msg.wParam));
                // The quit ends the loop at a later GetMessageW, which returns 0 with the 7 in
                // wParam.
                if (msg.wParam == 2) win::PostQuitMessage(7);
            }
            // Dispatching is what calls CountTick for a timer message.
            win::DispatchMessageW(&msg);
        }
        exitCode = static_cast<int>(msg.wParam);
    });
    while (loopThread == 0) win::Sleep(1);
    while (timerTicks < 3) win::Sleep(1);
    EXPECT_TRUE(win::PostThreadMessageW(loopThread, win::WM_USER + 1, 1, 0));
    EXPECT_TRUE(win::PostThreadMessageW(loopThread, win::WM_USER + 1, 2, 0));
    // After the join, received and exitCode can be read without a lock.
    loop.join();
    EXPECT_EQ(received, (std::vector<win::UINT>{1, 2}));
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(timerTicks.load(), 3);                                        // killed from its own procedure
    EXPECT_FALSE(win::PostThreadMessageW(loopThread, win::WM_USER, 0, 0));  // the queue ended with its thread
}

TEST(WinMessageLoop, TimerFiresOnlyWhenDueOnTheManualClock)
{
    // Switched on before the timer is set, so its 100 are counted on the manual clock: nothing is
    // due at 99, and one more makes it due.
    win::SetManualClock(true);
    timerTicks = 0;
    const win::UINT_PTR id = win::SetTimer(nullptr, 0, 100, CountTick);
    ASSERT_NE(id, 0u);
    win::MSG msg;
    win::AdvanceManualClock(99);
    EXPECT_FALSE(win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE));
    win::AdvanceManualClock(1);
    // Taken but not dispatched, so CountTick doesn't run and the timer is still there to be killed
    // below.
    ASSERT_TRUE(win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_EQ(msg.message, win::WM_TIMER);
    EXPECT_EQ(msg.wParam, id);
    EXPECT_FALSE(win::PeekMessageW(&msg, nullptr, 0, 0, win::PM_REMOVE));  // next one a period later
    EXPECT_TRUE(win::KillTimer(nullptr, id));
    EXPECT_FALSE(win::KillTimer(nullptr, id));
    // The clock setting outlasts the test, so it is put back for the ones that follow.
    win::SetManualClock(false);
}

}  // namespace
