// tgl::TVulkan: the one object through which the add-on uses Vulkan. It owns the instance
// with its messenger and log, the chosen device with its queues and allocator, and the
// command pool with the two one-shot command records; the device lock guards all of it.
#pragma once

#include <cstdint>
#include <string>

#include <vulkan/vulkan_core.h>

#include "foundation/Mutex.h"
#include "platform/win/WinTypes.h"
#include "vulkan/DeviceRequirements.h"
#include "vulkan/OneShotCommands.h"
#include "vulkan/RenderPassKey.h"
#include "vulkan/VulkanDevice.h"
#include "vulkan/VulkanInstance.h"
#include "vulkan/scene/GpuBlock.h"

namespace tegl {
struct PipelineTable;
}

namespace tgl {

class VulkanSwapchain;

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

    // Instance, messenger, requirements and, with createNow, the device through a hidden
    // temporary window. Runs once: later calls return true when the instance exists.
    bool Init(const std::string& applicationName, const DeviceRequirements& deviceRequirements, bool createNow,
              const std::string& logPath, uint32_t applicationVersion);
    // The window's surface and, while no device is ready, the device chosen for it.
    // The caller holds the device lock.
    bool PrepareWindowDevice(win::HWND window, VulkanSwapchain& swapchain);
    bool InitDeviceWithTemporaryWindow();

    DeviceRequirements requirements;
    bool deviceResourcesReady = false;  // the add-on's answer to whether Vulkan is available
    VulkanInstance instance;
    VulkanDevice device;
    tutil::Mutex& deviceLock;
    te3d::GpuContext gpu;  // gpuDevice, gpuUploader, mappedBlocks and changeFlags
    VkCommandPool commandPool = VK_NULL_HANDLE;
    OneShotCommands uploadCommands;
    OneShotCommands pickCommands;
};

}  // namespace tgl
