// Camera flights: the key curve, the change and duration a flight starts with, the camera
// it gives over time, and the frame clock.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "foundation/EulerAngles.h"
#include "tests/foundation/MathTestHelpers.h"
#include "vulkan/CameraAnimation.h"
#include "vulkan/TVView.h"

namespace {

using tvect::V3;

constexpr float kPi = std::numbers::pi_v<float>;
// The frame clock counts in nanoseconds, while key times are in seconds.
constexpr int64_t kSecond = 1000000000;

// Keeps the stored order, so comparing the result checks the sorting and not just the set of
// times.
std::vector<float> Times(const tgl::CameraAnimation& animation)
{
    std::vector<float> times;
    for (const auto& key : animation.keys) times.push_back(key.time);
    return times;
}

TEST(CameraAnimationKeys, StayInTimeOrder)
{
    tgl::CameraAnimation animation;
    ASSERT_TRUE(animation.AddKey(0, 0));
    ASSERT_TRUE(animation.AddKey(1, 1));
    ASSERT_TRUE(animation.AddKey(0.5f, 0.25f));
    EXPECT_EQ(Times(animation), (std::vector<float>{0, 0.5f, 1}));
    // A negative time is refused, and the comparison below shows that the keys stay as they were.
    EXPECT_FALSE(animation.AddKey(-0.1f, 3));
    EXPECT_EQ(Times(animation), (std::vector<float>{0, 0.5f, 1}));
    // A key of an existing time goes after the keys of that time.
    ASSERT_TRUE(animation.AddKey(0.5f, 0.75f));
    // Goes behind the earlier key at time 1, which makes it the last one, keys[4], with value 2.
    ASSERT_TRUE(animation.AddKey(1, 2));
    ASSERT_EQ(animation.keys.size(), 5u);
    EXPECT_EQ(animation.keys[1].value, 0.25f);
    EXPECT_EQ(animation.keys[2].value, 0.75f);
    EXPECT_EQ(animation.keys[4].value, 2.0f);
}

TEST(CameraAnimationKeys, ValueIsLinearBetweenKeysAndZeroPastTheLast)
{
    tgl::CameraAnimation animation;
    // Without any keys the curve is 0 everywhere.
    EXPECT_EQ(animation.ValueAt(0.3f), 0.0f);
    animation.AddKey(1, 2);
    animation.AddKey(3, 6);
    // Before the first key its value holds, so time 0 gives 2. Between the keys, time 2.5 is three
    // quarters of the way: 2 + 0.75 * 4 = 5. The last key's own time still gives 6, but anything
    // later gives 0 and not 6, so a flight must not be evaluated past its last key.
    const float cases[][2] = {{0, 2}, {1, 2}, {2, 4}, {2.5f, 5}, {3, 6}, {3.5f, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(animation.ValueAt(c[0]), c[1]) << c[0];
}

// Cameras made here differ in their rotation alone, so the duration and angle tests measure
// nothing else.
tgl::ViewCamera Turned(V3<float> angles)
{
    tgl::ViewCamera camera;
    camera.fieldOfView = 0.8f;
    camera.transform = {tvect::EulerToMatrix(angles, 0), {0, 0, 10}};
    return camera;
}

struct DurationCase {
    float angle, minimum, expected;
};

TEST(CameraAnimationStart, DurationScalesByTheLargestTurn)
{
    // A half turn takes the full 0.9 and smaller turns their share of it: kPi / 2 gives 0.9 / 2 =
    // 0.45. In the last case the minimum of 0.6 lifts that result.
    const DurationCase cases[] = {{kPi, 0, 0.9f}, {kPi / 2, 0, 0.45f}, {kPi / 2, 0.6f, 0.6f}};
    const float pivotScreen[2] = {0, 0};
    for (const DurationCase& c : cases) {
        tgl::CameraAnimation animation;
        animation.Start(Turned({}), Turned({0, c.angle, 0}), {}, pivotScreen, c.minimum, 0.9f, 1);
        ASSERT_EQ(animation.keys.size(), 2u);
        EXPECT_EQ(animation.keys[0].time, 0.0f);
        EXPECT_EQ(animation.keys[0].value, 0.0f);
        EXPECT_NEAR(animation.keys[1].time, c.expected, 1e-5f) << c.angle;
        EXPECT_EQ(animation.keys[1].value, 1.0f);
    }
    // Without scaling the duration is the given one.
    tgl::CameraAnimation plain;
    plain.Start(Turned({}), Turned({0, kPi / 2, 0}), {}, pivotScreen, 0, 0.9f, 0);
    EXPECT_EQ(plain.keys[1].time, 0.9f);
}

TEST(CameraAnimationStart, AnglesAreWrappedIntoAHalfTurnEitherWay)
{
    tgl::CameraAnimation animation;
    const float pivotScreen[2] = {0, 0};
    // A turn of 3 * kPi / 2 becomes 3 * kPi / 2 - 2 * kPi = -kPi / 2, so the camera goes the short
    // way round. scaleChange is a factor, and no change means 1, not 0.
    animation.Start(Turned({}), Turned({0, 0, 3 * kPi / 2}), {}, pivotScreen, 0, 1, 0);
    EXPECT_TRUE(VectorNear(animation.angleChange, V3<float>{0, 0, -kPi / 2}, 1e-5));
    EXPECT_TRUE(VectorNear(animation.scaleChange, V3<float>{1, 1, 1}, 1e-5));
}

// start and target are only inputs to a flight. Step writes through the view into camera, and that
// is where the tests look for the result.
class CameraFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        start.fieldOfView = 0.8f;
        start.transform = {tvect::EulerToMatrix(V3<float>{0.1f, 0.2f, 0.3f}, 0), {1, 2, 10}};
        start.target = {0, 0, 0};
        target = start;
        target.transform = {tvect::EulerToMatrix(V3<float>{-0.4f, 1.1f, 0.5f}, 0), {-3, 4, 6}};
        target.target = {1, 1, 1};
        camera = start;
        view.camera = &camera;
        view.Resize(400, 300);
    }
    // Sets the time directly and so bypasses Advance. The test must have called Start and set
    // active beforehand, or the step does nothing.
    void StepAt(float t)
    {
        animation.currentTime = t;
        animation.Step(view);
    }
    tgl::ViewCamera start, target, camera;
    tgl::CameraAnimation animation;
    tgl::TVView view{nullptr};
    // The centre of the 400 by 300 view set up above.
    const float pivotScreen[2] = {200, 150};
};

TEST_F(CameraFlight, AMoveStartsAtTheStartAndEndsAtTheTarget)
{
    animation.Start(start, target, {}, pivotScreen, 0, 1, 0);
    // Start leaves the flight inactive, as AnInactiveFlightMovesNothing relies on, so it is
    // switched on by hand.
    animation.active = 1;
    camera = target;  // the step sets the camera wholly from the start
    StepAt(0);
    EXPECT_TRUE(MatrixNear(camera.transform.m, start.transform.m, 1e-6));
    EXPECT_TRUE(VectorNear(camera.transform.t, start.transform.t, 1e-5));
    EXPECT_TRUE(VectorNear(camera.target, start.target, 0));
    // Exactly the last key's time, since the key curve drops to 0 beyond it.
    StepAt(animation.keys.back().time);
    EXPECT_TRUE(MatrixNear(camera.transform.m, target.transform.m, 1e-5));
    EXPECT_TRUE(VectorNear(camera.transform.t, target.transform.t, 1e-4));
    EXPECT_TRUE(VectorNear(camera.target, target.target, 1e-6));
    EXPECT_EQ(camera.fieldOfView, start.fieldOfView);
}

TEST_F(CameraFlight, EqualCamerasKeepStill)
{
    animation.Start(start, start, {}, pivotScreen, 0, 1, 0);
    animation.active = 1;
    for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
        StepAt(t);
        EXPECT_TRUE(MatrixNear(camera.transform.m, start.transform.m, 1e-6)) << t;
        EXPECT_TRUE(VectorNear(camera.transform.t, start.transform.t, 1e-5)) << t;
        EXPECT_TRUE(VectorNear(camera.target, start.target, 0)) << t;
    }
}

