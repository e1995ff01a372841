// A window's surface.
#include "vulkan/VulkanSwapchain.h"

#include "platform/win/WinWindow.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanInstance.h"

namespace tgl {

bool VulkanSwapchain::CreateSurface(VulkanInstance& owner, win::HWND handle)
{
    if (!owner.instance) return false;
    if (surface) return true;
    instance = &owner;
    return win::CreateWindowSurface(handle, owner.instance, Vk().vkGetInstanceProcAddr, &surface) == VK_SUCCESS;
}

void VulkanSwapchain::Destroy()
{
    if (surface && instance && instance->instance) Vk().vkDestroySurfaceKHR(instance->instance, surface, nullptr);
    surface = VK_NULL_HANDLE;
}

}  // namespace tgl
