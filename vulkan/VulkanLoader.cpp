// The Vulkan loader's library, the process's dispatch table and the plain call table
// copied from it.
#include "vulkan/VulkanLoader.h"

#include <new>

#include "vulkan/VulkanApi.h"
#include "vulkan/VulkanCalls.h"

VULKAN_HPP_DEFAULT_DISPATCH_LOADER_DYNAMIC_STORAGE

namespace tgl {

namespace {

constexpr const char* kLoaderLibrary = "libvulkan.so.1";

VulkanCalls calls;

// After every init of the dispatcher, which may replace any of its pointers.
void CopyDispatcher()
{
#define TSL_VULKAN_CALL_COPY(name) calls.name = VULKAN_HPP_DEFAULT_DISPATCHER.name;
    TSL_VULKAN_CALLS(TSL_VULKAN_CALL_COPY)
#undef TSL_VULKAN_CALL_COPY
}

}  // namespace

const VulkanCalls& Vk() { return calls; }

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
    CopyDispatcher();
    loader = candidate;
    return true;
}

void BindInstanceFunctions(VkInstance instance)
{
    VULKAN_HPP_DEFAULT_DISPATCHER.init(vk::Instance(instance));
    CopyDispatcher();
}

void BindDeviceFunctions(VkDevice device)
{
    VULKAN_HPP_DEFAULT_DISPATCHER.init(vk::Device(device));
    CopyDispatcher();
}

}  // namespace tgl
