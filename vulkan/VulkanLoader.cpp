// The Vulkan loader's library and the process's dispatch table.
#include "vulkan/VulkanLoader.h"

#include "vulkan/VulkanApi.h"

VULKAN_HPP_DEFAULT_DISPATCH_LOADER_DYNAMIC_STORAGE

namespace tgl {

namespace {

constexpr const char* kLoaderLibrary = "libvulkan.so.1";

}  // namespace

bool BindVulkanLoader()
{
    // Never released: the loader keeps state for every instance of the process.
    static vk::DynamicLoader* loader = nullptr;
    if (loader) return true;
    auto* candidate = new vk::DynamicLoader(kLoaderLibrary);
    if (!candidate->success()) {
        delete candidate;
        return false;
    }
    auto getInstanceProc = candidate->getProcAddress<PFN_vkGetInstanceProcAddr>("vkGetInstanceProcAddr");
    if (!getInstanceProc) {
        delete candidate;
        return false;
    }
    VULKAN_HPP_DEFAULT_DISPATCHER.init(getInstanceProc);
    loader = candidate;
    return true;
}

void BindInstanceFunctions(VkInstance instance) { VULKAN_HPP_DEFAULT_DISPATCHER.init(vk::Instance(instance)); }

void BindDeviceFunctions(VkDevice device) { VULKAN_HPP_DEFAULT_DISPATCHER.init(vk::Device(device)); }

}  // namespace tgl
