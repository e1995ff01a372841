// A window's render-pass key and the cached render pass it draws with.
#include "vulkan/DeviceReadyWait.h"
#include "vulkan/TVView.h"
#include "vulkan/TVulkan.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/Window.h"

namespace tgl {

// Keeps a window's render-pass key and the two handles looked up from it in step. A change of
// formats or sample count updates the key and clears renderPass and pipelineTable under the device
// lock. RefreshRenderPass then fetches both again for the current key, so it has to run after a
// change before the window draws with them. Without a view and its device the key stays as it was.
void Window::SetFormats(VkFormat colorFormat, VkFormat depthFormat)
{
    if (key.colorFormat == colorFormat && key.depthFormat == depthFormat) return;
    if (!view || !view->device) return;
    tutil::Mutex& lock = view->device->deviceLock;
    lock.Lock();
    key.colorFormat = colorFormat;
    key.depthFormat = depthFormat;
    renderPass = VK_NULL_HANDLE;
    pipelineTable = nullptr;
    lock.Unlock();
}

bool Window::SetSampleCount(int32_t requested, int32_t& actual)
{
    if (!view || !view->device) {
        actual = static_cast<int32_t>(key.samples);
        return false;
    }
    TVulkan& vulkan = *view->device;
    VulkanDevice* const device = &vulkan.device;
    if (!WaitForDeviceReady(device, "Window::SetSampleCount")) {
        actual = static_cast<int32_t>(key.samples);
        return false;
    }
    // A request of 0 or less is put as 1, so a request of 0 answered with 1 returns false.
    actual = static_cast<int32_t>(vulkan.device.MaxUsableSampleCount(requested > 0 ? uint32_t(requested) : 1u));
    // An unchanged count keeps the render pass and the swapchain.
    if (static_cast<uint32_t>(actual) != key.samples) {
        vulkan.deviceLock.Lock();
        key.samples = static_cast<uint32_t>(actual);
        renderPass = VK_NULL_HANDLE;
        pipelineTable = nullptr;
        if (swapchain && swapchain->HasSwapchain()) swapchain->Rebuild();
        vulkan.deviceLock.Unlock();
    }
    return actual == requested;
}

void Window::RefreshRenderPass()
{
    if (!view || !view->device) return;
    const RenderPassEntry entry = view->device->GetRenderPass(key);
    renderPass = entry.renderPass;
    pipelineTable = entry.pipelineTable;
}

}  // namespace tgl
