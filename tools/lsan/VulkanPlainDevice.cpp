// A plain Vulkan instance and device through the system loader, with nothing of ours.
// Run alone in a sanitizer build it shows the Vulkan driver's own leak: Mesa's llvmpipe
// keeps a 128-byte table of its CPU detection in a global, and the loader unloads the
// driver at vkDestroyInstance, after which the table is unreachable. Run with the driver
// preloaded, as tools/build.sh runs the sanitizer builds' programs, it leaks nothing.
// Exits 0 when the instance and the device were made.
#include <vulkan/vulkan.h>

#include <cstdio>
#include <vector>

int main()
{
    VkApplicationInfo application{};
    application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    application.pApplicationName = "plain device";
    application.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo instanceInfo{};
    instanceInfo.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    instanceInfo.pApplicationInfo = &application;
    VkInstance instance = VK_NULL_HANDLE;
    if (vkCreateInstance(&instanceInfo, nullptr, &instance) != VK_SUCCESS) {
        std::fprintf(stderr, "no Vulkan instance\n");
        return 1;
    }
    uint32_t count = 0;
    vkEnumeratePhysicalDevices(instance, &count, nullptr);
    std::vector<VkPhysicalDevice> physical(count);
    vkEnumeratePhysicalDevices(instance, &count, physical.data());
    if (count == 0) {
        std::fprintf(stderr, "no Vulkan device\n");
        vkDestroyInstance(instance, nullptr);
        return 1;
    }
    const float priority = 1.0f;
    VkDeviceQueueCreateInfo queue{};
    queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    queue.queueFamilyIndex = 0;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    VkDeviceCreateInfo deviceInfo{};
    deviceInfo.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    deviceInfo.queueCreateInfoCount = 1;
    deviceInfo.pQueueCreateInfos = &queue;
    VkDevice device = VK_NULL_HANDLE;
    const VkResult created = vkCreateDevice(physical[0], &deviceInfo, nullptr, &device);
    if (created == VK_SUCCESS) vkDestroyDevice(device, nullptr);
    vkDestroyInstance(instance, nullptr);
    if (created != VK_SUCCESS) std::fprintf(stderr, "no Vulkan logical device\n");
    return created == VK_SUCCESS ? 0 : 1;
}
