// Shader-module creation and the list of the modules one table build keeps.
#include "vulkan/ShaderModules.h"

#include "vulkan/VulkanCalls.h"

namespace tgl {

namespace {

// Used only by table builds, which run one at a time under the device lock.
std::vector<VkShaderModule>& Kept()
{
    static std::vector<VkShaderModule> modules;
    return modules;
}

}  // namespace

void ShaderModuleList::Add(VkShaderModule module) { Kept().push_back(module); }

size_t ShaderModuleList::Count() { return Kept().size(); }

void ShaderModuleList::DestroyAll(VkDevice device)
{
    for (VkShaderModule module : Kept()) Vk().vkDestroyShaderModule(device, module, nullptr);
    Kept().clear();
}

VkShaderModule CreateShaderModule(VkDevice device, const std::vector<uint8_t>& code, bool keep)
{
    VkShaderModuleCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    info.codeSize = code.size();
    info.pCode = reinterpret_cast<const uint32_t*>(code.data());
    VkShaderModule module = VK_NULL_HANDLE;
    if (Vk().vkCreateShaderModule(device, &info, nullptr, &module) != VK_SUCCESS) module = VK_NULL_HANDLE;
    if (keep && module) ShaderModuleList::Add(module);
    return module;
}

}  // namespace tgl
