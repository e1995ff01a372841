// The registry's advance of an animation track to the frame's clock.
#include <cmath>

#include "view/AnimationTrack.h"
#include "view/WidgetRegistry.h"

namespace tegl {

void WidgetRegistry::AdvanceAnimation(AnimationTrack& track, bool startIfIdle, bool restartNow, bool evenWhenPicking)
{
    // Picking frames render the same picture again; they do not move time.
    if (!evenWhenPicking && pickingPass) return;
    if ((!track.started && startIfIdle) || restartNow || track.restart) {
        track.started = true;
        track.startTime = frameTime;
        track.time = 0.0f;
        track.loops = 0;
        track.restart = false;
        track.running = true;
        track.finished = false;
        ++animationRequests;
        return;
    }
    if (track.keys.empty()) {
        track.running = false;
        return;
    }
    if (!track.running) return;
    // The time is taken before the mode rule: a finished once-track ends past its last key.
    // Signed: a clock behind the start gives a time before it, not one far in the future.
    const auto elapsed = static_cast<int64_t>(frameTime - track.startTime);
    track.time = static_cast<float>(static_cast<double>(elapsed) / 1e6 / 1000.0);
    const float length = track.keys.back().time;
    if (track.time < length) {
        ++animationRequests;
        return;
    }
    switch (track.playMode) {
    case kPlayOnce:
        if (track.finished) {
            track.running = false;
            return;
        }
        track.time = length;
        track.finished = true;
        ++animationRequests;
        return;
    case kPlayLoop:
        // A track of length 0 has nothing to loop over: it holds its only time.
        if (length > 0.0f) {
            track.loops = static_cast<uint32_t>(std::floor(track.time / length));
            track.time -= static_cast<float>(track.loops) * length;
        } else {
            track.time = length;
        }
        ++animationRequests;
        return;
    case kPlayHold:
        if (!track.finished) track.time = length;
        return;
    default:
        track.finished = true;
        ++animationRequests;
        return;
    }
}

}  // namespace tegl
