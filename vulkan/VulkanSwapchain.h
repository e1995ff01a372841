// tgl::VulkanSwapchain: the Vulkan objects of one window. So far its surface, which the
// device choice scores devices against.
#pragma once

#include <vulkan/vulkan_core.h>

#include "platform/win/WinTypes.h"

namespace tgl {

class VulkanInstance;

class VulkanSwapchain {
public:
    VulkanInstance* instance = nullptr;
    VkSurfaceKHR surface = VK_NULL_HANDLE;  // stays null for an off-screen window

    // The window's surface, from the platform's window layer.
    bool CreateSurface(VulkanInstance& owner, win::HWND window);
    void Destroy();
};

}  // namespace tgl
