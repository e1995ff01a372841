// The view base: its construction and release, the virtual operations the 3D view fills,
// its size and scale, and the device-wide events.
#include "vulkan/TVView.h"

#include <algorithm>

#include "vulkan/TVulkan.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/Window.h"

namespace tgl {

TVView::TVView(TVulkan* owner) : device(owner) {}

TVView::~TVView()
{
    if (!device) return;
    // The device's list and its pools are shared with the other views' threads.
    tutil::ScopedLock lock(device->deviceLock);
    DestroyDescriptorPool();
    // A view that is still listed would be called on a device-wide event after its end.
    std::erase(device->views, this);
}

bool TVView::BeginFrame(tegl::PipelineTable*) { return false; }

void TVView::Draw()
{
    if (device && device->gpu.changeFlags != 0) {
        device->gpu.changeFlags = 0;
        BroadcastToViews(0, 0, 0);
    }
}

void TVView::OnEvent(int32_t event, int64_t, int64_t)
{
    if (event != 0 || !device || !device->device.logicalDevice) return;
    // The sets may still be in use by frames in flight.
    Vk().vkDeviceWaitIdle(device->device.logicalDevice);
    DestroyDescriptorPool();
}

void TVView::RebuildWidgets(VkCommandBuffer, uint32_t) {}

void TVView::ReleaseBuffers(VulkanDevice&) {}

void TVView::OnScaleChanged()
{
    const float scale = (window ? window->DpiScale() : 1.0f) * scaleFactor;
    if (scale == uiScale) return;
    uiScale = scale;
    logicalWidth = width / uiScale;
    logicalHeight = height / uiScale;
}

void TVView::Widgets() {}

void TVView::Resize(uint32_t pixelWidth, uint32_t pixelHeight)
{
    width = static_cast<float>(pixelWidth);
    height = static_cast<float>(pixelHeight);
    logicalWidth = width / uiScale;
    logicalHeight = height / uiScale;
    readRect[0] = 0.0f;
    readRect[1] = 0.0f;
    readRect[2] = width;
    readRect[3] = height;
}

void TVView::BroadcastToViews(int32_t event, int64_t first, int64_t second)
{
    if (!device) {
        OnEvent(event, first, second);
        return;
    }
    // A copy: a view's handler may change the list.
    const std::vector<TVView*> registered = device->views;
    for (TVView* view : registered) view->OnEvent(event, first, second);
    if (std::find(registered.begin(), registered.end(), this) == registered.end()) OnEvent(event, first, second);
}

void TVView::SetCamera(ViewCamera* newCamera)
{
    tutil::ScopedLock lock(device->deviceLock);
    camera = newCamera;
}

}  // namespace tgl
