// Camera flights: the key curve, the change from the start camera to the target camera,
// the clock, and the camera of the current time.
#include "vulkan/CameraAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/Placement.h"
#include "vulkan/TVView.h"

namespace tgl {

namespace {

// Moves a view's camera from a start to a target along a curve from time to progress. Start stores
// the start camera and the differences to the target and lays two keys; Advance turns the clock
// into currentTime, and Step reads the curve there and sets the camera. Start does not begin the
// flight by itself: restart must be set, and the next Advance then activates it.
constexpr float kPi = std::numbers::pi_v<float>;

// Into (-pi, pi].
float WrapAngle(float angle)
{
    // 3*pi/2 becomes -pi/2: floor gives 0 turns and the second step takes off 2*pi.
    angle -= 2.0f * kPi * std::floor(angle / (2.0f * kPi));
    return angle > kPi ? angle - 2.0f * kPi : angle;
}

}  // namespace

bool CameraAnimation::AddKey(float time, float value)
{
    if (time < 0.0f) return false;
    if (keys.empty() || time >= keys.back().time) {
        keys.push_back({time, value});
        return true;
    }
    // Going before the first later key keeps the times ascending, which CurveValueAt relies on; a
    // key of equal time lands after those already there.
    const auto later = std::find_if(keys.begin(), keys.end(), [time](const Key& key) { return key.time > time; });
    keys.insert(later, {time, value});
    return true;
}

float CameraAnimation::ValueAt(float t) const { return CurveValueAt(keys, t); }

float CurveValueAt(const std::vector<CurveKey>& keys, float t)
{
    const auto at = std::find_if(keys.begin(), keys.end(), [t](const CurveKey& key) { return key.time >= t; });
    if (at == keys.end()) return 0.0f;
    if (at == keys.begin()) return at->value;
    const CurveKey& before = *(at - 1);
    // The key before is strictly earlier than t, so the divisor is above zero. Keys (0, 0) and (2,
    // 1) give 0.25 at t = 0.5.
    return before.value + (t - before.time) / (at->time - before.time) * (at->value - before.value);
}

void CameraAnimation::Start(const ViewCamera& current, const ViewCamera& target, const tvect::V3<float>& pivot,
                            const float pivotScreenPosition[2], float minimumDuration, float duration,
                            uint8_t scaleByRotation)
{
    startCamera = current;
    targetChange = target.target - current.target;
    fieldOfViewChange = target.fieldOfView - current.fieldOfView;
    // The world-space change that turns the start transform into the target one.
    const tvect::Transformf change =
        tvect::Transformf::Combine(tvect::Transformf::InverseOf(current.transform), target.transform);
    const tvect::Placement<float> placement = tvect::Placement<float>::FromTransform(change, 0);
    translationChange = placement.position;
    // Wrapping makes the flight turn the short way and keeps the scaled length below within
    // duration.
    angleChange = {WrapAngle(placement.rotation.x), WrapAngle(placement.rotation.y), WrapAngle(placement.rotation.z)};
    scaleChange = placement.scale;
    // The order the angles were taken in above; Step must rebuild the rotation with the same one.
    eulerOrder = 0;
    pivotPoint = pivot;
    pivotScreen[0] = pivotScreenPosition[0];
    pivotScreen[1] = pivotScreenPosition[1];
    float length = duration;
    // duration then stands for a half turn: with 2 seconds, a largest angle of pi/2 takes 1
    // second, unless minimumDuration is longer.
    if (scaleByRotation)
        length =
            duration * std::max({std::fabs(angleChange.x), std::fabs(angleChange.y), std::fabs(angleChange.z)}) / kPi;
    keys.clear();
    AddKey(0.0f, 0.0f);
    AddKey(std::max(minimumDuration, length), 1.0f);
}

void CameraAnimation::Step(TVView& view)
{
    if (!active || !view.camera) return;
    ViewCamera& camera = *view.camera;
    const float p = ValueAt(currentTime);
    // Without a change of field of view the flight blends position, rotation and scale; otherwise
    // the zoom below runs and those changes are not used.
    if (fieldOfViewChange == 0.0f) {
        tvect::Placement<float> step;
        step.position = translationChange * p;
        step.rotation = angleChange * p;
        // Scale blends from 1, not 0, so p = 0 leaves the start transform as it is; a change of 3
        // gives 2 at p = 0.5.
        step.scale = tvect::V3<float>{1.0f, 1.0f, 1.0f} + (scaleChange - tvect::V3<float>{1.0f, 1.0f, 1.0f}) * p;
        step.order = eulerOrder;
        camera.transform = tvect::Transformf::Combine(startCamera.transform, step.ToTransform());
        camera.target = startCamera.target + targetChange * p;
        return;
    }
    // A zoom: eased, with the distance to the target following the field of view.
    const float eased = std::sin(p * kPi / 2.0f);
    camera.fieldOfView = startCamera.fieldOfView + fieldOfViewChange * eased;
    const float startDistance = (startCamera.transform.t - startCamera.target).Length();
    const float distance = std::tan(startCamera.fieldOfView) / std::tan(camera.fieldOfView) * startDistance;
    camera.target = startCamera.target;
    tvect::V3<float> outward = camera.transform.t - camera.target;
    if (outward.Length() != 0.0f) {
        outward.SetLength(distance);
        camera.transform.t = camera.target + outward;
    }
    // The pivot stays on its screen position.
    const tvect::V3<float> q = camera.transform.InverseApply(pivotPoint);
    // World size of one pixel at the pivot's depth. In front of the camera q.z is negative, and so
    // is the tangent: q.z = -10, a 90 degree field and height 1000 give 0.02.
    const float unit = q.z * std::tan(-camera.fieldOfView / 2.0f) / (view.height / 2.0f);
    const float currentX = view.width / 2.0f + q.x / unit;
    const float currentY = view.height / 2.0f - q.y / unit;
    // The camera moves against the wanted shift of the pivot; y has the other sign because screen
    // y grows downwards. The matrix then turns the shift from camera into world axes.
    const tvect::V3<float> shift{-(pivotScreen[0] - currentX) * unit, (pivotScreen[1] - currentY) * unit, 0.0f};
    camera.transform.t = camera.transform.t + tvect::M33<float>::Apply(shift, camera.transform.m);
    camera.target = pivotPoint;
}

void CameraAnimation::Advance(int64_t nowNanoseconds)
{
    if (restart) {
        startTime = nowNanoseconds;
        currentTime = 0.0f;
        started = 1;
        active = 1;
        finished = 0;
        restart = 0;
        loopCount = 0;
        return;
    }
    if (!active) return;
    if (keys.empty() || finished) {
        active = 0;
        return;
    }
    // Subtracted as integers and divided as double, since a float could not hold the nanosecond
    // counter exactly.
    float t = static_cast<float>(static_cast<double>(nowNanoseconds - startTime) / 1e9);
    const float end = keys.back().time;
    if (t >= end) {
        if (repeatMode == 1 && end > 0.0f) {
            // With end = 2 and t = 5, loopCount is 2 and t becomes 1.
            loopCount = static_cast<int32_t>(std::floor(t / end));
            t -= static_cast<float>(loopCount) * end;
        } else {
            // Clamped because the curve yields 0 past its last key, which would throw the camera
            // back to the start.
            t = end;
            if (repeatMode != 1 && repeatMode != 2) finished = 1;
        }
    }
    currentTime = t;
}

}  // namespace tgl
