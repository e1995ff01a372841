// A window's surface, swapchain, attachments and framebuffers, and their destruction.
#include "vulkan/VulkanSwapchain.h"

#include "platform/win/WinWindow.h"
#include "vulkan/SurfaceQueries.h"
#include "vulkan/SwapchainChoices.h"
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/Texture.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"
#include "vulkan/VulkanInstance.h"
#include "vulkan/Window.h"

namespace tgl {

namespace {

// Gives a window something to draw into: a real swapchain or, when the window layer yields a null
// surface, a set of off-screen images. CreateSurface comes first, CheckSurface ties the surface to
// a device, CreateSwapchain builds images, sync objects and attachments, and CreateFramebuffers
// follows once the window has its render pass. offscreenSurface steers the steps that differ
// between the two kinds. DestroyLostSurface keeps the device and sync objects so that
// CreateSwapchain can start again with a new surface, while Destroy drops the sync objects too.
bool IsStencilFormat(VkFormat format)
{
    return format == VK_FORMAT_D24_UNORM_S8_UINT || format == VK_FORMAT_D32_SFLOAT_S8_UINT;
}

}  // namespace

// An existing surface is kept and counts as success. The owner and window handle are stored even
// if creation then fails, because RecreateSurface repeats the call with them.
bool VulkanSwapchain::CreateSurface(VulkanInstance& owner, win::HWND handle)
{
    if (!owner.instance) return false;
    if (HasSurface()) return true;
    instance = &owner;
    windowHandle = handle;
    VkSurfaceKHR created = VK_NULL_HANDLE;
    if (win::CreateWindowSurface(handle, owner.instance, Vk().vkGetInstanceProcAddr, &created) != VK_SUCCESS)
        return false;
    // Success with a null handle is how the window layer reports a window without a real surface.
    offscreenSurface = created == VK_NULL_HANDLE;
    surface = created;
    return true;
}

// Accepts the surface only if the device, as already set up, can serve it: same queue families, a
// fitting depth format, and the chosen colour format and colour space still offered as a pair. The
// device member is set only on acceptance.
bool VulkanSwapchain::CheckSurface(VulkanDevice& candidate, bool depth, bool withStencil)
{
    QueueFamilies families;
    if (!VulkanDevice::FindQueueFamilies(candidate.physicalDevice, surface, families)) return false;
    if (families.present != candidate.presentFamily || families.graphics != candidate.graphicsFamily ||
        families.compute != candidate.computeFamily)
        return false;
    if (depth && candidate.depthFormat == VK_FORMAT_UNDEFINED) return false;
    // A depth-only format such as VK_FORMAT_D32_SFLOAT passes without stencil but is refused here
    // when stencil is wanted.
    if (depth && withStencil && !IsStencilFormat(candidate.depthFormat)) return false;
    bool offered = false;
    for (const VkSurfaceFormatKHR& format : SurfaceFormats(candidate.physicalDevice, surface))
        offered = offered || (format.format == candidate.surfaceFormat && format.colorSpace == candidate.colorSpace);
    if (!offered) return false;
    device = &candidate;
    return true;
}

// All ones in both fields is the currentExtent value with which Vulkan marks a surface whose size
// the swapchain decides.
VkExtent2D VulkanSwapchain::ClientExtent() const
{
    // The window layer does not tell an off-screen window's client size yet: the surface
    // leaves the size to the swapchain, as some real surfaces do.
    return {0xFFFFFFFFu, 0xFFFFFFFFu};
}

// Reads the device member without a check, so it must be set first; CreateSwapchain does that at
// its start.
bool VulkanSwapchain::QueryCapabilities(VkSurfaceCapabilitiesKHR& capabilities) const
{
    if (offscreenSurface) {
        capabilities = OffscreenSwapchain::Capabilities(*device, ClientExtent());
        return true;
    }
    return Vk().vkGetPhysicalDeviceSurfaceCapabilitiesKHR(device->physicalDevice, surface, &capabilities) == VK_SUCCESS;
}

// Null as soon as one link of the chain is missing, which makes DestroyAttachments skip freeing
// the command buffers.
VkCommandPool VulkanSwapchain::CommandPool() const
{
    return window && window->view && window->view->device ? window->view->device->commandPool : VK_NULL_HANDLE;
}

// The result is at least 1: no window, or a key of 0 or 1, gives 1, and a key of 4 gives 4.
uint32_t VulkanSwapchain::SampleCount() const { return window && window->key.samples > 1 ? window->key.samples : 1; }

// Does nothing while a surface exists. Otherwise it needs the instance and window handle kept from
// an earlier CreateSurface, and holds the new surface to the same depth and stencil demands.
bool VulkanSwapchain::RecreateSurface()
{
    if (HasSurface()) return true;
    if (!instance || !device) return false;
    VulkanDevice& accepted = *device;
    if (!CreateSurface(*instance, windowHandle)) return false;
    if (CheckSurface(accepted, depthAttachment, stencil)) return true;
    // A surface the device cannot serve is given up; the next rebuild tries again.
    device = &accepted;
    DestroyLostSurface();
    return false;
}

bool VulkanSwapchain::CreateSwapchain(VulkanDevice& chosen, uint32_t requestedWidth, uint32_t requestedHeight,
                                      uint32_t minimumImages)
{
    // Must precede RecreateSurface and QueryCapabilities, which both read this member.
    device = &chosen;
    // A lost surface was destroyed: the window gets a new one before anything asks it.
    if (!RecreateSurface()) return false;
    presentMode = ChoosePresentMode(SurfacePresentModes(chosen.physicalDevice, surface));
    VkSurfaceCapabilitiesKHR capabilities{};
    if (!QueryCapabilities(capabilities)) return false;
    extent = ChooseExtent(capabilities, requestedWidth, requestedHeight);
    // Vulkan allows no swapchain of zero size, as a minimised window may ask for. The old one is
    // dropped and false returned, while surface and sync objects stay for the next attempt.
    if (extent.width == 0 || extent.height == 0) {
        DestroySwapchain();
        return false;
    }
    if (!MakeSwapchain(chosen, capabilities, ChooseImageCount(capabilities, minimumImages))) return false;
    if (!CreateSyncObjects(chosen.logicalDevice)) return false;
    return CreateAttachments(chosen.logicalDevice);
}

bool VulkanSwapchain::MakeSwapchain(VulkanDevice& chosen, const VkSurfaceCapabilitiesKHR& capabilities,
                                    uint32_t imageCount)
{
    if (offscreenSurface) {
        return offscreen.Create(chosen, chosen.surfaceFormat, extent, imageCount);
    }
    // The create info points at this array when the families differ, so it must live until
    // vkCreateSwapchainKHR has returned.
    const uint32_t families[] = {chosen.graphicsFamily, chosen.presentFamily};
    VkSwapchainCreateInfoKHR info{};
    info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
    info.surface = surface;
    // Only a lower bound: the driver may make more images, so CreateAttachments asks for the real
    // count.
    info.minImageCount = imageCount;
    info.imageFormat = chosen.surfaceFormat;
    info.imageColorSpace = chosen.colorSpace;
    info.imageExtent = extent;
    info.imageArrayLayers = 1;
    info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    // With graphics family 0 and present family 2, both are listed and the images need no
    // ownership transfer between the queues. Vulkan wants distinct indices in that list, so equal
    // families take the exclusive mode.
    if (chosen.graphicsFamily != chosen.presentFamily) {
        info.imageSharingMode = VK_SHARING_MODE_CONCURRENT;
        info.queueFamilyIndexCount = 2;
        info.pQueueFamilyIndices = families;
    } else {
        info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    }
    info.preTransform = ChooseTransform(capabilities);
    info.compositeAlpha = ChooseCompositeAlpha(capabilities);
    info.presentMode = presentMode;
    info.clipped = VK_TRUE;
    // Null on the first creation; on a rebuild it lets the driver hand over from the swapchain
    // that still holds the surface.
    info.oldSwapchain = swapchain;
    VkSwapchainKHR created = VK_NULL_HANDLE;
    const VkResult result = Vk().vkCreateSwapchainKHR(chosen.logicalDevice, &info, nullptr, &created);
    // The old swapchain is retired by the creation either way.
    if (swapchain) Vk().vkDestroySwapchainKHR(chosen.logicalDevice, swapchain, nullptr);
    // A failed creation leaves null here, so the handle destroyed just above is not destroyed a
    // second time by DestroySwapchain.
    swapchain = result == VK_SUCCESS ? created : VK_NULL_HANDLE;
    return swapchain != VK_NULL_HANDLE;
}

bool VulkanSwapchain::CreateSyncObjects(VkDevice logicalDevice)
{
    // Made once and kept until Destroy: a swapchain remade after a zero size or a lost
    // surface keeps the frames' semaphores and fences.
    if (inFlight[0]) return true;
    VkSemaphoreCreateInfo semaphoreInfo{};
    semaphoreInfo.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    VkFenceCreateInfo fenceInfo{};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // Created signalled, so that a wait on a fence before its first submit returns at once instead
    // of blocking forever.
    fenceInfo.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    for (uint32_t i = 0; i < kFramesInFlight; ++i)
        if (Vk().vkCreateFence(logicalDevice, &fenceInfo, nullptr, &inFlight[i]) != VK_SUCCESS ||
            Vk().vkCreateSemaphore(logicalDevice, &semaphoreInfo, nullptr, &imageAvailable[i]) != VK_SUCCESS ||
            Vk().vkCreateSemaphore(logicalDevice, &semaphoreInfo, nullptr, &renderFinished[i]) != VK_SUCCESS)
            return false;
    frameIndex = 0;
    return true;
}

// Overwrites the depth, colour and view handles without releasing what they held, so on a rebuild
// DestroyAttachments has to come first. After a false return, what was already made stays in the
// members for DestroyAttachments to free.
bool VulkanSwapchain::CreateAttachments(VkDevice logicalDevice)
{
    const uint32_t samples = SampleCount();
    if (depthAttachment) {
        Texture depth;
        depth.CreateImage(*device, device->FindDepthFormat(stencil), extent, VK_IMAGE_TILING_OPTIMAL,
                          VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, static_cast<VkSampleCountFlagBits>(samples),
                          VMA_MEMORY_USAGE_GPU_ONLY);
        depthImage = depth.image;
        depthAllocation = depth.allocation;
        // The view's aspects must suit the format: stencil is named only when a stencil format was
        // asked for.
        const VkImageAspectFlags aspect =
            stencil ? VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT : VK_IMAGE_ASPECT_DEPTH_BIT;
        if (!depthImage ||
            !CreateImageView(logicalDevice, depthImage, depthView, device->FindDepthFormat(stencil), aspect, {}))
            return false;
    }
    // Swapchain images have one sample per pixel, so multisampled drawing needs a colour image of
    // its own. Transient usage tells the driver that its contents need not be kept in memory
    // beyond the pass.
    if (samples != 1) {
        Texture colour;
        colour.CreateImage(*device, device->surfaceFormat, extent, VK_IMAGE_TILING_OPTIMAL,
                           VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSIENT_ATTACHMENT_BIT,
                           static_cast<VkSampleCountFlagBits>(samples), VMA_MEMORY_USAGE_GPU_ONLY);
        colorImage = colour.image;
        colorAllocation = colour.allocation;
        if (!colorImage || !CreateImageView(logicalDevice, colorImage, colorView, device->surfaceFormat,
                                            VK_IMAGE_ASPECT_COLOR_BIT, {}))
            return false;
    }
    std::vector<VkImage> images;
    if (offscreenSurface) {
        images = offscreen.images;
    } else {
        uint32_t count = 0;
        if (Vk().vkGetSwapchainImagesKHR(logicalDevice, swapchain, &count, nullptr) != VK_SUCCESS) return false;
        images.resize(count);
        if (Vk().vkGetSwapchainImagesKHR(logicalDevice, swapchain, &count, images.data()) != VK_SUCCESS) return false;
        // The second call writes back how many images it delivered, so the list is cut to that
        // number.
        images.resize(count);
    }
    // Filled with nulls first, so that a failure midway leaves only real views or nulls for
    // DestroyAttachments to go through.
    imageViews.assign(images.size(), VK_NULL_HANDLE);
    for (size_t i = 0; i < images.size(); ++i)
        if (!CreateImageView(logicalDevice, images[i], imageViews[i], device->surfaceFormat, VK_IMAGE_ASPECT_COLOR_BIT,
                             {}))
            return false;
    return true;
}

// Needs the views from CreateAttachments and the window's render pass. Entries can still be null
// afterwards, so a user of the list must check the one it takes.
bool VulkanSwapchain::CreateFramebuffers(VkDevice logicalDevice)
{
    framebuffers.assign(imageViews.size(), VK_NULL_HANDLE);
    for (size_t i = 0; i < imageViews.size(); ++i) {
        // All framebuffers share the one colour and one depth view; only the swapchain image's
        // view changes with i.
        const std::vector<VkImageView> attachments = FramebufferAttachments(colorView, depthView, imageViews[i]);
        VkFramebufferCreateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
        info.renderPass = window ? window->renderPass : VK_NULL_HANDLE;
        info.attachmentCount = static_cast<uint32_t>(attachments.size());
        info.pAttachments = attachments.data();
        info.width = extent.width;
        info.height = extent.height;
        info.layers = 1;
        // Without a render pass there is nothing to draw into; the framebuffer stays null.
        if (info.renderPass && Vk().vkCreateFramebuffer(logicalDevice, &info, nullptr, &framebuffers[i]) != VK_SUCCESS)
            framebuffers[i] = VK_NULL_HANDLE;
    }
    return true;
}

// The GPU must have finished with these objects; DestroyLostSurface and Destroy wait for the
// device before they call this. Handles and lists are cleared, so a repeated call finds nothing to
// free.
void VulkanSwapchain::DestroyAttachments()
{
    if (!device || !device->logicalDevice) return;
    const VkDevice logicalDevice = device->logicalDevice;
    if (depthView) Vk().vkDestroyImageView(logicalDevice, depthView, nullptr);
    if (depthImage) vmaDestroyImage(device->allocator, depthImage, depthAllocation);
    depthView = VK_NULL_HANDLE;
    depthImage = VK_NULL_HANDLE;
    depthAllocation = nullptr;
    if (colorImage) {
        if (colorView) Vk().vkDestroyImageView(logicalDevice, colorView, nullptr);
        vmaDestroyImage(device->allocator, colorImage, colorAllocation);
    }
    colorView = VK_NULL_HANDLE;
    colorImage = VK_NULL_HANDLE;
    colorAllocation = nullptr;
    for (VkFramebuffer framebuffer : framebuffers)
        if (framebuffer) Vk().vkDestroyFramebuffer(logicalDevice, framebuffer, nullptr);
    framebuffers.clear();
    // Buffers can be freed only through their pool; without one the handles are just dropped.
    if (!commandBuffers.empty() && CommandPool())
        Vk().vkFreeCommandBuffers(logicalDevice, CommandPool(), static_cast<uint32_t>(commandBuffers.size()),
                                  commandBuffers.data());
    commandBuffers.clear();
    // Only the views are destroyed here, since the images belong to the swapchain or to the
    // off-screen object.
    for (VkImageView view : imageViews)
        if (view) Vk().vkDestroyImageView(logicalDevice, view, nullptr);
    imageViews.clear();
}

void VulkanSwapchain::DestroySwapchain()
{
    if (!device || !device->logicalDevice) return;
    if (offscreenSurface)
        offscreen.Destroy(*device);
    else if (swapchain)
        Vk().vkDestroySwapchainKHR(device->logicalDevice, swapchain, nullptr);
    swapchain = VK_NULL_HANDLE;
}

// Leaves device, instance and windowHandle set, which is what RecreateSurface needs to build a
// replacement.
void VulkanSwapchain::DestroyLostSurface()
{
    if (device && device->logicalDevice) Vk().vkDeviceWaitIdle(device->logicalDevice);
    DestroyAttachments();
    DestroySwapchain();  // a surface goes only after its swapchain
    if (surface && instance && instance->instance) Vk().vkDestroySurfaceKHR(instance->instance, surface, nullptr);
    surface = VK_NULL_HANDLE;
    // Reset only now, because DestroySwapchain reads the flag to choose between the off-screen
    // images and the real swapchain.
    offscreenSurface = false;
}

// Must run while the logical device and the instance still exist, so before their own Release. The
// wait comes first because no semaphore, fence or image may be destroyed while submitted work uses
// it.
void VulkanSwapchain::Destroy()
{
    if (device && device->logicalDevice) {
        const VkDevice logicalDevice = device->logicalDevice;
        Vk().vkDeviceWaitIdle(logicalDevice);
        DestroyAttachments();
        DestroySwapchain();
        for (uint32_t i = 0; i < kFramesInFlight; ++i) {
            if (imageAvailable[i]) Vk().vkDestroySemaphore(logicalDevice, imageAvailable[i], nullptr);
            if (renderFinished[i]) Vk().vkDestroySemaphore(logicalDevice, renderFinished[i], nullptr);
            if (inFlight[i]) Vk().vkDestroyFence(logicalDevice, inFlight[i], nullptr);
            imageAvailable[i] = renderFinished[i] = VK_NULL_HANDLE;
            // The null in inFlight[0] is also what lets CreateSyncObjects make a new set later.
            inFlight[i] = VK_NULL_HANDLE;
        }
    }
    // Stands outside the device block: a surface belongs to the instance and may exist before a
    // device was accepted for it.
    if (surface && instance && instance->instance) Vk().vkDestroySurfaceKHR(instance->instance, surface, nullptr);
    surface = VK_NULL_HANDLE;
    offscreenSurface = false;
}

}  // namespace tgl
