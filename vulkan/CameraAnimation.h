// tgl::CameraAnimation: a camera flight from where the camera is to a target camera, a
// curve of (time, value) keys from time to progress, and the change it applies.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Vector.h"
#include "vulkan/ViewCamera.h"

namespace tgl {

class TVView;

// One key of a (time, value) curve.
struct CurveKey {
    float time;  // seconds
    float value;
};

// The curve of keys in ascending time at time t: the value of the first key not before t,
// linear from the key before it; 0 past the last key.
float CurveValueAt(const std::vector<CurveKey>& keys, float t);

struct CameraAnimation {
    using Key = CurveKey;

    std::vector<Key> keys;  // ascending time
    int64_t startTime = 0;  // performance counter, nanoseconds
    float currentTime = 0.0f;
    uint8_t started = 0, active = 0, finished = 0, restart = 0;
    int32_t repeatMode = 0;  // 0 play once, 1 loop, 2 hold at the end
    int32_t loopCount = 0;
    ViewCamera startCamera;
    tvect::V3<float> targetChange;
    float pivotScreen[2] = {0.0f, 0.0f};
    tvect::V3<float> pivotPoint;
    tvect::V3<float> translationChange;
    tvect::V3<float> angleChange;  // radians, each in (-pi, pi]
    tvect::V3<float> scaleChange{1.0f, 1.0f, 1.0f};
    int16_t eulerOrder = 0;
    float fieldOfViewChange = 0.0f;

    bool AddKey(float time, float value);
    // The curve's value at time t.
    float ValueAt(float t) const;
    void Start(const ViewCamera& current, const ViewCamera& target, const tvect::V3<float>& pivot,
               const float pivotScreenPosition[2], float minimumDuration, float duration, uint8_t scaleByRotation);
    void Step(TVView& view);
    // The frame step's clock: a restart request begins the flight now; later frames set the
    // current time, looping, holding or finishing at the last key (a finished flight turns
    // inactive one frame later). The caller then calls Step.
    void Advance(int64_t nowNanoseconds);
};

}  // namespace tgl
