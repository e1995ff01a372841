// The swapchain of an off-screen window, which has no surface: what the window would offer
// is answered from the device's own format and image limits, its images are device images
// of the surface format, and acquiring and presenting signal and wait the frame's
// semaphores through empty submissions, in the order a presenting swapchain keeps.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "vulkan/Allocator.h"

namespace tgl {

class VulkanDevice;

class OffscreenSwapchain {
public:
    static constexpr uint32_t kMinImages = 2;
    static constexpr uint32_t kMaxImages = 8;

    // Offers for a physical device: every graphics family presents; the two 8-bit
    // colour formats it can render to, in sRGB non-linear colour space; FIFO only.
    static bool PresentSupport(VkPhysicalDevice device, uint32_t family);
    static std::vector<VkSurfaceFormatKHR> Formats(VkPhysicalDevice device);
    static std::vector<VkPresentModeKHR> PresentModes();
    // The image limits of the device's surface format as colour attachment; the current
    // extent is left to the swapchain (0xFFFFFFFF) unless the client size is known.
    static VkSurfaceCapabilitiesKHR Capabilities(const VulkanDevice& device, VkExtent2D clientSize);

    // Device images of the format and extent; false (and nothing kept) when one fails.
    bool Create(VulkanDevice& device, VkFormat format, VkExtent2D size, uint32_t imageCount);
    // The next image in turn; the semaphore is signalled once the image may be drawn.
    VkResult Acquire(VkQueue queue, VkSemaphore available, uint32_t& index);
    // Waits for the semaphore before the image counts as shown.
    VkResult Present(VkQueue queue, VkSemaphore finished, uint32_t index);
    void Destroy(VulkanDevice& device);

    std::vector<VkImage> images;
    std::vector<VmaAllocation> allocations;
    VkExtent2D extent{0, 0};
    uint32_t nextImage = 0;
    uint32_t presentCount = 0;   // images shown so far
    uint32_t lastPresented = 0;  // the image shown last
};

}  // namespace tgl
