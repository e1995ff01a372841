// Tests of tutil::StartThread: the start-up handshake and its time-outs.
#include "foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/win/WinThreads.h"

namespace {

// Runs on across all tests in this file, so a test compares it with the value it had before.
std::atomic<int> calls{0};

// The argument must point to a flag that lives until the thread has set it.
void Count(void* argument)
{
    calls.fetch_add(1);
    static_cast<std::atomic<bool>*>(argument)->store(true);
}

// Gives up after the limit, so a thread that never runs fails the test instead of hanging it.
bool WaitFor(const std::atomic<bool>& flag, long limitMs = 5000)
{
    const win::clock_t start = win::clock();
    while (!flag.load()) {
        if (win::clock() - start > limitMs) return false;
        tutil::Sleep(1);
    }
    return true;
}

TEST(StartThread, WithoutTimeOutReturnsAtOnceAndTheFunctionStillRuns)
{
    std::atomic<bool> ran{false};
    EXPECT_TRUE(tutil::StartThread(Count, &ran, 0));
    // This wait also keeps the local flag alive until the thread has written to it.
    EXPECT_TRUE(WaitFor(ran));
}

TEST(StartThread, WaitingStartsReturnTrueOnceTheThreadRuns)
{
    for (int32_t timeOut : {-1, 1000}) {
        SCOPED_TRACE(timeOut);
        std::atomic<bool> ran{false};
        EXPECT_TRUE(tutil::StartThread(Count, &ran, timeOut));
        EXPECT_TRUE(WaitFor(ran));
    }
}

// The call is expected to block while new threads are held, so it runs on a helper thread. The
// plain bool is read only after join, which makes the helper's write visible here.
TEST(StartThread, UnlimitedWaitReturnsOnlyAfterTheThreadHasBegun)
{
    std::atomic<bool> ran{false}, returned{false};
    bool result = false;
    win::HoldNewThreads(true);
    std::thread starter([&] {
        result = tutil::StartThread(Count, &ran, -1);
        returned = true;
    });
    tutil::Sleep(100);
    EXPECT_FALSE(returned.load());
    win::HoldNewThreads(false);
    starter.join();
    EXPECT_TRUE(result);
    EXPECT_TRUE(WaitFor(ran));
}

// Only -1 waits without limit; -5 gives up like the 20 ms case. Once the call has returned false
// the function must not run later, since the caller may already have released the argument.
TEST(StartThread, ThreadThatBeginsAfterTheTimeOutNeverCallsTheFunction)
{
    for (int32_t timeOut : {20, -5}) {
        SCOPED_TRACE(timeOut);
        const int before = calls.load();
        std::atomic<bool> ran{false};
        win::HoldNewThreads(true);
        EXPECT_FALSE(tutil::StartThread(Count, &ran, timeOut));
        win::HoldNewThreads(false);
        tutil::Sleep(50);  // the late thread now finds its start cancelled
        EXPECT_FALSE(ran.load());
        EXPECT_EQ(calls.load(), before);
    }
}

}  // namespace
