// tgl::DeviceRequirements: what the device wrapper asks of a physical device, feature by
// feature and format by format, each with the score a device earns by offering it.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

struct FeatureRequirement {
    bool required = false;
    int32_t score = 0;
};

struct SurfaceFormatChoice {
    VkFormat format = VK_FORMAT_UNDEFINED;
    VkColorSpaceKHR colorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    int32_t score = 0;
};

struct DepthFormatChoice {
    VkFormat format = VK_FORMAT_UNDEFINED;
    int32_t score = 0;
};

struct DeviceRequirements {
    FeatureRequirement wideLines;
    FeatureRequirement fillModeNonSolid;
    FeatureRequirement geometryShader;
    FeatureRequirement tessellationShader;
    FeatureRequirement sampleRateShading;
    std::vector<SurfaceFormatChoice> surfaceFormats;
    bool surfaceFormatRequired = false;
    std::vector<DepthFormatChoice> depthFormats;
    bool depthFormatRequired = false;
};

}  // namespace tgl
