// The push constants of the point pipeline's vertex stage; the point size is set within
// what the device draws.
#pragma once

#include "vulkan/DeviceLimits.h"

namespace tgl {

struct PointPushConstants {
    float transf[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float pointSize = 1;

    void SetPointSize(const VulkanDevice& device, float size) { pointSize = SupportedPointSize(device, size); }
};

static_assert(sizeof(PointPushConstants) == 68);

}  // namespace tgl
