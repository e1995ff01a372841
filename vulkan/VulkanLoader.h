// Binding of the system's Vulkan loader at run time. The first call loads the loader's
// library; it stays loaded for the process. Without it no Vulkan call is made at all.
#pragma once

typedef struct VkInstance_T* VkInstance;
typedef struct VkDevice_T* VkDevice;

namespace tgl {

// True when the loader is bound (now or before).
bool BindVulkanLoader();
// Extends the dispatch to the functions of the instance, then of the device.
void BindInstanceFunctions(VkInstance instance);
void BindDeviceFunctions(VkDevice device);

}  // namespace tgl
