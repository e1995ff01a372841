// Instance creation with its layers and extensions, and the debug messenger.
#include "vulkan/VulkanInstance.h"

#include "foundation/Files.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"
#include "platform/win/WinEnvironment.h"
#include "platform/win/WinWindow.h"
#include "vulkan/VulkanApi.h"
#include "vulkan/VulkanLoader.h"

namespace tgl {

namespace {

// Brings up a VkInstance and tears it down again. Create binds the loader, decides whether debug
// mode can hold, filters the extensions against what the loader offers and creates the instance;
// CreateMessenger then relies on the debug flag and the handle that Create left behind. Debug mode
// works partly through two process environment variables, which are saved before they are
// overwritten and put back once creation has been tried. Release undoes both steps in reverse
// order.
constexpr const char* kValidationLayer = "VK_LAYER_KHRONOS_validation";
constexpr const char* kLayerPath = "VK_LAYER_PATH";
constexpr const char* kInstanceLayers = "VK_INSTANCE_LAYERS";

bool Offered(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& offered : names)
        if (offered == name) return true;
    return false;
}

// A variable's value to put back after the instance exists; the loader reads it only then.
struct SavedVariable {
    const char* name;
    bool wasSet = false;
    std::string value;

    // The first call asks for the size with the terminating null, the second returns the length
    // without it: for "abc" size is 4 and length is 3, so value ends as three characters. A size
    // of 0 leaves wasSet false.
    explicit SavedVariable(const char* variable) : name(variable)
    {
        const win::DWORD size = win::GetEnvironmentVariableA(name, nullptr, 0);
        if (size == 0) return;
        value.resize(size);
        const win::DWORD length = win::GetEnvironmentVariableA(name, value.data(), size);
        value.resize(length < size ? length : 0);
        wasSet = true;
    }
    // A null value deletes the variable, so one that was unset before does not stay behind.
    void Restore() const { win::SetEnvironmentVariableA(name, wasSet ? value.c_str() : nullptr); }
};

}  // namespace

std::string VulkanLogPath() { return tutil::JoinPath(tutil::DocumentsFolder(), "tessaline_vulkan.log"); }

std::vector<std::string> VulkanInstance::RequiredExtensions()
{
    std::vector<std::string> names{VK_KHR_SURFACE_EXTENSION_NAME};
    if (const char* platformSurface = win::SurfaceExtensionName()) names.emplace_back(platformSurface);
    return names;
}

// With a and b offered, required {a} and optional {b, c} give {a, b}; required {a, c} gives an
// empty list, which Create takes as failure.
std::vector<std::string> VulkanInstance::FilterExtensions(const std::vector<std::string>& offered,
                                                          const std::vector<std::string>& required,
                                                          const std::vector<std::string>& optional)
{
    if (offered.empty()) return {};
    std::vector<std::string> enabled;
    for (const std::string& name : required) {
        if (!Offered(offered, name)) return {};
        enabled.push_back(name);
    }
    for (const std::string& name : optional)
        if (Offered(offered, name)) enabled.push_back(name);
    return enabled;
}

std::vector<std::string> VulkanInstance::FilterExtensions(const std::vector<std::string>& required,
                                                          const std::vector<std::string>& optional)
{
    std::vector<std::string> offered;
    auto [result, properties] = vk::enumerateInstanceExtensionProperties(nullptr);
    // A failed query leaves offered empty, which the other overload turns into an empty result, so
    // Create stops before vkCreateInstance.
    if (result == vk::Result::eSuccess)
        for (const vk::ExtensionProperties& property : properties) offered.emplace_back(property.extensionName.data());
    return FilterExtensions(offered, required, optional);
}

std::vector<std::string> VulkanInstance::MissingLayers(const std::vector<std::string>& requested)
{
    std::vector<std::string> offered;
    auto [result, properties] = vk::enumerateInstanceLayerProperties();
    // After a failed query every requested layer counts as missing, and Create goes on without
    // debug mode.
    if (result == vk::Result::eSuccess)
        for (const vk::LayerProperties& property : properties) offered.emplace_back(property.layerName.data());
    std::vector<std::string> missing;
    for (const std::string& name : requested)
        if (!Offered(offered, name)) missing.push_back(name);
    return missing;
}

