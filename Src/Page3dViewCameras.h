// The camera records of the 3D view page: the default record, the preset of each viewCam
// value, and the turns and projection changes they are made of. Cameras turn about their
// target (or the origin) by rotations of row-major matrices.
#pragma once

#include <cstdint>

#include "foundation/Matrix33.h"
#include "vulkan/ViewCamera.h"

namespace ui {

// The field of view of an orthographic camera: so narrow that its rays are parallel.
constexpr float kOrthographicFieldOfView = 1e-4f;

// Orientation code 6, both fields of view pi/4, identity placement, target 0, rotation
// allowed, perspective.
tgl::ViewCamera DefaultViewCamera();
// orientation := R orientation, position := target + R (position - target).
void TurnAroundTarget(tgl::ViewCamera& camera, const tvect::M33<float>& rotation);
// The field of view becomes `to`, the camera moved along its line to the target so that
// the target's framing stays.
void ChangeFieldOfViewKeepingFraming(tgl::ViewCamera& camera, float to);
// Remembers the field of view and makes the camera orthographic, rotation not allowed;
// nothing when it is orthographic already.
void MakeOrthographic(tgl::ViewCamera& camera);
// Back to the remembered field of view, rotation allowed; nothing when it is perspective.
void MakePerspective(tgl::ViewCamera& camera);
// The camera reset and turned as the viewCam value asks (orientation, code and, for the
// perspective presets, the distance); the projection is left to the caller.
void OrientAsPreset(tgl::ViewCamera& camera, int16_t viewCam, float perspectiveDistance);
// The preset of a viewCam value from a default record; false for a value above 8.
bool SetPreset(tgl::ViewCamera& camera, int16_t viewCam, float perspectiveDistance);

}  // namespace ui