TEST_F(CameraFlight, AnInactiveFlightMovesNothing)
{
    animation.Start(start, target, {}, pivotScreen, 0, 1, 0);
    // Placed away from the start, so a step that wrote anything at time 0 would show as a jump
    // back to it.
    camera = target;
    StepAt(0);
    EXPECT_EQ(camera.transform, target.transform);
}

TEST_F(CameraFlight, AZoomEndsAtTheTargetFieldOfViewWithThePivotInPlace)
{
    target = start;
    target.fieldOfView = 0.4f;
    // A point 10 units in front of the camera and off its axis, so the camera has to shift as well
    // as zoom to bring it to the centre of the view.
    const V3<float> pivot = start.transform.Apply({0.5f, -0.25f, -10});
    animation.Start(start, target, pivot, pivotScreen, 0, 1, 0);
    animation.active = 1;
    StepAt(0);
    EXPECT_FLOAT_EQ(camera.fieldOfView, start.fieldOfView);
    StepAt(animation.keys.back().time);
    EXPECT_FLOAT_EQ(camera.fieldOfView, target.fieldOfView);
    EXPECT_TRUE(VectorNear(camera.target, pivot, 0));
    // The pivot lies on its screen position.
    const V3<float> q = camera.transform.InverseApply(pivot);
    // The size of one pixel at the pivot's depth. The camera looks along negative z, so q.z and
    // the tangent are both negative and the result is positive; 150 is half the view's height.
    const float unit = q.z * std::tan(-camera.fieldOfView / 2) / 150.0f;
    EXPECT_NEAR(200 + q.x / unit, pivotScreen[0], 1e-2f);
    // Subtracted, because screen rows count downwards while the camera's y points up.
    EXPECT_NEAR(150 - q.y / unit, pivotScreen[1], 1e-2f);
    EXPECT_TRUE(MatrixNear(camera.transform.m, start.transform.m, 0));
}

