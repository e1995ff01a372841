// The device choice over all physical devices, and the chosen device's creation.
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"
#include "vulkan/VulkanInstance.h"
#include "vulkan/VulkanLoader.h"

namespace tgl {

namespace {

// Picks a graphics device for a surface and creates its logical device, queues and memory
// allocator. PickDevice lists the physical devices, checks them in records of their own, lets
// ChooseDevice select an index, copies that record into the caller's device and calls
// CreateLogicalDevice on it. The queue families, extensions and physicalDevice that creation uses
// must therefore be in the record beforehand. The hint is appended to the messages for a failed or
// empty enumeration.
constexpr const char* kTwoCardsHint =
    "\nThis is a typical problem on systems with two or more graphics cards - where the integrated card is an AMD "
    "card.In this case updating the AMD graphics drivers can solve the problem.";

}  // namespace

// The first suitable discrete device wins whatever its score; failing that, the highest score,
// with ties going to the earlier one. Scores 5, 9, 9 without a discrete device give index 1;
// without a suitable device the result is -1.
int32_t ChooseDevice(const std::vector<DeviceCandidate>& candidates)
{
    int32_t chosen = -1;
    int32_t best = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(candidates.size()); ++i) {
        const DeviceCandidate& candidate = candidates[i];
        if (!candidate.suitable) continue;
        if (candidate.type == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU) return i;
        if (candidate.score > best) {
            best = candidate.score;
            chosen = i;
        }
    }
    return chosen;
}

bool VulkanInstance::PickDevice(VkSurfaceKHR surface, VulkanDevice& device, const DeviceRequirements& requirements)
{
    uint32_t count = 0;
    VkResult result = Vk().vkEnumeratePhysicalDevices(instance, &count, nullptr);
    if (result != VK_SUCCESS || count == 0) {
        startupMessages.push_back(std::string(result != VK_SUCCESS
                                                  ? "Vulkan vkInstance.enumeratePhysicalDevices failed."
                                                  : "Vulkan can not find the graphics device.") +
                                  kTwoCardsHint);
        return false;
    }
    std::vector<VkPhysicalDevice> handles(count);
    result = Vk().vkEnumeratePhysicalDevices(instance, &count, handles.data());
    // Negative results are errors; VK_INCOMPLETE is positive and goes on with the handles that
    // were returned.
    if (result < 0) return false;
    // The second call may return fewer handles than the first one counted.
    handles.resize(count);

    std::vector<VulkanDevice> records(handles.size());
    std::vector<DeviceCandidate> candidates(handles.size());
    for (size_t i = 0; i < handles.size(); ++i) {
        VulkanDevice& record = records[i];
        record.instance = this;
        candidates[i].suitable = record.CheckSuitable(handles[i], surface, requirements);
        if (!candidates[i].suitable) continue;
        Vk().vkGetPhysicalDeviceProperties(handles[i], &record.properties);
        candidates[i].type = record.properties.deviceType;
        candidates[i].score = record.score;
        // ChooseDevice returns at this same candidate, so the ones left unfilled after it are not
        // read.
        if (record.properties.deviceType == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU) break;  // the rest is not looked at
    }
    const int32_t chosen = ChooseDevice(candidates);
    if (chosen < 0) return false;
    // Copied before CreateLogicalDevice runs, so the handles made there belong to the caller's
    // record alone.
    device = records[chosen];
    device.instance = this;
    return device.CreateLogicalDevice(requirements);
}

bool VulkanDevice::CreateLogicalDevice(const DeviceRequirements& requirements)
{
    const float priority = 0.0f;
    std::vector<VkDeviceQueueCreateInfo> queues;
    for (uint32_t family : {graphicsFamily, presentFamily}) {
        // Vulkan wants a queue family named once, so a shared graphics and present family gets a
        // single entry.
        if (!queues.empty() && family == graphicsFamily) break;
        VkDeviceQueueCreateInfo queue{};
        queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
        queue.queueFamilyIndex = family;
        queue.queueCount = 1;
        queue.pQueuePriorities = &priority;
        queues.push_back(queue);
    }
    std::vector<const char*> names;
    // These point into extensions, which must stay unchanged until vkCreateDevice returns.
    for (const std::string& name : extensions) names.push_back(name.c_str());
    enabledFeatures = EnabledFeatures(requirements);
    VkDeviceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    info.queueCreateInfoCount = static_cast<uint32_t>(queues.size());
    info.pQueueCreateInfos = queues.data();
    info.enabledExtensionCount = static_cast<uint32_t>(names.size());
    info.ppEnabledExtensionNames = names.data();
    info.pEnabledFeatures = &enabledFeatures;
    // A device that could not be created is never marked ready: the add-on then runs
    // without Vulkan rather than on a null device.
    if (Vk().vkCreateDevice(physicalDevice, &info, nullptr, &logicalDevice) != VK_SUCCESS) {
        logicalDevice = VK_NULL_HANDLE;
        return false;
    }
    // vkGetDeviceQueue is a device-level function, so the binding comes before the queue calls.
    BindDeviceFunctions(logicalDevice);
    Vk().vkGetDeviceQueue(logicalDevice, graphicsFamily, 0, &graphicsQueue);
    presentQueue = graphicsQueue;
    if (presentFamily != graphicsFamily) Vk().vkGetDeviceQueue(logicalDevice, presentFamily, 0, &presentQueue);

    const VmaAllocatorCreateInfo allocatorInfo{physicalDevice, logicalDevice, instance ? instance->instance : nullptr};
    if (vmaCreateAllocator(&allocatorInfo, &allocator) != VK_SUCCESS) {
        // The logical device already exists here, so this path goes through Release, unlike the
        // failure above, which just nulls the handle.
        Release();
        return false;
    }
    ready = true;
    return true;
}

}  // namespace tgl
