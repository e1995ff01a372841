// Animation tracks advanced against the registry's frame clock: the play modes, the frame
// requests, restarts and picking frames.
#include <gtest/gtest.h>

#include "view/AnimationTrack.h"
#include "view/WidgetRegistry.h"

namespace {

// These tests drive animation tracks through a registry whose clock is set by hand. Advance opens
// a frame at a given second, clears the request counter and advances the track once, so its return
// value belongs to that step alone. Started builds on it to hand out a track already running from
// kStart. Times passed to one track grow from call to call, as its time is the frame clock minus
// startTime.
constexpr uint64_t kStart = 5'000'000'000u;  // nanoseconds

// The cast cuts off decimals, so the added 0.5 rounds to the nearest nanosecond; At(0.25) is
// 5,250,000,000. Seconds must not be negative.
uint64_t At(double seconds) { return kStart + static_cast<uint64_t>(seconds * 1e9 + 0.5); }

// The two keys make the value twice the time over a length of half a second, so 0.25 s gives 0.5.
tegl::AnimationTrack Track(int32_t playMode)
{
    tegl::AnimationTrack track;
    track.keys = {{0.0f, 0.0f}, {0.5f, 1.0f}};
    track.playMode = playMode;
    return track;
}

class AnimationTracks : public ::testing::Test {
protected:
    // One normal frame at the time; the frame requests of that frame.
    uint32_t Advance(tegl::AnimationTrack& track, double seconds, bool picking = false)
    {
        registry.StartFrame(nullptr, nullptr, At(seconds), picking, true);
        registry.animationRequests = 0;
        // The three flags start an idle track, restart a track, and move it even in a picking
        // frame.
        registry.AdvanceAnimation(track, true, false, false);
        return registry.animationRequests;
    }
    tegl::AnimationTrack Started(int32_t playMode)
    {
        tegl::AnimationTrack track = Track(playMode);
        EXPECT_EQ(Advance(track, 0.0), 1u);
        EXPECT_TRUE(track.started && track.running && !track.finished);
        EXPECT_EQ(track.startTime, kStart);
        return track;
    }
    tegl::WidgetRegistry registry;
};

TEST_F(AnimationTracks, PlayedOnceItClampsAtTheEndAndStopsOneFrameLater)
{
    tegl::AnimationTrack track = Started(tegl::kPlayOnce);
    EXPECT_EQ(Advance(track, 0.25), 1u);
    EXPECT_FLOAT_EQ(track.time, 0.25f);
    EXPECT_FLOAT_EQ(track.Value(), 0.5f);

    // The end is found at 0.6 s: the time is cut to 0.5, but the track still runs and asks for the
    // one frame that stops it.
    EXPECT_EQ(Advance(track, 0.6), 1u);
    EXPECT_FLOAT_EQ(track.time, 0.5f);
    EXPECT_TRUE(track.finished);
    EXPECT_FLOAT_EQ(track.Value(), 1.0f);

    // The time is taken before the end rule, so the value past the last key is 0.
    EXPECT_EQ(Advance(track, 0.7), 0u);
    EXPECT_FALSE(track.running);
    EXPECT_FLOAT_EQ(track.time, 0.7f);
    EXPECT_EQ(track.Value(), 0.0f);

    EXPECT_EQ(Advance(track, 2.0), 0u);
    EXPECT_FLOAT_EQ(track.time, 0.7f);
}

TEST_F(AnimationTracks, LoopingItWrapsAndCountsTheLoops)
{
    tegl::AnimationTrack track = Started(tegl::kPlayLoop);
    // 1.2 s holds two whole loops of 0.5 s and leaves 0.2 s, whose value is 0.2 / 0.5 = 0.4.
    EXPECT_EQ(Advance(track, 1.2), 1u);
    EXPECT_EQ(track.loops, 2u);
    EXPECT_NEAR(track.time, 0.2f, 1e-5f);
    EXPECT_NEAR(track.Value(), 0.4f, 1e-5f);
    EXPECT_TRUE(track.running);
}

TEST_F(AnimationTracks, HoldingItStaysAtTheEndWithoutAskingForFrames)
{
    tegl::AnimationTrack track = Started(tegl::kPlayHold);
    EXPECT_EQ(Advance(track, 3.0), 0u);
    EXPECT_FLOAT_EQ(track.time, 0.5f);
    EXPECT_FALSE(track.finished);
    EXPECT_TRUE(track.running);
    EXPECT_FLOAT_EQ(track.Value(), 1.0f);
}

TEST_F(AnimationTracks, AnOtherModeFinishesAtTheEndWithoutClamping)
{
    tegl::AnimationTrack track = Started(7);
    EXPECT_EQ(Advance(track, 0.8), 1u);
    EXPECT_TRUE(track.finished);
    EXPECT_FLOAT_EQ(track.time, 0.8f);
    EXPECT_EQ(track.Value(), 0.0f);
}

TEST_F(AnimationTracks, PickingFramesLeaveTheTrackAsItIs)
{
    tegl::AnimationTrack idle = Track(tegl::kPlayOnce);
    EXPECT_EQ(Advance(idle, 0.0, true), 0u);
    EXPECT_FALSE(idle.started);

    tegl::AnimationTrack track = Started(tegl::kPlayOnce);
    EXPECT_EQ(Advance(track, 0.25, true), 0u);
    EXPECT_EQ(track.time, 0.0f);

    // Asked to move even when picking, it does.
    registry.StartFrame(nullptr, nullptr, At(0.25), true, true);
    registry.AdvanceAnimation(track, true, false, true);
    EXPECT_FLOAT_EQ(track.time, 0.25f);
    // The counter is not cleared by hand here; the picking frame before it asked for nothing, so 1
    // is this step's own request.
    EXPECT_EQ(registry.animationRequests, 1u);
}

TEST_F(AnimationTracks, ARestartBeginsAgainFromTimeZero)
{
    tegl::AnimationTrack track = Started(tegl::kPlayOnce);
    Advance(track, 0.6);
    Advance(track, 0.7);
    ASSERT_FALSE(track.running);
    track.restart = true;
    EXPECT_EQ(Advance(track, 1.0), 1u);
    EXPECT_FALSE(track.restart);
    EXPECT_TRUE(track.running && !track.finished);
    EXPECT_EQ(track.startTime, At(1.0));
    EXPECT_EQ(track.time, 0.0f);
    // The comma operator advances first and reads the value afterwards: 1.25 - 1.0 = 0.25 s, which
    // gives 0.5.
    EXPECT_FLOAT_EQ((Advance(track, 1.25), track.Value()), 0.5f);

    registry.StartFrame(nullptr, nullptr, At(1.3), false, true);
    registry.AdvanceAnimation(track, false, true, false);
    EXPECT_EQ(track.startTime, At(1.3));

    // Without startIfIdle an idle track stays idle.
    tegl::AnimationTrack idle = Track(tegl::kPlayOnce);
    registry.AdvanceAnimation(idle, false, false, false);
    EXPECT_FALSE(idle.started);
    EXPECT_EQ(idle.Value(), 0.0f);
}

TEST_F(AnimationTracks, WithoutKeysItStopsAtTheFirstAdvanceAfterItsStart)
{
    tegl::AnimationTrack track;
    EXPECT_EQ(Advance(track, 0.0), 1u);
    EXPECT_TRUE(track.running);
    EXPECT_EQ(Advance(track, 0.1), 0u);
    EXPECT_FALSE(track.running);
    EXPECT_EQ(track.Value(), 0.0f);
}

TEST_F(AnimationTracks, ATimeOnAKeyGivesThatKeysValue)
{
    tegl::AnimationTrack track;
    track.keys = {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 3.0f}};
    // 0.75 lies halfway between the last two keys: 1 + (3 - 1) * 0.5 = 2. The last key's own time
    // still counts as inside the track.
    for (const auto& [time, value] : {std::pair{0.0f, 0.0f}, {0.5f, 1.0f}, {0.75f, 2.0f}, {1.0f, 3.0f}}) {
        track.time = time;
        EXPECT_FLOAT_EQ(track.Value(), value) << time;
    }
}

TEST_F(AnimationTracks, ALoopOfLengthZeroHoldsItsOnlyTime)
{
    tegl::AnimationTrack track;
    track.keys = {{0.0f, 4.0f}};
    track.playMode = tegl::kPlayLoop;
    Advance(track, 0.0);
    // A single key at 0 leaves no length to wrap by, so neither the time nor the loop count moves,
    // yet frames are still requested.
    EXPECT_EQ(Advance(track, 1.0), 1u);
    EXPECT_EQ(track.loops, 0u);
    EXPECT_EQ(track.time, 0.0f);
    EXPECT_EQ(track.Value(), 4.0f);
}

}  // namespace