bool VulkanInstance::Create(bool debugMode, const std::string& applicationName, uint32_t applicationVersion)
{
    debug = debugMode;
    startupMessages.clear();
    if (!BindVulkanLoader()) return false;

    // Both values must be read before the debug branch overwrites them; Restore would otherwise
    // put the debug values back.
    SavedVariable layerPath(kLayerPath), instanceLayers(kInstanceLayers);
    bool environmentChanged = false;
    std::vector<std::string> layers;
    if (debug) {
        const std::string layerFolder =
            debugFolder.empty() ? tutil::JoinPath(tutil::ModuleFolder(), "_vulkanDebug") : debugFolder;
        if (tutil::FileCanBeOpened(tutil::JoinPath(layerFolder, "VkLayer_api_dump.dll"))) {
            // Set before MissingLayers below, because the loader looks for layers in this folder
            // when it enumerates them.
            win::SetEnvironmentVariableA(kLayerPath, layerFolder.c_str());
            win::SetEnvironmentVariableA(kInstanceLayers, "VK_LAYER_LUNARG_api_dump;VK_LAYER_KHRONOS_validation");
            environmentChanged = true;
        }
        layers.push_back(kValidationLayer);
        // A missing validation layer does not fail creation: the instance comes up without it, and
        // the cleared flag also keeps out VK_EXT_debug_utils and makes CreateMessenger return
        // false.
        if (!MissingLayers(layers).empty()) {
            layers.clear();
            debug = false;
        }
    }

    std::vector<std::string> required = RequiredExtensions();
    if (debug) required.push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    const std::vector<std::string> enabled = FilterExtensions(required, {"VK_NV_external_memory_capabilities"});

    bool created = false;
    if (!enabled.empty()) {
        std::vector<const char*> layerNames, extensionNames;
        // These pointers refer into layers and enabled, so neither list may change before
        // vkCreateInstance returns.
        for (const std::string& name : layers) layerNames.push_back(name.c_str());
        for (const std::string& name : enabled) extensionNames.push_back(name.c_str());
        const vk::ApplicationInfo application(applicationName.c_str(), applicationVersion, applicationName.c_str(), 0,
                                              VK_API_VERSION_1_0);
        const vk::InstanceCreateInfo info({}, &application, layerNames, extensionNames);
        vk::Instance handle;
        created = vk::createInstance(&info, nullptr, &handle) == vk::Result::eSuccess;
        if (created) {
            instance = handle;
            // Release calls vkDestroyInstance through the dispatch table, which holds the
            // instance's functions only after this step.
            BindInstanceFunctions(instance);
        }
    }
    // The loader has read the variables; the host's environment is left as it was.
    if (environmentChanged) {
        layerPath.Restore();
        instanceLayers.Restore();
    }
    return created;
}

bool VulkanInstance::CreateMessenger()
{
    if (!debug || !instance) return false;
    auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
        VULKAN_HPP_DEFAULT_DISPATCHER.vkGetInstanceProcAddr(instance, "vkCreateDebugUtilsMessengerEXT"));
    if (!create) return false;
    VkDebugUtilsMessengerCreateInfoEXT info{};
    info.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
    info.messageSeverity =
        VK_DEBUG_UTILS_MESSAGE_SEVERITY_VERBOSE_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_INFO_BIT_EXT |
        VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
    info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                       VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
    info.pfnUserCallback = &VulkanInstance::DebugCallback;
    // DebugCallback casts this pointer back, so the object must stay at its address until Release
    // has destroyed the messenger.
    info.pUserData = this;
    if (create(instance, &info, nullptr, &messenger) != VK_SUCCESS) return false;
    messengerCreated = true;
    return true;
}

void VulkanInstance::Release()
{
    // The messenger is a child of the instance and must go first, while there is still a live
    // instance to look up its destroy function with. The cleared flag and handles let Release run
    // twice.
    if (messengerCreated) {
        auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
            VULKAN_HPP_DEFAULT_DISPATCHER.vkGetInstanceProcAddr(instance, "vkDestroyDebugUtilsMessengerEXT"));
        if (destroy) destroy(instance, messenger, nullptr);
        messengerCreated = false;
        messenger = VK_NULL_HANDLE;
    }
    if (instance) {
        VULKAN_HPP_DEFAULT_DISPATCHER.vkDestroyInstance(instance, nullptr);
        instance = VK_NULL_HANDLE;
    }
}

}  // namespace tgl
