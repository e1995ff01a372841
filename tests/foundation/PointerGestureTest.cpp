// Tests of tutil::PointerGesture: the gesture sequences, timed by the thread timers on the
// message loop, with a manual clock and once in real time.
#include "foundation/PointerGesture.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/foundation/MessagePump.h"

namespace {

// A copy of the values reported, needed because one record is reused and changed for the whole
// gesture.
struct Seen {
    int32_t button, action, phase;
    float x, y;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{button " << s.button << ", action " << s.action << ", phase " << s.phase << ", " << s.x << ","
               << s.y << "}";
}

// Stands in for both the window and its view: it owns the live record the gesture code works on,
// keeps the view's copy, and lists each report in order of arrival.
class FakeWindow final : public tutil::GestureWindow {
public:
    // A failed assertion can end a test while the timer is still armed; it must not outlive the
    // window it reports to.
    ~FakeWindow() { record.timer.Stop(); }
    tegl::MouseEvent& GestureRecord() override { return record; }
    void KeepGesture(const tegl::MouseEvent& copy) override { viewCopy = copy; }
    void OnMouse(const tegl::MouseEvent& reported) override
    {
        // The view's copy is in place before the window hears of the gesture.
        EXPECT_EQ(viewCopy.action, reported.action);
        EXPECT_EQ(viewCopy.phase, reported.phase);
        seen.push_back({reported.button, reported.action, reported.phase, reported.currentPosition[0],
                        reported.currentPosition[1]});
    }

    tegl::MouseEvent record;
    tegl::MouseEvent viewCopy;
    std::vector<Seen> seen;
};

// Runs the gestures on a manual clock, so that limits such as 299 against 300 ms can be tested
// exactly and without waiting.
class PointerGestureTest : public ::testing::Test {
protected:
    void SetUp() override { win::SetManualClock(true); }
    void TearDown() override
    {
        // Stopped before the real clock returns, so that no timer armed in manual time is left for
        // the next test.
        window.record.timer.Stop();
        win::SetManualClock(false);
    }
    void Wait(win::DWORD ms)
    {
        // The clock moves first; the pump then delivers the timers that have come due.
        win::AdvanceManualClock(ms);
        tsltest::PumpPending();
    }
    void Press(float x, float y, int32_t button = 0)
    {
        const float p[2] = {x, y};
        tutil::PointerGesture::OnPress(window.record, &window, button, 0, p);
    }
    // Passes button 0 even after a press with another button, which lets the tests see that
    // reports use the button stored at the press.
    void Release(float x, float y)
    {
        const float p[2] = {x, y};
        tutil::PointerGesture::OnRelease(window.record, &window, 0, 0, p);
    }
    void Move(float x, float y, int32_t modifiers = 0)
    {
        const float p[2] = {x, y};
        tutil::PointerGesture::OnMove(window.record, &window, modifiers, p);
    }

