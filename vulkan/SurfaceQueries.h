// What a window's surface offers a physical device. An off-screen window has no surface:
// its offers are those of the off-screen swapchain, answered from the device's own
// queue families and formats.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

bool SurfacePresentSupport(VkPhysicalDevice device, uint32_t family, VkSurfaceKHR surface);
std::vector<VkSurfaceFormatKHR> SurfaceFormats(VkPhysicalDevice device, VkSurfaceKHR surface);
std::vector<VkPresentModeKHR> SurfacePresentModes(VkPhysicalDevice device, VkSurfaceKHR surface);
uint32_t SurfacePresentModeCount(VkPhysicalDevice device, VkSurfaceKHR surface);

}  // namespace tgl
