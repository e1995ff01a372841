// Start-up of the device wrapper: instance, device through a window's surface, command
// records; and its destruction in the reverse order.
#include "vulkan/TVulkan.h"

#include "platform/win/WinWindow.h"
#include "vulkan/Pipeline.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanSwapchain.h"
#include "vulkan/scene/BufferCalls.h"
#include "vulkan/scene/DeviceLock.h"

namespace tgl {

namespace {

// Brings Vulkan up in stages and takes it down again. Init creates the instance and can go on at
// once to the device, which needs a surface to be chosen against and so borrows one from a hidden
// window. PrepareWindowDevice does the device work for hidden and real windows alike, and later
// calls reuse what device.ready and deviceResourcesReady report as done. The constructor hooks the
// lower subsystems' buffer calls to whichever device they pass in.
constexpr int kTemporaryWindowSize = 64;

// The lower subsystems' buffer calls, answered by the device they name.
const BufferCalls kBufferCalls{
    [](VulkanDevice& device, VkBuffer& buffer, VmaAllocation& allocation, uint64_t size, VkBufferUsageFlags usage,
       uint32_t memoryUsage) {
        // The caller's plain integer must hold a VmaMemoryUsage value, since the cast does not
        // check it.
        return device.CreateBuffer(buffer, allocation, size, usage, static_cast<VmaMemoryUsage>(memoryUsage));
    },
    [](VulkanDevice& device, OneShotCommands& commands, VkBuffer& buffer, VmaAllocation& allocation, const void* data,
       uint64_t size, VkBufferUsageFlags usage) {
        return device.CreateBufferWithData(commands, buffer, allocation, data, size, usage);
    },
    [](VulkanDevice& device, VmaAllocation allocation, void** mapped) {
        return vmaMapMemory(device.allocator, allocation, mapped) == VK_SUCCESS;
    },
    [](VulkanDevice& device, VmaAllocation allocation) { vmaUnmapMemory(device.allocator, allocation); },
};

// Both one-shot records submit to the graphics queue and draw their single primary buffer from the
// shared pool.
bool AllocateCommands(VulkanDevice& device, VkCommandPool pool, OneShotCommands& commands)
{
    commands.queue = device.graphicsQueue;
    commands.device = &device;
    VkCommandBufferAllocateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    info.commandPool = pool;
    info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    info.commandBufferCount = 1;
    return Vk().vkAllocateCommandBuffers(device.logicalDevice, &info, &commands.commandBuffer) == VK_SUCCESS;
}

}  // namespace

TVulkan::TVulkan() : deviceLock(DeviceLock()) { InstallBufferCalls(kBufferCalls); }

TVulkan::~TVulkan()
{
    if (device.logicalDevice) {
        Vk().vkDeviceWaitIdle(device.logicalDevice);
        DestroyRenderPasses();  // the derived device has done so already; this keeps no pass alive otherwise
        // A start-up that stopped halfway leaves a record without a buffer, hence the test. The
        // buffers must go while their pool still exists.
        for (OneShotCommands* commands : {&uploadCommands, &pickCommands})
            if (commands->commandBuffer)
                Vk().vkFreeCommandBuffers(device.logicalDevice, commandPool, 1, &commands->commandBuffer);
        pickTarget.Destroy();
        if (commandPool) Vk().vkDestroyCommandPool(device.logicalDevice, commandPool, nullptr);
        DestroyPipelineCache(device.logicalDevice);
        device.Release();
    }
    instance.Release();
}

bool TVulkan::Init(const std::string& applicationName, const DeviceRequirements& deviceRequirements, bool createNow,
                   const std::string& logPath, uint32_t applicationVersion)
{
    // The instance alone decides: a repeated call ignores its arguments, createNow included.
    if (instance.instance) return true;
    instance.logPath = logPath;
    if (!instance.Create(!logPath.empty(), applicationName, applicationVersion)) return false;
    instance.CreateMessenger();
    requirements = deviceRequirements;
    return createNow ? InitDeviceWithTemporaryWindow() : true;
}

bool TVulkan::InitDeviceWithTemporaryWindow()
{
    win::HWND window = win::CreateHiddenWindow(kTemporaryWindowSize, kTemporaryWindowSize);
    if (!window) return false;
    deviceLock.Lock();
    VulkanSwapchain swapchain;
    const bool prepared = PrepareWindowDevice(window, swapchain);
    // The surface refers to the native window, so it is destroyed before the window. The device
    // chosen through it stays in the member and outlives both.
    swapchain.Destroy();
    deviceLock.Unlock();
    win::DestroyWindow(window);
    return prepared;
}

bool TVulkan::PrepareWindowDevice(win::HWND window, VulkanSwapchain& swapchain)
{
    if (!swapchain.CreateSurface(instance, window)) return false;
    // A further window needs only its own surface, which was created just above.
    if (device.ready) return true;
    if (!instance.PickDevice(swapchain.surface, device, requirements)) {
        swapchain.Destroy();
        return false;
    }
    device.SetDeviceName("TVULKAN_MAIN_DEVICE");
    if (deviceResourcesReady) return true;
    if (device.CreateCommandPool(commandPool, 2) != VK_SUCCESS) {
        // The null handle keeps the destructor from destroying a pool that was never made.
        commandPool = VK_NULL_HANDLE;
        return false;
    }
    if (!AllocateCommands(device, commandPool, uploadCommands) || !AllocateCommands(device, commandPool, pickCommands))
        return false;
    // This calls a pure virtual function, so device preparation cannot run from the base
    // constructor.
    deviceResourcesReady = CreateDescriptorLayouts();
    return true;
}

}  // namespace tgl
