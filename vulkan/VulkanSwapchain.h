// tgl::VulkanSwapchain: the presentation objects of one window: its surface, swapchain,
// depth and multisampled colour attachments, one framebuffer and command buffer per image,
// and the synchronisation of two frames in flight. Everything runs on the window's thread
// with the device lock held.
//
// A window without a display (off-screen) has no Vulkan surface: its `surface` and
// `swapchain` stay null and it presents through the off-screen swapchain. HasSurface and
// HasSwapchain answer for both kinds; callers ask them rather than the handles.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "platform/win/WinTypes.h"
#include "vulkan/Allocator.h"
#include "vulkan/OffscreenSwapchain.h"

namespace tgl {

class VulkanInstance;
class VulkanDevice;
class Window;

class VulkanSwapchain {
public:
    static constexpr uint32_t kFramesInFlight = 2;

    uint32_t frameIndex = 0;
    uint32_t imageIndex = 0;
    VulkanInstance* instance = nullptr;
    VulkanDevice* device = nullptr;  // set once the surface passed CheckSurface
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    std::vector<VkImageView> imageViews;
    VkImage depthImage = VK_NULL_HANDLE;
    VmaAllocation depthAllocation = nullptr;
    VkImageView depthView = VK_NULL_HANDLE;
    VkImage colorImage = VK_NULL_HANDLE;  // multisampled, only above one sample
    VmaAllocation colorAllocation = nullptr;
    VkImageView colorView = VK_NULL_HANDLE;
    VkSemaphore imageAvailable[kFramesInFlight] = {};
    VkSemaphore renderFinished[kFramesInFlight] = {};
    VkFence inFlight[kFramesInFlight] = {};
    std::vector<VkFramebuffer> framebuffers;
    std::vector<VkCommandBuffer> commandBuffers;
    VkPresentModeKHR presentMode = VK_PRESENT_MODE_FIFO_KHR;
    VkExtent2D extent{0, 0};
    bool depthAttachment = true;
    bool stencil = true;
    Window* window = nullptr;
    win::HWND windowHandle = nullptr;  // for a new surface after the old one was lost
    bool offscreenSurface = false;     // the window has no display: see above
    OffscreenSwapchain offscreen;      // the images of an off-screen window

    // The window's surface, from the platform's window layer.
    bool CreateSurface(VulkanInstance& owner, win::HWND handle);
    bool HasSurface() const { return surface || offscreenSurface; }
    bool HasSwapchain() const { return swapchain || !offscreen.images.empty(); }
    bool CheckSurface(VulkanDevice& candidate, bool depth, bool withStencil);
    bool Rebuild();
    bool CreateSwapchain(VulkanDevice& chosen, uint32_t requestedWidth, uint32_t requestedHeight,
                         uint32_t minimumImages);
    bool CreateAttachments(VkDevice logicalDevice);
    bool CreateFramebuffers(VkDevice logicalDevice);
    void RecordCommandBuffers(VkCommandPool pool);
    void DrawFrame();
    void DestroyAttachments();
    void Destroy();

private:
    bool QueryCapabilities(VkSurfaceCapabilitiesKHR& capabilities) const;
    VkExtent2D ClientExtent() const;
    uint32_t SampleCount() const;
    VkCommandPool CommandPool() const;  // the device's, through the window's view
    bool CreateSyncObjects(VkDevice logicalDevice);
    bool MakeSwapchain(VulkanDevice& chosen, const VkSurfaceCapabilitiesKHR& capabilities, uint32_t imageCount);
    void DestroySwapchain();
    // After the surface was lost: a new one for the stored window, accepted again.
    bool RecreateSurface();
    void DestroyLostSurface();
    VkResult AcquireImage();
    VkResult PresentImage();
};

}  // namespace tgl
