// Line widths and point sizes within the device's ranges.
#include "vulkan/DeviceLimits.h"

#include <algorithm>

#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

float Clamp(float value, const float range[2], bool featureEnabled)
{
    // Without the feature only 1 is drawn; so does a device whose range leaves 1 out.
    if (!featureEnabled || range[1] < 1.0f || range[0] > 1.0f) return 1.0f;
    return std::clamp(value, range[0], range[1]);
}

}  // namespace

float SupportedLineWidth(const VulkanDevice& device, float width)
{
    return Clamp(width, device.properties.limits.lineWidthRange, device.enabledFeatures.wideLines);
}

float SupportedPointSize(const VulkanDevice& device, float size)
{
    return Clamp(size, device.properties.limits.pointSizeRange, device.enabledFeatures.largePoints);
}

}  // namespace tgl