TEST(CameraAnimationClock, ARestartBeginsAndAOnceFlightFinishes)
{
    tgl::CameraAnimation animation;
    animation.AddKey(0, 0);
    animation.AddKey(2, 1);
    animation.restart = 1;
    animation.loopCount = 4;
    // The first Advance after a restart takes the given time as the start, so the flight begins at
    // 0 whatever the clock shows, and the old loop count is cleared.
    animation.Advance(5 * kSecond);
    EXPECT_TRUE(animation.active && animation.started);
    EXPECT_FALSE(animation.restart || animation.finished);
    EXPECT_EQ(animation.startTime, 5 * kSecond);
    EXPECT_EQ(animation.currentTime, 0.0f);
    EXPECT_EQ(animation.loopCount, 0);
    animation.Advance(6 * kSecond);
    EXPECT_FLOAT_EQ(animation.currentTime, 1.0f);
    // 3.5 seconds after the start lies past the last key at 2, so the time is held there. The
    // flight is finished but still active for this frame, which lets the end position be applied;
    // the next Advance switches it off.
    animation.Advance(8 * kSecond + kSecond / 2);
    EXPECT_EQ(animation.currentTime, 2.0f);
    EXPECT_TRUE(animation.finished && animation.active);
    animation.Advance(9 * kSecond);
    EXPECT_FALSE(animation.active);
}

struct RepeatCase {
    int32_t mode;
    float seconds;
    float time;
    int32_t loops;
};

TEST(CameraAnimationClock, LoopAndHoldPastTheLastKey)
{
    // Mode 1 loops: 5.5 seconds over keys that span 2 are two full rounds with 1.5 left. Mode 2
    // holds the last key's time, so 7 seconds give 2. Neither mode finishes by itself.
    const RepeatCase cases[] = {{1, 5.5f, 1.5f, 2}, {1, 1.0f, 1.0f, 0}, {2, 7.0f, 2.0f, 0}};
    for (const RepeatCase& c : cases) {
        tgl::CameraAnimation animation;
        animation.repeatMode = c.mode;
        animation.AddKey(0, 0);
        animation.AddKey(2, 1);
        animation.restart = 1;
        // Uses up the restart with start time 0, so the next call's time is also the time elapsed.
        animation.Advance(0);
        animation.Advance(static_cast<int64_t>(c.seconds * kSecond));
        EXPECT_FLOAT_EQ(animation.currentTime, c.time) << c.mode << " " << c.seconds;
        EXPECT_EQ(animation.loopCount, c.loops) << c.mode << " " << c.seconds;
        EXPECT_TRUE(animation.active && !animation.finished) << c.mode;
    }
}

TEST(CameraAnimationClock, AFlightWithoutKeysTurnsInactive)
{
    tgl::CameraAnimation animation;
    animation.restart = 1;
    animation.Advance(0);
    animation.Advance(kSecond);
    EXPECT_FALSE(animation.active);
}

}  // namespace
