// Tests of tutil::Timer on the thread message loop: one-shot and repeating ticks, re-arming
// after the handler, stopping, and ticks staying on the thread that armed the timer.
#include "foundation/Timer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/Thread.h"
#include "tests/foundation/MessagePump.h"

namespace {

struct Ticks {
    int count = 0;
    int stopAfter = 0;        // clear the flag on this tick (0: never)
    bool stopInside = false;  // call Stop from inside the handler
    int32_t newPeriod = 0;    // change the period during the first tick
    std::vector<bool> flags;  // the flag each call was given
    std::vector<win::clock_t> times;
};

void OnTick(tutil::Timer* timer, bool* flag)
{
    auto* ticks = static_cast<Ticks*>(timer->context);
    ++ticks->count;
    ticks->flags.push_back(*flag);
    ticks->times.push_back(win::clock());
    if (ticks->stopInside) timer->Stop();
    if (ticks->newPeriod != 0 && ticks->count == 1) timer->Setup(OnTick, ticks, ticks->newPeriod, timer->repeat);
    if (ticks->count == ticks->stopAfter) *flag = false;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { win::SetManualClock(true); }
    void TearDown() override
    {
        timer.Stop();
        win::SetManualClock(false);
    }
    void Advance(win::DWORD ms)
    {
        win::AdvanceManualClock(ms);
        tsltest::PumpPending();
    }
    tutil::Timer timer;
    Ticks ticks;
};

TEST_F(TimerTest, CannotStartWithoutHandler)
{
    EXPECT_FALSE(timer.Start());
    EXPECT_EQ(timer.id, 0u);
}

TEST_F(TimerTest, OneShotTicksOnceEvenWhenFlagStaysSet)
{
    timer.Setup(OnTick, &ticks, 100, false);
    ASSERT_TRUE(timer.Start());
    Advance(99);
    EXPECT_EQ(ticks.count, 0);
    Advance(1);
    EXPECT_EQ(ticks.count, 1);
    EXPECT_EQ(timer.id, 0u);
    Advance(500);
    EXPECT_EQ(ticks.count, 1);
    EXPECT_EQ(ticks.flags, std::vector<bool>{true});
}

TEST_F(TimerTest, RepeatingTimerTicksUntilHandlerClearsFlag)
{
    ticks.stopAfter = 3;
    timer.Setup(OnTick, &ticks, 50, true);
    ASSERT_TRUE(timer.Start());
    for (int i = 0; i < 10; ++i) Advance(50);
    EXPECT_EQ(ticks.count, 3);
    EXPECT_EQ(timer.id, 0u);
}

TEST_F(TimerTest, StopInsideHandlerDoesNotEndRepetition)
{
    ticks.stopInside = true;
    ticks.stopAfter = 2;
    timer.Setup(OnTick, &ticks, 50, true);
    ASSERT_TRUE(timer.Start());
    for (int i = 0; i < 5; ++i) Advance(50);
    EXPECT_EQ(ticks.count, 2);
}

TEST_F(TimerTest, ReArmUsesPeriodSetDuringTheTick)
{
    ticks.newPeriod = 200;
    ticks.stopAfter = 2;
    timer.Setup(OnTick, &ticks, 50, true);
    ASSERT_TRUE(timer.Start());
    Advance(50);
    ASSERT_EQ(ticks.count, 1);
    Advance(199);
    EXPECT_EQ(ticks.count, 1);
    Advance(1);
    EXPECT_EQ(ticks.count, 2);
}

TEST_F(TimerTest, RestartGivesNewIdAndDropsTheOldOne)
{
    timer.Setup(OnTick, &ticks, 100, false);
    ASSERT_TRUE(timer.Start());
    const uint64_t first = timer.id;
    Advance(60);
    ASSERT_TRUE(timer.Start());
    EXPECT_NE(timer.id, first);
    EXPECT_NE(timer.id, 0u);
    Advance(60);  // the first arming would be due now
    EXPECT_EQ(ticks.count, 0);
    Advance(40);
    EXPECT_EQ(ticks.count, 1);
}

TEST_F(TimerTest, StopEndsATimerAndStopAndNotifyCallsHandlerOnlyWhenRunning)
{
    timer.Setup(OnTick, &ticks, 100, true);
    timer.StopAndNotify();
    EXPECT_EQ(ticks.count, 0);

    ASSERT_TRUE(timer.Start());
    timer.Stop();
    Advance(300);
    EXPECT_EQ(ticks.count, 0);

    ASSERT_TRUE(timer.Start());
    timer.StopAndNotify();
    EXPECT_EQ(ticks.count, 1);
    EXPECT_EQ(ticks.flags, std::vector<bool>{true});
    EXPECT_EQ(timer.id, 0u);
    Advance(300);
    EXPECT_EQ(ticks.count, 1);
}

// Real time: the next tick of a repeating timer comes one period after the handler returned.
void SlowTick(tutil::Timer* timer, bool* flag)
{
    OnTick(timer, flag);
    tutil::Sleep(60);
}

TEST(TimerOnMessageLoop, NextTickComesOnePeriodAfterTheHandler)
{
    Ticks ticks;
    ticks.stopAfter = 3;
    tutil::Timer timer;
    timer.Setup(SlowTick, &ticks, 30, true);
    ASSERT_TRUE(timer.Start());
    EXPECT_TRUE(tsltest::PumpUntil([&] { return ticks.count == 3; }));
    ASSERT_EQ(ticks.times.size(), 3u);
    for (size_t i = 1; i < ticks.times.size(); ++i) EXPECT_GE(ticks.times[i] - ticks.times[i - 1], 90);
    timer.Stop();
}

// Each thread's timers fire only from that thread's own loop.
std::thread::id tickThread;

void RecordThread(tutil::Timer* timer, bool* flag)
{
    tickThread = std::this_thread::get_id();
    OnTick(timer, flag);
}

TEST(TimerOnMessageLoop, FiresOnlyInTheThreadThatStartedIt)
{
    Ticks ticks;
    tutil::Timer timer;
    timer.Setup(RecordThread, &ticks, 10, false);
    std::thread::id workerThread;
    std::thread worker([&] {
        workerThread = std::this_thread::get_id();
        ASSERT_TRUE(timer.Start());
        tutil::Sleep(60);  // due long ago, but nobody here has looked at the queue yet
        EXPECT_EQ(ticks.count, 0);
        EXPECT_TRUE(tsltest::PumpUntil([&] { return ticks.count == 1; }));
    });
    worker.join();
    EXPECT_EQ(ticks.count, 1);
    EXPECT_EQ(tickThread, workerThread);
    // The main thread's loop has nothing of the worker's to deliver.
    tsltest::PumpUntil([] { return false; }, 30);
    EXPECT_EQ(ticks.count, 1);
}

}  // namespace
