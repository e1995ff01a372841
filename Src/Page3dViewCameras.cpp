// The camera records of the 3D view page and their presets.
#include "Src/Page3dViewCameras.h"

#include <cmath>
#include <numbers>

#include "foundation/AxisRotation.h"
#include "view/ViewPage.h"

namespace ui {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr uint8_t kAxisX = 0, kAxisY = 1, kAxisZ = 2;

// The persp preset's turns, in radians as the table gives them.
constexpr float kPerspectiveTilt = 1.3962634f;  // 80 degrees
constexpr float kPerspectiveTurn = 0.7853981f;  // 45 degrees

void Turn(tgl::ViewCamera& camera, uint8_t axis, float angle)
{
    TurnAroundTarget(camera, tvect::AxisRotation<float>(axis, angle));
}

}  // namespace

tgl::ViewCamera DefaultViewCamera()
{
    tgl::ViewCamera camera;
    camera.mode = 6;
    camera.fieldOfView = kPi / 4;
    camera.secondAngle = kPi / 4;
    camera.allowRotation = 1;
    camera.secondFlag = 0;
    return camera;
}

// Both orientation and offset from the target take the same rotation, so the distance to the
// target is kept. A camera standing at its target only changes orientation.
void TurnAroundTarget(tgl::ViewCamera& camera, const tvect::M33<float>& rotation)
{
    camera.transform.m = tvect::M33<float>::Mul(camera.transform.m, rotation);
    camera.transform.t = camera.target + tvect::M33<float>::Apply(camera.transform.t - camera.target, rotation);
}

void ChangeFieldOfViewKeepingFraming(tgl::ViewCamera& camera, float to)
{
    // Must be read before the field of view is overwritten below. From pi/4 to 1e-4 the ratio is
    // about 1 / 0.0001 = 10000, so a camera 600 from its target moves to about 6000000. A target
    // angle of zero would divide by zero.
    const float ratio = std::tan(camera.fieldOfView) / std::tan(to);
    camera.transform.t = camera.target + (camera.transform.t - camera.target) * ratio;
    camera.fieldOfView = to;
}

void MakeOrthographic(tgl::ViewCamera& camera)
{
    // A second call would otherwise store the narrow angle as the remembered one, and
    // MakePerspective could not get back to the real field of view.
    if (camera.secondFlag) return;
    camera.secondAngle = camera.fieldOfView;
    ChangeFieldOfViewKeepingFraming(camera, kOrthographicFieldOfView);
    camera.allowRotation = 0;
    camera.secondFlag = 1;
}

void MakePerspective(tgl::ViewCamera& camera)
{
    if (!camera.secondFlag) return;
    ChangeFieldOfViewKeepingFraming(camera, camera.secondAngle);
    camera.allowRotation = 1;
    camera.secondFlag = 0;
}

void OrientAsPreset(tgl::ViewCamera& camera, int16_t viewCam, float perspectiveDistance)
{
    // Only the transform is reset: the target stays, and if it is not 0 the turns below also move
    // the position off the origin.
    camera.transform = {};
    switch (viewCam) {
    case tegl::kCameraBottom:
        Turn(camera, kAxisX, kPi);
        camera.mode = 1;
        break;
    case tegl::kCameraFront:
        Turn(camera, kAxisX, kPi / 2);
        camera.mode = 4;
        break;
    case tegl::kCameraBack:
        Turn(camera, kAxisX, -kPi / 2);
        // Rotations do not commute, so this turn has to follow the one about X.
        Turn(camera, kAxisY, kPi);
        camera.mode = 5;
        break;
    case tegl::kCameraLeft:
        Turn(camera, kAxisX, kPi / 2);
        Turn(camera, kAxisZ, kPi / 2);
        camera.mode = 2;
        break;
    case tegl::kCameraRight:
        Turn(camera, kAxisX, kPi / 2);
        Turn(camera, kAxisZ, -kPi / 2);
        camera.mode = 3;
        break;
    case tegl::kCameraPerspective:
    case tegl::kCameraOrthographic:
        // About the origin, not the target.
        camera.transform.t = {0.0f, 0.0f, perspectiveDistance};
        // The distance is set first so that these turns carry the position along: 600 ends at a
        // height of about 104 and about 418 along both x and y, in magnitude.
        camera.transform.MulAssign(tvect::AxisRotation<float>(kAxisX, kPerspectiveTilt));
        camera.transform.MulAssign(tvect::AxisRotation<float>(kAxisZ, kPerspectiveTurn));
        camera.mode = 6;
        break;
    default: break;  // top and floor: identity, the code stays
    }
}

bool SetPreset(tgl::ViewCamera& camera, int16_t viewCam, float perspectiveDistance)
{
    // Checked before the camera is touched, so a refused value leaves it as it was.
    if (viewCam < 0 || viewCam >= tegl::kCameraPresetCount) return false;
    camera = DefaultViewCamera();
    OrientAsPreset(camera, viewCam, perspectiveDistance);
    // Comes after the orientation, whose reset of the transform would discard the moved position.
    // Presets standing at the target stay there, as their offset is zero.
    if (viewCam != tegl::kCameraPerspective) MakeOrthographic(camera);
    return true;
}

}  // namespace ui
