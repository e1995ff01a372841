// The 3D view's construction and destruction, its events, its scale and its buffers' release.
#include "view/TVView.h"

#include <numbers>

#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/Window.h"
#include "vulkan/scene/ShaderBlocks.h"

namespace tegl {

ViewPage& DefaultViewPage()
{
    static ViewPage page;
    return page;
}

HostSun& SharedHostSun()
{
    static HostSun* sun = new HostSun;  // read by view threads up to the end of the process
    return *sun;
}

TVView::TVView(TVulkan* owner) : tgl::TVView(owner), page(&DefaultViewPage()), registry(this)
{
    ownCamera.mode = kCameraPerspective;
    ownCamera.fieldOfView = std::numbers::pi_v<float> / 4.0f;
    ownCamera.secondAngle = std::numbers::pi_v<float> / 4.0f;
    camera = &ownCamera;
    uniformBlocks = &blocks;
    blocks.matrices3D.elementSize = sizeof(Uniform_Matrices3D);
    blocks.settings.elementSize = sizeof(Uniform_Settings);
    blocks.viewSize.elementSize = sizeof(Uniform_ViewSize);
    list2D.vertices.elementSize = sizeof(Overlay2DVertex);
    list2D.indices.elementSize = sizeof(uint32_t);
    list3D.vertices.elementSize = sizeof(Overlay3DVertex);
    list3D.indices.elementSize = sizeof(uint32_t);
    registry.animationFrameRate = 50.0f;
    widgetSet = std::make_unique<TVViewWidgets>();
}

TVView::~TVView()
{
    widgetSet.reset();
    if (device) {
        tutil::ScopedLock lock(device->deviceLock);
        // The painter must not write into blocks that go with the view.
        TVulkan& painter = Device();
        if (painter.currentView == this) {
            painter.currentView = nullptr;
            painter.overlay2D = painter.overlay3D = nullptr;
        }
        ReleaseBuffers(device->device);
    }
    animation.keys.clear();
}

TVulkan& TVView::Device() const { return *static_cast<TVulkan*>(device); }

void TVView::OnEvent(int32_t event, int64_t, int64_t)
{
    switch (event) {
    case 0: ReleaseDescriptorPool(); break;
    case tgl::kEventMaterialsDeleted: registry.ResetHover(); break;
    case tgl::kEventItemsDeleted:
    case tgl::kEventActiveSceneChanged:
        widgetSet->DropSceneWidgets();
        registry.ResetHover();
        break;
    default: break;
    }
}

void TVView::Widgets() { widgetSet->toolTip.Hide(); }

void TVView::OnScaleChanged()
{
    const float factor = page && page->window ? page->window->DpiScale() : 1.0f;
    const float scale = factor * scaleFactor;
    if (scale == uiScale) return;
    uiScale = scale;
    pixelGrid.uiScale = scale;
    pixelGrid.scaleChanged = true;
    logicalWidth = width / scale;
    logicalHeight = height / scale;
    // Fonts for the new scale and buffers that failed before are made at the next preparation.
    std::fill(std::begin(failedAttempts), std::end(failedAttempts), 0u);
    ReleaseDescriptorPool();
}

void TVView::ReleaseDescriptorPool()
{
    if (!device) return;
    // Not the base's pool release, which also gives up the buffers: their counts tell the
    // next preparation how far to grow them.
    if (!descriptorPool || !device->device.logicalDevice) return;
    tgl::Vk().vkDeviceWaitIdle(device->device.logicalDevice);
    tgl::Vk().vkDestroyDescriptorPool(device->device.logicalDevice, descriptorPool, nullptr);
    descriptorPool = VK_NULL_HANDLE;
}

void TVView::ReleaseBuffers(tgl::VulkanDevice&)
{
    for (te3d::GpuBlock* block : {&blocks.matrices3D, &blocks.settings, &blocks.viewSize, &list2D.vertices,
                                  &list2D.indices, &list3D.vertices, &list3D.indices})
        if (block->context) block->Release();
}

}  // namespace tegl
