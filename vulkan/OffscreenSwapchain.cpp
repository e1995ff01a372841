// The off-screen window's swapchain.
#include "vulkan/OffscreenSwapchain.h"

#include <algorithm>

#include "vulkan/Texture.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

// Imitates a window's swapchain with a ring of device images: Create makes them, Acquire hands out
// their indices in turn and Present notes the one last shown. Both pass the frame's semaphores
// through EmptySubmit, so signals and waits stay paired on the queue. Capabilities and Create
// share these usage flags, so the limits reported are those of the images made. The class has no
// destructor that frees the images, so Destroy must be called while the device's allocator still
// exists.
constexpr VkImageUsageFlags kImageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;

// A batch without command buffers still carries out its semaphore operations. Either handle may be
// null, which drops that half; no fence is passed, so success means only that the queue accepted
// the batch.
VkResult EmptySubmit(VkQueue queue, VkSemaphore wait, VkSemaphore signal)
{
    const VkPipelineStageFlags stage = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.waitSemaphoreCount = wait ? 1 : 0;
    submit.pWaitSemaphores = wait ? &wait : nullptr;
    submit.pWaitDstStageMask = wait ? &stage : nullptr;
    submit.signalSemaphoreCount = signal ? 1 : 0;
    submit.pSignalSemaphores = signal ? &signal : nullptr;
    return Vk().vkQueueSubmit(queue, 1, &submit, VK_NULL_HANDLE);
}

}  // namespace

bool OffscreenSwapchain::PresentSupport(VkPhysicalDevice device, uint32_t family)
{
    uint32_t count = 0;
    Vk().vkGetPhysicalDeviceQueueFamilyProperties(device, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    Vk().vkGetPhysicalDeviceQueueFamilyProperties(device, &count, families.data());
    // The range test comes first, so a family index past the end answers false instead of reading
    // outside the vector.
    return family < count && (families[family].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0;
}

std::vector<VkSurfaceFormatKHR> OffscreenSwapchain::Formats(VkPhysicalDevice device)
{
    std::vector<VkSurfaceFormatKHR> formats;
    // B8G8R8A8 is listed first when both formats qualify; the list is empty when neither can be a
    // colour attachment.
    for (VkFormat format : {VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_R8G8B8A8_UNORM}) {
        VkFormatProperties properties{};
        Vk().vkGetPhysicalDeviceFormatProperties(device, format, &properties);
        if (properties.optimalTilingFeatures & VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT)
            formats.push_back({format, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR});
    }
    return formats;
}

std::vector<VkPresentModeKHR> OffscreenSwapchain::PresentModes() { return {VK_PRESENT_MODE_FIFO_KHR}; }

VkSurfaceCapabilitiesKHR OffscreenSwapchain::Capabilities(const VulkanDevice& device, VkExtent2D clientSize)
{
    VkImageFormatProperties limits{};
    if (Vk().vkGetPhysicalDeviceImageFormatProperties(device.physicalDevice, device.surfaceFormat, VK_IMAGE_TYPE_2D,
                                                      VK_IMAGE_TILING_OPTIMAL, kImageUsage, 0, &limits) != VK_SUCCESS)
        limits = {};
    VkSurfaceCapabilitiesKHR capabilities{};
    capabilities.minImageCount = kMinImages;
    capabilities.maxImageCount = kMaxImages;
    capabilities.currentExtent = clientSize;
    capabilities.minImageExtent = {1, 1};
    capabilities.maxImageExtent = {limits.maxExtent.width, limits.maxExtent.height};
    capabilities.maxImageArrayLayers = std::max(1u, limits.maxArrayLayers);
    capabilities.supportedTransforms = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    capabilities.currentTransform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    capabilities.supportedCompositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    capabilities.supportedUsageFlags = kImageUsage;
    return capabilities;
}

bool OffscreenSwapchain::Create(VulkanDevice& device, VkFormat format, VkExtent2D size, uint32_t imageCount)
{
    // Images of an earlier Create are freed first, so the GPU must have finished with them before
    // this call.
    Destroy(device);
    for (uint32_t i = 0; i < imageCount; ++i) {
        Texture image;
        image.CreateImage(device, format, size, VK_IMAGE_TILING_OPTIMAL, kImageUsage, VK_SAMPLE_COUNT_1_BIT,
                          VMA_MEMORY_USAGE_GPU_ONLY);
        // Destroy frees the images made before the failing one, which never entered the lists.
        if (!image.image) {
            Destroy(device);
            return false;
        }
        // The two vectors grow in step because Destroy pairs them by index.
        images.push_back(image.image);
        allocations.push_back(image.allocation);
    }
    extent = size;
    nextImage = 0;
    return true;
}

VkResult OffscreenSwapchain::Acquire(VkQueue queue, VkSemaphore available, uint32_t& index)
{
    if (images.empty()) return VK_ERROR_OUT_OF_DATE_KHR;
    index = nextImage;
    // Three images give 0, 1, 2, then 0 again. The turn advances even if the submission below
    // fails.
    nextImage = (nextImage + 1) % static_cast<uint32_t>(images.size());
    return EmptySubmit(queue, VK_NULL_HANDLE, available);
}

VkResult OffscreenSwapchain::Present(VkQueue queue, VkSemaphore finished, uint32_t index)
{
    if (index >= images.size()) return VK_ERROR_OUT_OF_DATE_KHR;
    const VkResult result = EmptySubmit(queue, finished, VK_NULL_HANDLE);
    // A failed submission leaves the count and the last index unchanged.
    if (result == VK_SUCCESS) {
        lastPresented = index;
        ++presentCount;
    }
    return result;
}

void OffscreenSwapchain::Destroy(VulkanDevice& device)
{
    for (size_t i = 0; i < images.size(); ++i) vmaDestroyImage(device.allocator, images[i], allocations[i]);
    images.clear();
    allocations.clear();
    extent = {0, 0};
}

}  // namespace tgl
