// A window's frames: the rebuild on resize, the recording of the acquired image's command
// buffer, and one frame from acquisition to presentation.
#include <chrono>

#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/Window.h"

namespace tgl {

namespace {

// The size the swapchain asks for when the surface leaves it open, and the images it wants.
constexpr uint32_t kRequestedWidth = 200;
constexpr uint32_t kRequestedHeight = 400;
constexpr uint32_t kWantedImages = 3;
constexpr uint32_t kMaxDrawPasses = 16;

}  // namespace

bool VulkanSwapchain::Rebuild()
{
    if (!device || !device->logicalDevice) return false;
    Vk().vkDeviceWaitIdle(device->logicalDevice);
    DestroyAttachments();
    if (window && window->view && !window->renderPass) window->RefreshRenderPass();
    const bool built = CreateSwapchain(*device, kRequestedWidth, kRequestedHeight, kWantedImages);
    if (built) CreateFramebuffers(device->logicalDevice);
    if (window && window->view) window->view->Resize(extent.width, extent.height);
    return built;
}

void VulkanSwapchain::RecordCommandBuffers(VkCommandPool pool)
{
    const VkDevice logicalDevice = device->logicalDevice;
    Vk().vkDeviceWaitIdle(logicalDevice);
    if (commandBuffers.size() != framebuffers.size()) {
        // Every window's buffers come from the one pool; the device is idle, so none is pending.
        Vk().vkResetCommandPool(logicalDevice, pool, VK_COMMAND_POOL_RESET_RELEASE_RESOURCES_BIT);
        if (!commandBuffers.empty())
            Vk().vkFreeCommandBuffers(logicalDevice, pool, static_cast<uint32_t>(commandBuffers.size()),
                                      commandBuffers.data());
        commandBuffers.assign(framebuffers.size(), VK_NULL_HANDLE);
        VkCommandBufferAllocateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
        info.commandPool = pool;
        info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        info.commandBufferCount = static_cast<uint32_t>(commandBuffers.size());
        if (Vk().vkAllocateCommandBuffers(logicalDevice, &info, commandBuffers.data()) != VK_SUCCESS) {
            commandBuffers.clear();
            return;
        }
    } else {
        Vk().vkResetCommandBuffer(commandBuffers[imageIndex], VK_COMMAND_BUFFER_RESET_RELEASE_RESOURCES_BIT);
    }
    const auto start = std::chrono::steady_clock::now();
    VkCommandBuffer commandBuffer = commandBuffers[imageIndex];
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    Vk().vkBeginCommandBuffer(commandBuffer, &begin);
    window->view->RecordRenderPass(framebuffers[imageIndex], commandBuffer, window->renderPass, depthAttachment,
                                   imageIndex, nullptr);
    Vk().vkEndCommandBuffer(commandBuffer);
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    window->cpuFrameTime = static_cast<float>(elapsed.count()) / 1e6f;
}

VkResult VulkanSwapchain::AcquireImage()
{
    if (offscreenSurface) return offscreen.Acquire(device->graphicsQueue, imageAvailable[frameIndex], imageIndex);
    return Vk().vkAcquireNextImageKHR(device->logicalDevice, swapchain, UINT64_MAX, imageAvailable[frameIndex],
                                      VK_NULL_HANDLE, &imageIndex);
}

VkResult VulkanSwapchain::PresentImage()
{
    if (offscreenSurface) return offscreen.Present(device->presentQueue, renderFinished[frameIndex], imageIndex);
    VkPresentInfoKHR present{};
    present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &renderFinished[frameIndex];
    present.swapchainCount = 1;
    present.pSwapchains = &swapchain;
    present.pImageIndices = &imageIndex;
    return Vk().vkQueuePresentKHR(device->presentQueue, &present);
}

void VulkanSwapchain::DrawFrame()
{
    if (!device || !window || !window->view) return;
    if (!HasSwapchain() && !Rebuild()) return;
    // Checked before acquiring: an acquired image must be drawn and presented, or its
    // semaphore would stay signalled into the next frame.
    auto drawable = [this] {
        for (VkFramebuffer framebuffer : framebuffers)
            if (!framebuffer) return false;
        return !framebuffers.empty();
    };
    if (!drawable()) return;
    Vk().vkWaitForFences(device->logicalDevice, 1, &inFlight[frameIndex], VK_TRUE, UINT64_MAX);
    VkResult acquired = AcquireImage();
    if (acquired == VK_ERROR_OUT_OF_DATE_KHR || acquired == VK_ERROR_SURFACE_LOST_KHR) {
        if (acquired == VK_ERROR_SURFACE_LOST_KHR) DestroyLostSurface();
        if (!Rebuild() || !drawable()) return;
        acquired = AcquireImage();
    }
    if (acquired != VK_SUCCESS && acquired != VK_SUBOPTIMAL_KHR) return;

    TVulkan& vulkan = *window->view->device;
    // The view asks for another pass while resources change under it; the passes are
    // bounded so that a view that keeps asking still gets its frame shown.
    uint32_t passes = 0;
    do {
        window->view->redraw = 0;
        window->view->Draw();
        RecordCommandBuffers(vulkan.commandPool);
    } while ((vulkan.gpu.changeFlags != 0 || window->view->redraw) && !commandBuffers.empty() &&
             ++passes < kMaxDrawPasses);
    if (commandBuffers.empty()) return;  // nothing recorded: the image's semaphore is left for the next acquire

    Vk().vkResetFences(device->logicalDevice, 1, &inFlight[frameIndex]);
    const VkPipelineStageFlags waitStage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &imageAvailable[frameIndex];
    submit.pWaitDstStageMask = &waitStage;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &commandBuffers[imageIndex];
    submit.signalSemaphoreCount = 1;
    submit.pSignalSemaphores = &renderFinished[frameIndex];
    Vk().vkQueueSubmit(device->graphicsQueue, 1, &submit, inFlight[frameIndex]);

    const VkResult presented = PresentImage();
    frameIndex = 1 - frameIndex;
    if (presented == VK_ERROR_SURFACE_LOST_KHR) DestroyLostSurface();
    if (presented == VK_ERROR_OUT_OF_DATE_KHR || presented == VK_ERROR_SURFACE_LOST_KHR) Rebuild();
}

}  // namespace tgl
