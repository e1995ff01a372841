// tgl::VulkanInstance: the device wrapper's VkInstance, whether it runs with the
// validation layer, the debug messenger that logs validation messages to
// "tessaline_vulkan.log", and the message lists of the process.
#pragma once

#include <string>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

class VulkanDevice;
struct DeviceRequirements;

class VulkanInstance {
public:
    bool messengerCreated = false;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    VkInstance instance = VK_NULL_HANDLE;
    bool debug = false;   // validation layer, VK_EXT_debug_utils and messenger in use
    std::string logPath;  // empty: no debug mode
    // Where debug mode looks for the API dump layer; empty: "_vulkanDebug" beside the add-on.
    std::string debugFolder;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::vector<std::string> startupMessages;  // why no device could be chosen

    // Binds the loader and creates the instance; false without loader, without the
    // required extensions or when vkCreateInstance fails.
    bool Create(bool debugMode, const std::string& applicationName, uint32_t applicationVersion);
    bool CreateMessenger();
    void Release();

    static VKAPI_ATTR VkBool32 VKAPI_CALL DebugCallback(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                        VkDebugUtilsMessageTypeFlagsEXT types,
                                                        const VkDebugUtilsMessengerCallbackDataEXT* data,
                                                        void* userData);

    static std::vector<std::string> RequiredExtensions();
    // The names to enable: the offered required ones in order, then the offered optional
    // ones; empty when a required name is not offered.
    static std::vector<std::string> FilterExtensions(const std::vector<std::string>& required,
                                                     const std::vector<std::string>& optional);
    static std::vector<std::string> FilterExtensions(const std::vector<std::string>& offered,
                                                     const std::vector<std::string>& required,
                                                     const std::vector<std::string>& optional);
    static std::vector<std::string> MissingLayers(const std::vector<std::string>& requested);

    // Chooses and creates the device for the surface (device choice).
    bool PickDevice(VkSurfaceKHR surface, VulkanDevice& device, const DeviceRequirements& requirements);
};

// The log path the main device passes to its start-up: "tessaline_vulkan.log" in the
// user's Documents folder.
std::string VulkanLogPath();

}  // namespace tgl
