// tgl::VulkanDevice: a physical device as scored for a surface and, for the chosen one,
// its logical device, queues and memory allocator; with the small device queries the
// other parts of the device layer use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "vulkan/Allocator.h"
#include "vulkan/DeviceRequirements.h"

namespace tgl {

class VulkanInstance;
struct OneShotCommands;

// What a device offers for a surface, as the score reads it.
struct DeviceOffer {
    VkPhysicalDeviceFeatures features{};
    std::vector<VkSurfaceFormatKHR> surfaceFormats;
    std::function<bool(VkFormat)> depthAttachment;  // optimal tiling supports DEPTH_STENCIL_ATTACHMENT
};

// One queue family as the family rule reads it.
struct QueueFamilyOffer {
    VkQueueFlags flags = 0;
    bool present = false;
};

struct QueueFamilies {
    bool hasGraphics = false, hasPresent = false, hasCompute = false;
    uint32_t graphics = 0, present = 0, compute = 0;
};

// A physical device as the device choice compares it.
struct DeviceCandidate {
    bool suitable = false;
    VkPhysicalDeviceType type = VK_PHYSICAL_DEVICE_TYPE_OTHER;
    int32_t score = 0;
};

class VulkanDevice {
public:
    VulkanInstance* instance = nullptr;
    bool ready = false;  // the logical device and allocator exist
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkPhysicalDeviceFeatures supportedFeatures{};
    VkPhysicalDeviceFeatures enabledFeatures{};
    int32_t score = 0;
    VkDevice logicalDevice = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties properties{};
    VmaAllocator allocator = nullptr;
    VkFormat surfaceFormat = VK_FORMAT_UNDEFINED;
    VkColorSpaceKHR colorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    VkFormat depthFormat = VK_FORMAT_UNDEFINED;
    std::vector<std::string> extensions;
    bool hasGraphicsFamily = false;
    bool hasPresentFamily = false;
    bool hasComputeFamily = false;
    uint32_t graphicsFamily = 0;
    uint32_t presentFamily = 0;
    uint32_t computeFamily = 0;
    VkQueue graphicsQueue = VK_NULL_HANDLE;
    VkQueue presentQueue = VK_NULL_HANDLE;

    bool CheckSuitable(VkPhysicalDevice device, VkSurfaceKHR surface, const DeviceRequirements& requirements);
    bool ScoreFeaturesAndFormats(VkPhysicalDevice device, VkSurfaceKHR surface, const DeviceRequirements& requirements);
    // The score rule over what a device offers; sets score, surfaceFormat, colorSpace and
    // depthFormat, false when the device is rejected.
    bool ScoreOffer(const DeviceOffer& offer, const DeviceRequirements& requirements);
    static std::vector<std::string> MissingExtensions(VkPhysicalDevice device, const std::vector<std::string>& names);
    static bool FindQueueFamilies(VkPhysicalDevice device, VkSurfaceKHR surface, QueueFamilies& families);
    // The family rule; true when graphics, present and compute families were all found.
    static bool ChooseQueueFamilies(const std::vector<QueueFamilyOffer>& offers, QueueFamilies& families);
    VkPhysicalDeviceFeatures EnabledFeatures(const DeviceRequirements& requirements) const;
    VkSampleCountFlagBits MaxUsableSampleCount(uint32_t requested) const;
    VkFormat FindDepthFormat(bool stencil) const;
    VkResult CreateCommandPool(VkCommandPool& pool, int32_t mode) const;
    // A render pass as the render-pass cache describes it; false (and a null pass) when
    // Vulkan refuses it.
    bool CreateRenderPass(VkRenderPass& renderPass, VkImageLayout colorFinalLayout, bool offscreen,
                          VkFormat colorFormat, VkFormat passDepthFormat, uint32_t samples) const;

    void SetObjectName(VkObjectType type, uint64_t handle, const char* name) const;
    void SetDeviceName(const char* name) const;
    void SetPipelineName(VkPipeline pipeline, const char* name) const;
    void SetShaderModuleName(VkShaderModule module, const char* name) const;

    // Buffers through the allocator.
    bool CreateBuffer(VkBuffer& buffer, VmaAllocation& allocation, VkDeviceSize size, VkBufferUsageFlags usage,
                      VmaMemoryUsage memoryUsage);
    bool CreateBufferWithData(OneShotCommands& commands, VkBuffer& buffer, VmaAllocation& allocation, const void* data,
                              VkDeviceSize size, VkBufferUsageFlags usage);

    // The chosen record's logical device, queues and allocator; `ready` only when all exist.
    bool CreateLogicalDevice(const DeviceRequirements& requirements);
    // Allocator, then logical device.
    void Release();
};

// The device choice: among the suitable candidates the first discrete GPU, else the
// highest score, the earlier one on ties; -1 when there is none.
int32_t ChooseDevice(const std::vector<DeviceCandidate>& candidates);

}  // namespace tgl
