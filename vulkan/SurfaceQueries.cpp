// Surface queries, answered for off-screen windows without a surface.
#include "vulkan/SurfaceQueries.h"

#include "vulkan/VulkanCalls.h"

namespace tgl {

bool SurfacePresentSupport(VkPhysicalDevice device, uint32_t family, VkSurfaceKHR surface)
{
    if (!surface) return true;
    VkBool32 present = VK_FALSE;
    return Vk().vkGetPhysicalDeviceSurfaceSupportKHR(device, family, surface, &present) == VK_SUCCESS &&
           present == VK_TRUE;
}

std::vector<VkSurfaceFormatKHR> SurfaceFormats(VkPhysicalDevice device, VkSurfaceKHR surface)
{
    if (!surface) return {{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR}};
    uint32_t count = 0;
    if (Vk().vkGetPhysicalDeviceSurfaceFormatsKHR(device, surface, &count, nullptr) != VK_SUCCESS) return {};
    std::vector<VkSurfaceFormatKHR> formats(count);
    if (Vk().vkGetPhysicalDeviceSurfaceFormatsKHR(device, surface, &count, formats.data()) < 0) return {};
    formats.resize(count);
    return formats;
}

uint32_t SurfacePresentModeCount(VkPhysicalDevice device, VkSurfaceKHR surface)
{
    if (!surface) return 1;  // frames are read back in order, as with FIFO
    uint32_t count = 0;
    if (Vk().vkGetPhysicalDeviceSurfacePresentModesKHR(device, surface, &count, nullptr) != VK_SUCCESS) return 0;
    return count;
}

}  // namespace tgl
