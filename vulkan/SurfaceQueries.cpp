// Surface queries, answered by the off-screen swapchain for windows without a surface.
#include "vulkan/SurfaceQueries.h"

#include "vulkan/OffscreenSwapchain.h"
#include "vulkan/VulkanCalls.h"

namespace tgl {

// Answers what a surface supports: presenting from a queue family, formats and present modes. With
// a null surface each query goes to OffscreenSwapchain instead, so callers need no separate path.
// Failed Vulkan calls come back as false or an empty list, not as an error code.
bool SurfacePresentSupport(VkPhysicalDevice device, uint32_t family, VkSurfaceKHR surface)
{
    if (!surface) return OffscreenSwapchain::PresentSupport(device, family);
    VkBool32 present = VK_FALSE;
    return Vk().vkGetPhysicalDeviceSurfaceSupportKHR(device, family, surface, &present) == VK_SUCCESS &&
           present == VK_TRUE;
}

std::vector<VkSurfaceFormatKHR> SurfaceFormats(VkPhysicalDevice device, VkSurfaceKHR surface)
{
    if (!surface) return OffscreenSwapchain::Formats(device);
    uint32_t count = 0;
    if (Vk().vkGetPhysicalDeviceSurfaceFormatsKHR(device, surface, &count, nullptr) != VK_SUCCESS) return {};
    std::vector<VkSurfaceFormatKHR> formats(count);
    // Only negative results are errors; VK_INCOMPLETE is positive and still delivers a usable
    // list.
    if (Vk().vkGetPhysicalDeviceSurfaceFormatsKHR(device, surface, &count, formats.data()) < 0) return {};
    // The second call sets count to the number written, so if 4 were announced and 3 written, the
    // unused last entry is cut off.
    formats.resize(count);
    return formats;
}

std::vector<VkPresentModeKHR> SurfacePresentModes(VkPhysicalDevice device, VkSurfaceKHR surface)
{
    if (!surface) return OffscreenSwapchain::PresentModes();
    uint32_t count = 0;
    if (Vk().vkGetPhysicalDeviceSurfacePresentModesKHR(device, surface, &count, nullptr) != VK_SUCCESS) return {};
    std::vector<VkPresentModeKHR> modes(count);
    if (Vk().vkGetPhysicalDeviceSurfacePresentModesKHR(device, surface, &count, modes.data()) < 0) return {};
    modes.resize(count);
    return modes;
}

uint32_t SurfacePresentModeCount(VkPhysicalDevice device, VkSurfaceKHR surface)
{
    // Runs the full query, so a failure counts as 0 modes.
    return static_cast<uint32_t>(SurfacePresentModes(device, surface).size());
}

}  // namespace tgl
