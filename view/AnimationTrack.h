// tegl::AnimationTrack: a small key-framed animation that a widget owns (a fade, a count,
// a swing). The widget advances it once a frame against the registry's frame clock
// (WidgetRegistry::AdvanceAnimation); while it moves it asks the registry for further
// frames, so the view repaints until every track has come to rest.
#pragma once

#include <cstdint>
#include <vector>

#include "vulkan/CameraAnimation.h"

namespace tegl {

enum AnimationPlayMode : int32_t {
    kPlayOnce = 0,
    kPlayLoop = 1,
    kPlayHold = 2,  // any other value: finished at the end, the time not clamped
};

struct AnimationTrack {
    std::vector<tgl::CurveKey> keys;  // ascending time; the last key's time is the length
    uint64_t startTime = 0;           // the registry's frameTime at the last start
    float time = 0.0f;                // seconds since startTime, clamped or wrapped by playMode
    bool started = false;
    bool running = false;   // still needs frames
    bool finished = false;  // the end was reached (play once, and modes above hold)
    bool restart = false;   // the owner's request to start again at the next advance
    int32_t playMode = kPlayOnce;
    uint32_t loops = 0;  // completed loops (kPlayLoop)

    // The value at the current time: linear between keys, 0 past the last key.
    float Value() const { return tgl::CurveValueAt(keys, time); }
};

}  // namespace tegl
