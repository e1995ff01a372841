// What a window's surface offers a physical device. An off-screen window has no surface:
// every graphics queue serves it, and its frames are made in B8G8R8A8_UNORM with the
// sRGB non-linear colour space, as a desktop swapchain offers them.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

bool SurfacePresentSupport(VkPhysicalDevice device, uint32_t family, VkSurfaceKHR surface);
std::vector<VkSurfaceFormatKHR> SurfaceFormats(VkPhysicalDevice device, VkSurfaceKHR surface);
uint32_t SurfacePresentModeCount(VkPhysicalDevice device, VkSurfaceKHR surface);

}  // namespace tgl
