// tgl::TVulkan: the one object through which the add-on uses Vulkan. It owns the instance
// with its messenger and log, the chosen device with its queues and allocator, and the
// command pool with the two one-shot command records; the device lock guards all of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "foundation/Mutex.h"
#include "platform/win/WinTypes.h"
#include "vulkan/DeviceRequirements.h"
#include "vulkan/OneShotCommands.h"
#include "vulkan/RenderPassKey.h"
#include "vulkan/RenderTarget.h"
#include "vulkan/VulkanDevice.h"
#include "vulkan/VulkanInstance.h"
#include "vulkan/scene/GpuBlock.h"

namespace tegl {
struct PipelineTable;
}

namespace tgl {

// The final layout of a cached pass's colour attachment for the key.
VkImageLayout ColorFinalLayout(const RenderPassKey& key);

// Events the device sends its views through NotifyViews, with both arguments 0.
constexpr int32_t kEventMaterialsDeleted = 1;
constexpr int32_t kEventItemsDeleted = 2;
constexpr int32_t kEventActiveSceneChanged = 3;

class TVView;
class VulkanSwapchain;
class Window;

class TVulkan {
public:
    TVulkan();
    virtual ~TVulkan();
    TVulkan(const TVulkan&) = delete;
    TVulkan& operator=(const TVulkan&) = delete;

    // Creates what the wrapper's users need once the device exists; the result becomes
    // deviceResourcesReady.
    virtual bool CreateDescriptorLayouts() = 0;
    // The pipeline table of a new render pass, owned by the caller.
    virtual tegl::PipelineTable* BuildPipelines(const RenderPassKey& key, VkRenderPass renderPass) = 0;
    virtual void OnLastWindowRemoved() {}
    virtual void OnLastViewRemoved() {}

    // Instance, messenger, requirements and, with createNow, the device through a hidden
    // temporary window. Runs once: later calls return true when the instance exists.
    bool Init(const std::string& applicationName, const DeviceRequirements& deviceRequirements, bool createNow,
              const std::string& logPath, uint32_t applicationVersion);
    // The window's surface and, while no device is ready, the device chosen for it.
    // The caller holds the device lock.
    bool PrepareWindowDevice(win::HWND window, VulkanSwapchain& swapchain);
    bool InitDeviceWithTemporaryWindow();

    // Window and view registration. AddWindow runs with the device lock held.
    bool AddWindow(VulkanSwapchain& swapchain, win::HWND handle, Window& window, bool depth, bool stencil);
    bool RemoveWindow(Window& window);
    Window* FindMainWindow(bool orLatest) const;
    void RedrawWindows();
    void NotifyViews(int32_t event, int64_t first, int64_t second);

    // The render-pass cache: the pass of the first equal key, made with its pipeline table
    // on a miss; {null, null} when the pass cannot be made.
    RenderPassEntry GetRenderPass(const RenderPassKey& key);
    // Destroys every cache entry's pipeline table and render pass, in cache order, and
    // empties the cache.
    void DestroyRenderPasses();

    DeviceRequirements requirements;
    std::vector<TVView*> views;         // not owned
    std::vector<Window*> windows;       // not owned
    bool deviceResourcesReady = false;  // the add-on's answer to whether Vulkan is available
    VulkanInstance instance;
    VulkanDevice device;
    tutil::Mutex& deviceLock;
    te3d::GpuContext gpu;  // gpuDevice, gpuUploader, mappedBlocks and changeFlags
    VkCommandPool commandPool = VK_NULL_HANDLE;
    OneShotCommands uploadCommands;
    OneShotCommands pickCommands;
    std::vector<RenderPassKey> renderPassKeys;
    std::vector<RenderPassEntry> renderPasses;  // entry i belongs to key i
    RenderTarget pickTarget{&pickCommands};
};

}  // namespace tgl
