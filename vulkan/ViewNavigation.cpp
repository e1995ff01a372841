// Turning a mouse drag into a camera move, and fitting the camera to a box.
#include <cmath>

#include "foundation/EulerAngles.h"
#include "vulkan/TVView.h"

namespace tgl {

namespace {

constexpr double kDegreesPerPixel = 0.3;
constexpr float kDegreesPerRadian = 57.29578f;

// Into [0, 360) for positive angles; negative ones land in (0, 360] (a whole negative turn
// gives 360, as the wrap has always done).
double WrapDegrees(double angle)
{
    const double turns = std::trunc(angle / 360.0) - (angle < 0.0 ? 1.0 : 0.0);
    return angle - 360.0 * turns;
}

}  // namespace

tvect::Transformf& TVView::NavigationDelta(tvect::Transformf& out, const float a[2], const float b[2],
                                           int32_t mode) const
{
    out = {};
    if (!camera) return out;
    const float dx = a[0] - b[0];
    const float dy = a[1] - b[1];
    const tvect::Transformf& c = camera->transform;
    const tvect::V3<float> target = c.InverseApply(camera->target);
    tvect::V3<float> angles;  // pitch about x, yaw about y, radians
    tvect::V3<float> move;
    if (mode == 0) {
        if (camera->allowRotation) {
            angles.x = static_cast<float>(WrapDegrees(dy * kDegreesPerPixel)) / kDegreesPerRadian;
            angles.y = static_cast<float>(WrapDegrees(dx * kDegreesPerPixel)) / kDegreesPerRadian;
        }
    } else if (mode == 1) {
        move.z = (c.t - camera->target).Length() / 500.0f * dx;
    } else if (mode == 2) {
        const float pixel = target.z * pixels.pixelFactor;
        move = {dx * pixel, -dy * pixel, 0.0f};
    }
    // L(x) = R (x + move - T) + T in camera coordinates, then C L C^-1 in world ones.
    tvect::Transformf local;
    local.m = tvect::EulerToMatrix(angles, 0);
    local.t = tvect::M33<float>::Apply(move - target, local.m) + target;
    out = tvect::Transformf::Combine(tvect::Transformf::Combine(tvect::Transformf::InverseOf(c), local), c);
    return out;
}

bool TVView::FitTransformToBox(const float box[6], tvect::Transformf& out, float margin) const
{
    if (!camera || camera->fieldOfView == 0.0f || width == 0.0f || height == 0.0f) return false;
    const tvect::Transformf& c = camera->transform;
    tvect::V3<float> lo{box[0], box[1], box[2]}, hi{box[3], box[4], box[5]};
    tvect::TransformBox(tvect::Transformf::InverseOf(c), lo, hi);
    const float boxWidth = hi.x - lo.x;
    const float boxHeight = hi.y - lo.y;
    const float mu = (2.0f * margin >= width || 2.0f * margin >= height) ? 0.0f : margin;
    const float aspect = (width - 2.0f * mu) / (height - 2.0f * mu);
    const float tangent = std::tan(camera->fieldOfView / 2.0f);
    float angle, size;
    if (aspect * boxHeight > boxWidth) {
        angle = 2.0f * std::atan((1.0f - 2.0f * mu / height) * tangent);
        size = boxHeight;
    } else {
        angle = 2.0f * std::atan((1.0f - 2.0f * mu / width) * tangent) * aspect;
        size = boxWidth;
    }
    // The distance divides by the angle itself, not by its tangent: the fit has always
    // kept that little extra room.
    const tvect::V3<float> position{(lo.x + hi.x) / 2.0f, (lo.y + hi.y) / 2.0f, hi.z + size / angle};
    out = {c.m, c.Apply(position)};
    return true;
}

}  // namespace tgl
