// Vulkan-Hpp as the device layer uses it: functions reached through the default dynamic
// dispatcher (the loader is bound at run time, see VulkanLoader.h) and results returned
// rather than thrown. Included only by the .cpp files that use `vk::` (loader, instance,
// device); the others call through the plain table of VulkanCalls.h.
#pragma once

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
#define VULKAN_HPP_DISPATCH_LOADER_DYNAMIC 1
#define VULKAN_HPP_NO_EXCEPTIONS
#define VULKAN_HPP_NO_SMART_HANDLE
#define VULKAN_HPP_ASSERT_ON_RESULT(condition)  // failures are results here, never aborts
#include <vulkan/vulkan.hpp>
