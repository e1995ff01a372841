// The Vulkan loader's library and the process's dispatch table.
#include "vulkan/VulkanLoader.h"

#include <new>

#include "vulkan/VulkanApi.h"

VULKAN_HPP_DEFAULT_DISPATCH_LOADER_DYNAMIC_STORAGE

namespace tgl {

namespace {

constexpr const char* kLoaderLibrary = "libvulkan.so.1";

}  // namespace

bool BindVulkanLoader()
{
    // Made in static storage and never destroyed, so that the loader's library stays
    // open for the process: the loader keeps state for every instance, and the global
    // state destroys its instance after the statics made later than it are gone.
    alignas(vk::DynamicLoader) static unsigned char storage[sizeof(vk::DynamicLoader)];
    static vk::DynamicLoader* loader = nullptr;
    if (loader) return true;
    auto* candidate = new (storage) vk::DynamicLoader(kLoaderLibrary);
    auto getInstanceProc =
        candidate->success() ? candidate->getProcAddress<PFN_vkGetInstanceProcAddr>("vkGetInstanceProcAddr") : nullptr;
    if (!getInstanceProc) {
        candidate->~DynamicLoader();
        return false;
    }
    VULKAN_HPP_DEFAULT_DISPATCHER.init(getInstanceProc);
    loader = candidate;
    return true;
}

void BindInstanceFunctions(VkInstance instance) { VULKAN_HPP_DEFAULT_DISPATCHER.init(vk::Instance(instance)); }

void BindDeviceFunctions(VkDevice device) { VULKAN_HPP_DEFAULT_DISPATCHER.init(vk::Device(device)); }

}  // namespace tgl
