// The Vulkan functions the device layer calls, as plain C function pointers, so that the
// files that only call functions stay clear of Vulkan-Hpp. The table is copied from the
// dynamic dispatcher each time the loader, an instance or a device is bound
// (VulkanLoader.cpp); until the loader is bound, and without one, every pointer is null.
#pragma once

#ifndef VK_NO_PROTOTYPES
#define VK_NO_PROTOTYPES
#endif
#include <vulkan/vulkan_core.h>

// Every function of the table, once: the struct's members and the copy from the
// dispatcher are both made from this list, so they cannot drift apart.
#define TSL_VULKAN_CALLS(X)                      \
    X(vkGetInstanceProcAddr)                     \
    X(vkGetDeviceProcAddr)                       \
    X(vkEnumeratePhysicalDevices)                \
    X(vkEnumerateDeviceExtensionProperties)      \
    X(vkGetPhysicalDeviceProperties)             \
    X(vkGetPhysicalDeviceFeatures)               \
    X(vkGetPhysicalDeviceFormatProperties)       \
    X(vkGetPhysicalDeviceMemoryProperties)       \
    X(vkGetPhysicalDeviceQueueFamilyProperties)  \
    X(vkGetPhysicalDeviceSurfaceSupportKHR)      \
    X(vkGetPhysicalDeviceSurfaceFormatsKHR)      \
    X(vkGetPhysicalDeviceSurfacePresentModesKHR) \
    X(vkDestroySurfaceKHR)                       \
    X(vkCreateDevice)                            \
    X(vkDestroyDevice)                           \
    X(vkDeviceWaitIdle)                          \
    X(vkGetDeviceQueue)                          \
    X(vkQueueSubmit)                             \
    X(vkQueueWaitIdle)                           \
    X(vkAllocateMemory)                          \
    X(vkFreeMemory)                              \
    X(vkMapMemory)                               \
    X(vkUnmapMemory)                             \
    X(vkCreateBuffer)                            \
    X(vkDestroyBuffer)                           \
    X(vkGetBufferMemoryRequirements)             \
    X(vkBindBufferMemory)                        \
    X(vkCreateImage)                             \
    X(vkDestroyImage)                            \
    X(vkGetImageMemoryRequirements)              \
    X(vkBindImageMemory)                         \
    X(vkCreateImageView)                         \
    X(vkDestroyImageView)                        \
    X(vkCreateSampler)                           \
    X(vkDestroySampler)                          \
    X(vkCreateShaderModule)                      \
    X(vkDestroyShaderModule)                     \
    X(vkCreateDescriptorSetLayout)               \
    X(vkDestroyDescriptorSetLayout)              \
    X(vkCreatePipelineLayout)                    \
    X(vkDestroyPipelineLayout)                   \
    X(vkCreateComputePipelines)                  \
    X(vkCreateGraphicsPipelines)                 \
    X(vkCreatePipelineCache)                     \
    X(vkDestroyPipelineCache)                    \
    X(vkCreateRenderPass)                        \
    X(vkDestroyRenderPass)                       \
    X(vkDestroyPipeline)                         \
    X(vkCreateDescriptorPool)                    \
    X(vkDestroyDescriptorPool)                   \
    X(vkAllocateDescriptorSets)                  \
    X(vkUpdateDescriptorSets)                    \
    X(vkCreateCommandPool)                       \
    X(vkDestroyCommandPool)                      \
    X(vkAllocateCommandBuffers)                  \
    X(vkFreeCommandBuffers)                      \
    X(vkBeginCommandBuffer)                      \
    X(vkEndCommandBuffer)                        \
    X(vkResetCommandBuffer)                      \
    X(vkCmdPipelineBarrier)                      \
    X(vkCmdCopyBuffer)                           \
    X(vkCmdCopyBufferToImage)                    \
    X(vkCmdBindPipeline)                         \
    X(vkCmdBindDescriptorSets)                   \
    X(vkCmdBeginRenderPass)                      \
    X(vkCmdEndRenderPass)                        \
    X(vkCmdSetViewport)                          \
    X(vkCmdSetScissor)                           \
    X(vkCmdSetStencilWriteMask)                  \
    X(vkCmdSetStencilCompareMask)                \
    X(vkCmdBindVertexBuffers)                    \
    X(vkCmdBindIndexBuffer)                      \
    X(vkCmdDraw)                                 \
    X(vkCmdDrawIndexed)                          \
    X(vkCmdPushConstants)                        \
    X(vkCmdDispatch)                             \
    X(vkGetPhysicalDeviceImageFormatProperties)  \
    X(vkGetPhysicalDeviceSurfaceCapabilitiesKHR) \
    X(vkCreateSwapchainKHR)                      \
    X(vkDestroySwapchainKHR)                     \
    X(vkGetSwapchainImagesKHR)                   \
    X(vkAcquireNextImageKHR)                     \
    X(vkQueuePresentKHR)                         \
    X(vkCreateFramebuffer)                       \
    X(vkDestroyFramebuffer)                      \
    X(vkCreateSemaphore)                         \
    X(vkDestroySemaphore)                        \
    X(vkCreateFence)                             \
    X(vkDestroyFence)                            \
    X(vkWaitForFences)                           \
    X(vkResetFences)                             \
    X(vkResetCommandPool)                        \
    X(vkGetImageSubresourceLayout)               \
    X(vkCmdCopyImage)

namespace tgl {

// Gives callers one typed pointer for each name in the list, used as Vk().vkCmdDraw(...). With
// prototypes switched off, the header declares no functions to call directly, so these members
// take their place. Calling through a null member is undefined behaviour and usually crashes, so
// binding has to come before the first call. An extension function such as vkCreateSwapchainKHR
// can be null even afterwards if its extension is not enabled. Vk() returns a const reference,
// which lets callers use the table but not change it.
struct VulkanCalls {
// For vkCmdDraw this expands to PFN_vkCmdDraw vkCmdDraw = nullptr. The PFN_ types come from
// vulkan_core.h, which declares them even without prototypes, so a name in the list must match
// Vulkan's spelling exactly or the type is unknown and the build stops. The null initialiser makes
// an unfilled entry recognisable, where an uninitialised pointer would hold an arbitrary address.
// The macro adds its own semicolon, which is why the entries in the list have none.
#define TSL_VULKAN_CALL_MEMBER(name) PFN_##name name = nullptr;
    // Passes the member macro to the list, which applies it to each entry in turn, so members lie
    // in list order. A new function needs one more X line and no edit here; every line of the list
    // except the last must end in a backslash, or the macro stops early. A name entered twice
    // becomes a duplicate member and does not compile. Adding, removing or moving an entry changes
    // the struct's layout, so all code that includes this header must be rebuilt together. The
    // member macro is dropped right afterwards, while the list stays defined for other expansions.
    TSL_VULKAN_CALLS(TSL_VULKAN_CALL_MEMBER)
#undef TSL_VULKAN_CALL_MEMBER
};

// The process's table.
const VulkanCalls& Vk();

}  // namespace tgl
