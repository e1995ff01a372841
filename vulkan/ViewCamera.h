// tgl::ViewCamera: the camera a view draws with (not owned by the view), and the result of
// picking an id under the cursor.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Transform.h"
#include "foundation/Vector.h"

namespace tgl {

struct ViewCamera {
    std::string name;
    std::string secondName;
    int32_t mode = 0;
    float fieldOfView = 0.0f;  // the full vertical angle, radians
    float secondAngle = 0.0f;
    tvect::Transformf transform;  // camera to world; the camera looks along -z with +y up
    tvect::V3<float> target;      // world
    uint8_t allowRotation = 1;
    uint8_t secondFlag = 0;
};

struct PickResult {
    int32_t id = -1;  // -1 no pick was made, 0 nothing found
    float cursor[2] = {0.0f, 0.0f};
    float found[2] = {0.0f, 0.0f};  // view pixels
    uint8_t exact = 0;              // found at the cursor pixel itself
};

}  // namespace tgl
