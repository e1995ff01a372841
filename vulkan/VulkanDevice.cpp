// Device queries: extensions, features, sample counts, depth formats, command pools,
// debug names, and the release of the logical device.
#include "vulkan/VulkanDevice.h"

#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanInstance.h"

namespace tgl {

namespace {

// Answers what a physical device offers, then creates, names and finally destroys things on the
// logical one. MissingExtensions takes its device as an argument and so can examine a candidate,
// whereas the feature, sample and depth queries read the object's own fields, which must be filled
// beforehand. The naming methods all end in SetObjectName. Everything here that calls Vulkan
// directly goes through the table, so the instance must be bound first.
bool SupportsDepthAttachment(VkPhysicalDevice device, VkFormat format)
{
    VkFormatProperties properties{};
    Vk().vkGetPhysicalDeviceFormatProperties(device, format, &properties);
    return (properties.optimalTilingFeatures & VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT) != 0;
}

}  // namespace

// Returns the names the device does not offer, in the order given; an empty result means it has
// them all. If the query fails, nothing counts as offered and every name is returned as missing.
std::vector<std::string> VulkanDevice::MissingExtensions(VkPhysicalDevice device, const std::vector<std::string>& names)
{
    std::vector<std::string> offered;
    uint32_t count = 0;
    std::vector<VkExtensionProperties> properties;
    VkResult result = VK_INCOMPLETE;
    // The list may grow between the two calls: ask again while it answers incomplete.
    while (result == VK_INCOMPLETE) {
        // Leaving the loop here keeps the result at incomplete, so the success test below also
        // covers a failure of this first call.
        if (Vk().vkEnumerateDeviceExtensionProperties(device, nullptr, &count, nullptr) != VK_SUCCESS) break;
        properties.resize(count);
        result = Vk().vkEnumerateDeviceExtensionProperties(device, nullptr, &count, properties.data());
    }
    if (result == VK_SUCCESS)
        for (uint32_t i = 0; i < count; ++i) offered.emplace_back(properties[i].extensionName);
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        bool found = false;
        for (const std::string& candidate : offered) found = found || candidate == name;
        if (!found) missing.push_back(name);
    }
    return missing;
}

// Enables a feature only if it is both asked for and supported, since vkCreateDevice fails on an
// unsupported one. A required feature that the device lacks comes back as false, without an error
// here.
VkPhysicalDeviceFeatures VulkanDevice::EnabledFeatures(const DeviceRequirements& requirements) const
{
    auto wanted = [](const FeatureRequirement& requirement, VkBool32 supported) -> VkBool32 {
        return (requirement.required || requirement.score != 0) ? supported : VK_FALSE;
    };
    VkPhysicalDeviceFeatures features{};
    features.wideLines = wanted(requirements.wideLines, supportedFeatures.wideLines);
    features.fillModeNonSolid = wanted(requirements.fillModeNonSolid, supportedFeatures.fillModeNonSolid);
    features.geometryShader = wanted(requirements.geometryShader, supportedFeatures.geometryShader);
    features.tessellationShader = wanted(requirements.tessellationShader, supportedFeatures.tessellationShader);
    features.sampleRateShading = wanted(requirements.sampleRateShading, supportedFeatures.sampleRateShading);
    return features;
}

// Each sample flag has the value of its count, which allows the bit test and the cast. If colour
// supports 1, 2, 4 and 8, depth 1, 2 and 4, and 6 are requested, the result is 4. Requests of 0 or
// 1 give 1.
VkSampleCountFlagBits VulkanDevice::MaxUsableSampleCount(uint32_t requested) const
{
    const VkSampleCountFlags counts =
        properties.limits.framebufferColorSampleCounts & properties.limits.framebufferDepthSampleCounts;
    for (uint32_t count = 64; count > 1; count /= 2)
        if ((counts & count) && count <= requested) return static_cast<VkSampleCountFlagBits>(count);
    return VK_SAMPLE_COUNT_1_BIT;
}

// Prefers pure 32-bit depth, which has no stencil and is passed over when one is needed. Without
// that need the result may still carry a stencil part. An undefined format means no candidate
// fits.
VkFormat VulkanDevice::FindDepthFormat(bool stencil) const
{
    const VkFormat candidates[] = {VK_FORMAT_D32_SFLOAT, VK_FORMAT_D32_SFLOAT_S8_UINT, VK_FORMAT_D24_UNORM_S8_UINT};
    for (VkFormat format : candidates) {
        if (stencil && format == VK_FORMAT_D32_SFLOAT) continue;
        if (SupportsDepthAttachment(physicalDevice, format)) return format;
    }
    return VK_FORMAT_UNDEFINED;
}

// Mode 2 allows command buffers to be reset one at a time; in the other modes they are reset only
// with the whole pool. The buffers may be submitted only to queues of the graphics family.
VkResult VulkanDevice::CreateCommandPool(VkCommandPool& pool, int32_t mode) const
{
    VkCommandPoolCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    info.queueFamilyIndex = graphicsFamily;
    if (mode == 1)
        info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    else if (mode == 2)
        info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT | VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    return Vk().vkCreateCommandPool(logicalDevice, &info, nullptr, &pool);
}

void VulkanDevice::SetObjectName(VkObjectType type, uint64_t handle, const char* name) const
{
    if (!instance || !instance->debug || !logicalDevice) return;
    // Kept for the process once found; a failed lookup is tried again next time.
    static PFN_vkSetDebugUtilsObjectNameEXT setName = nullptr;
    if (!setName)
        setName = reinterpret_cast<PFN_vkSetDebugUtilsObjectNameEXT>(
            Vk().vkGetDeviceProcAddr(logicalDevice, "vkSetDebugUtilsObjectNameEXT"));
    if (!setName) return;
    VkDebugUtilsObjectNameInfoEXT info{};
    info.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_OBJECT_NAME_INFO_EXT;
    info.objectType = type;
    info.objectHandle = handle;
    info.pObjectName = name;
    setName(logicalDevice, &info);
}

void VulkanDevice::SetDeviceName(const char* name) const
{
    // The naming structure takes any kind of handle as a 64-bit integer, and the object type tells
    // Vulkan how to read it.
    SetObjectName(VK_OBJECT_TYPE_DEVICE, reinterpret_cast<uint64_t>(logicalDevice), name);
}

void VulkanDevice::SetPipelineName(VkPipeline pipeline, const char* name) const
{
    SetObjectName(VK_OBJECT_TYPE_PIPELINE, reinterpret_cast<uint64_t>(pipeline), name);
}

void VulkanDevice::SetShaderModuleName(VkShaderModule module, const char* name) const
{
    SetObjectName(VK_OBJECT_TYPE_SHADER_MODULE, reinterpret_cast<uint64_t>(module), name);
}

// The allocator frees its memory through the logical device, so it must go first. Objects made
// from the device must already be destroyed and its work finished. Cleared handles make a second
// call harmless.
void VulkanDevice::Release()
{
    if (allocator) {
        vmaDestroyAllocator(allocator);
        allocator = nullptr;
    }
    if (logicalDevice) {
        Vk().vkDestroyDevice(logicalDevice, nullptr);
        logicalDevice = VK_NULL_HANDLE;
    }
    ready = false;
}

}  // namespace tgl
