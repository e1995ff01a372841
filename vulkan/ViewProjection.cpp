// The view's camera transforms, near and far planes, projection matrix and pixel
// parameters.
#include <algorithm>
#include <cmath>

#include "vulkan/TVView.h"

namespace tgl {

// Derives the camera transforms, the depth range, the projection matrix and the pixel parameters.
// UpdateProjection picks the planes from the distance to the camera's target, UpdateClipPlanes
// from two boxes. Both refresh the transforms first and call SetPixelParameters last, because it
// reads the planes they have just stored. Without a camera they reset the transforms and return,
// leaving the matrix and the planes as they were.
void FillProjection(float projection[16], float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    std::fill(projection, projection + 16, 0.0f);
    const float tangent = std::tan(fieldOfView / 2.0f);
    projection[0] = 1.0f / (aspect * tangent);
    projection[5] = -1.0f / tangent;  // Vulkan's clip space points y down
    // Maps the near plane to depth 0 and the far plane to 1. With near 1 and far 11 this entry and
    // entry 14 are both -1.1: z = -11 gives 12.1 - 1.1 = 11, and dividing by w = 11 gives 1.
    projection[10] = farPlane / (nearPlane - farPlane);
    projection[11] = -1.0f;
    projection[14] = -(nearPlane * farPlane) / (farPlane - nearPlane);
}

void TVView::UpdateCameraTransforms()
{
    if (!camera) {
        cameraWorld = {};
        viewTransform = {};
        return;
    }
    cameraWorld =
        tvect::Transformf::Compose(tvect::Transformf::Combine(camera->transform, navigationDelta), scenePlacement);
    cameraWorld.t = cameraWorld.t + scenePlacement.t;
    viewTransform = tvect::Transformf::Relative({}, cameraWorld);
}

void TVView::SetPixelParameters()
{
    // The negated angle makes pixelFactor negative, so its product with the negative z of a point
    // in front of the camera is a positive size per pixel. A 90 degree view 200 high has factor
    // -0.01, hence 0.5 units per pixel at z = -50.
    const float tangent = std::tan(-camera->fieldOfView / 2.0f);
    // The sum reduces to far / (far - near), so a point at distance d has depth depthScale -
    // depthOffset / d, the same value the projection matrix yields.
    const float depthScale = (farPlane + nearPlane) / (2.0f * (farPlane - nearPlane)) + 0.5f;
    const float depthOffset = nearPlane * farPlane / (farPlane - nearPlane);
    pixels = {width / 2.0f, height / 2.0f, tangent / (height / 2.0f), depthScale, depthOffset};
    logical = {logicalWidth / 2.0f, logicalHeight / 2.0f, tangent / (logicalHeight / 2.0f), depthScale, depthOffset};
}

void TVView::UpdateProjection(float projection[16])
{
    UpdateCameraTransforms();
    if (!camera) return;
    const double distance = (cameraWorld.t - camera->target).Length();
    const double spread = 30.0 * distance * std::tan(double(camera->fieldOfView) / 2.0);
    farPlane = static_cast<float>(distance + spread);
    // Near must stay above zero. At distance 10 with a 90 degree view the spread is 300, so far
    // becomes 310 and near 0.031.
    nearPlane = distance - spread < 0.0 ? farPlane / 10000.0f : static_cast<float>(distance - spread);
    FillProjection(projection, camera->fieldOfView, width / height, nearPlane, farPlane);
    SetPixelParameters();
}

void TVView::UpdateClipPlanes(const float outerBox[6], const float innerBox[6], float projection[16], float depthShift,
                              float* secondProjection)
{
    UpdateCameraTransforms();
    if (!camera) return;
    tvect::V3<float> outerMin{outerBox[0], outerBox[1], outerBox[2]}, outerMax{outerBox[3], outerBox[4], outerBox[5]};
    tvect::V3<float> innerMin{innerBox[0], innerBox[1], innerBox[2]}, innerMax{innerBox[3], innerBox[4], innerBox[5]};
    tvect::TransformBox(viewTransform, outerMin, outerMax);
    tvect::TransformBox(viewTransform, innerMin, innerMax);
    const float d1 = std::min(-outerMin.z, -outerMax.z);
    const float d2 = std::max(-outerMin.z, -outerMax.z);
    const float innerNearest = std::min(-innerMax.z, -innerMin.z) * 0.99999f;
    float nearValue = std::max(d1 * 0.99999f, 1e-6f);
    const float mid = (d1 + d2) / 2.0f;
    float farValue = mid + (d2 - mid) * 1.01f;
    // Limits the range to about 1000 times near, to save depth precision, though the inner box may
    // still pull near closer. An outer box from 0 to 1000 gives far 1005 and near 1.005; an inner
    // box starting at 0.5 then lowers near to just under 0.5.
    nearValue = std::max(nearValue, (farValue - nearValue) / 1000.0f);
    if (innerNearest > 0.0f && innerNearest < nearValue) nearValue = innerNearest;
    // A box wholly behind the camera shows nothing, but the depth range must stay valid.
    if (!(farValue > nearValue)) farValue = nearValue * 10000.0f;
    nearPlane = nearValue;
    farPlane = farValue;
    const float aspect = width / height;
    FillProjection(projection, camera->fieldOfView, aspect, nearPlane, farPlane);
    if (secondProjection) {
        // The shift is a fraction of the depth range: near 1, far 11 and 0.1 give planes at 2 and
        // 12. The stored planes stay unshifted, so the pixel parameters match the first matrix.
        const float shift = (farPlane - nearPlane) * depthShift;
        FillProjection(secondProjection, camera->fieldOfView, aspect, nearPlane + shift, farPlane + shift);
    }
    SetPixelParameters();
}

}  // namespace tgl