    FakeWindow window;
};

TEST(MouseEvent, IsAnEightyByteRecordThatStartsAllZero)
{
    tegl::MouseEvent record;
    EXPECT_EQ(sizeof(record), 80u);
    EXPECT_EQ(record.phase, 0);
    EXPECT_EQ(record.action, 0);
    EXPECT_FALSE(record.timer.Running());
}

// The 140 ms run from the release, not from the press: at 139 ms nothing has been reported, and
// one more millisecond brings action 4. The 100 ms before the release stay below the 300 ms at
// which holding would become a drag.
TEST_F(PointerGestureTest, PressAndReleaseGiveClick140msAfterRelease)
{
    Press(5, 5);
    EXPECT_EQ(window.seen, (std::vector<Seen>{{0, 0, 3, 5, 5}}));
    Wait(100);
    Release(5, 5);
    EXPECT_EQ(window.seen.size(), 1u);  // nothing reported yet
    Wait(139);
    EXPECT_EQ(window.seen.size(), 1u);
    Wait(1);
    ASSERT_EQ(window.seen.size(), 2u);
    EXPECT_EQ(window.seen[1], (Seen{0, 4, 2, 5, 5}));
    EXPECT_FALSE(window.record.timer.Running());
}

// The second press reports action 5 at once instead of waiting for its release. It passes button 0
// at (6, 6), yet the report shows button 1 at (5, 5) from the first press. Its own release then
// adds neither a click nor a report, and only leaves action 3 in the record.
TEST_F(PointerGestureTest, SecondPressWithin140msIsDoubleClickWithoutNewTimer)
{
    Press(5, 5, 1);
    Release(5, 5);
    Wait(100);
    Press(6, 6);
    ASSERT_EQ(window.seen.size(), 2u);
    EXPECT_EQ(window.seen[1], (Seen{1, 5, 2, 5, 5}));  // button and positions keep their values
    EXPECT_FALSE(window.record.timer.Running());
    Release(6, 6);
    Wait(500);
    EXPECT_EQ(window.seen.size(), 2u);
    EXPECT_EQ(window.record.action, 3);
}

// Action 2 goes through phase 0 at the start, 1 for each move and 2 at the release. The start is
// reported by the timer, without any move, and the move after the release is a plain one with
// action 1.
TEST_F(PointerGestureTest, HoldingStartsDragAt300ms)
{
    Press(5, 5);
    Wait(299);
    EXPECT_EQ(window.seen.size(), 1u);
    Wait(1);
    Move(8, 9);
    Release(9, 9);
    Move(9, 12);
    EXPECT_EQ(window.seen, (std::vector<Seen>{
                               {0, 0, 3, 5, 5}, {0, 2, 0, 5, 5}, {0, 2, 1, 8, 9}, {0, 2, 2, 9, 9}, {0, 1, 2, 9, 12}}));
}

// The distance is a straight line: 6 and 8 give the square root of 100, exactly 10, which is not
// yet beyond the limit. The move to 10.5 only starts the drag, so its own position is not
// reported.
TEST_F(PointerGestureTest, DragStartsOnlyBeyondTenUnitsFromThePress)
{
    Press(0, 0);
    Move(6, 8);  // exactly 10
    EXPECT_EQ(window.seen.size(), 1u);
    Move(10.5f, 0);
    ASSERT_EQ(window.seen.size(), 2u);
    EXPECT_EQ(window.seen[1], (Seen{0, 2, 0, 0, 0}));  // still the press position
    Wait(1000);
    EXPECT_EQ(window.seen.size(), 2u);  // the hold timer was stopped
}

// A move of exactly 2 still waits for a second press. Beyond that the click is reported early at
// the press position, the triggering move is not reported itself, and the timer must be stopped or
// a second click would follow.
TEST_F(PointerGestureTest, MovingBeyondTwoAfterReleaseClicksAtOnce)
{
    Press(0, 0);
    Release(0, 0);
    Move(2, 0);
    EXPECT_EQ(window.seen.size(), 1u);
    Move(2.5f, 0);
    ASSERT_EQ(window.seen.size(), 2u);
    EXPECT_EQ(window.seen[1], (Seen{0, 4, 2, 0, 0}));
    Wait(1000);
    EXPECT_EQ(window.seen.size(), 2u);
}

// The record stays at action 4 after the click. A further release changes it silently to 3, after
// which a move is reported as a plain one.
TEST_F(PointerGestureTest, ReleaseAfterClickReportsNothingAndLeavesReleased)
{
    Press(0, 0);
    Release(0, 0);
    Wait(140);
    ASSERT_EQ(window.seen.size(), 2u);
    Release(0, 0);
    EXPECT_EQ(window.seen.size(), 2u);
    EXPECT_EQ(window.record.action, 3);
    Move(1, 1);
    EXPECT_EQ(window.seen.back(), (Seen{0, 1, 2, 1, 1}));
}

// The first move counts because a new record starts at position (0, 0). After that a change of
// modifiers alone is enough for a report.
TEST_F(PointerGestureTest, MoveToSamePlaceWithSameModifiersReportsNothing)
{
    Move(3, 4, 1);
    Move(3, 4, 1);
    EXPECT_EQ(window.seen.size(), 1u);
    Move(3, 4, 2);
    EXPECT_EQ(window.seen.size(), 2u);
}

// One step forward arrives as x = -1 with button 3. That button is only in the report: afterwards
// the record holds the 4 that was passed in, both as button and as press modifiers.
TEST_F(PointerGestureTest, WheelStepReportsNegatedStepsAsButtonThree)
{
    tutil::PointerGesture::OnWheel(window.record, &window, 4, 120 / 120);
    ASSERT_EQ(window.seen.size(), 1u);
    EXPECT_EQ(window.seen[0].button, 3);
    EXPECT_EQ(window.seen[0].x, -1.0f);
    EXPECT_EQ(window.record.button, 4);
    EXPECT_EQ(window.record.pressModifiers, 4);
}

// The 300 ms and 140 ms timers in real time on this thread's message loop.
TEST(PointerGestureOnMessageLoop, ClickAndDragComeFromTheThreadLoop)
{
    FakeWindow window;
    const float p[2] = {1, 1};
    // Times are read before the call that arms the timer: the clock may tick in between.
    const win::clock_t pressed = win::clock();
    tutil::PointerGesture::OnPress(window.record, &window, 0, 0, p);
    // The press is the first entry and the drag start from the hold timer the second. Only lower
    // time bounds are checked, because a busy loop may deliver a timer late but never early.
    ASSERT_TRUE(tsltest::PumpUntil([&] { return window.seen.size() == 2; }));
    EXPECT_GE(win::clock() - pressed, 300);
    EXPECT_EQ(window.seen[1], (Seen{0, 2, 0, 1, 1}));
    tutil::PointerGesture::OnRelease(window.record, &window, 0, 0, p);

    tutil::PointerGesture::OnPress(window.record, &window, 0, 0, p);
    const win::clock_t released = win::clock();
    tutil::PointerGesture::OnRelease(window.record, &window, 0, 0, p);
    // Five entries by now: press, drag start, drag end, second press, click. The click is
    // therefore at index 4.
    ASSERT_TRUE(tsltest::PumpUntil([&] { return window.seen.size() == 5; }));
    EXPECT_GE(win::clock() - released, 140);
    EXPECT_EQ(window.seen[4], (Seen{0, 4, 2, 1, 1}));
}

}  // namespace
