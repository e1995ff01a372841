// The built-in shader modules: SPIR-V compiled from our GLSL sources at build time and
// carried as constant data, looked up by their source file names ("shader_solid.vert",
// "shader_edge.frag", ...); and the process-wide list of the modules a table build made.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tgl {

// The SPIR-V words of the built-in module with that file name; empty for an unknown name.
std::span<const uint32_t> ShaderModuleWords(std::string_view fileName);

// The modules made with keep set, destroyed together once a table is built.
class ShaderModuleList {
public:
    static void Add(VkShaderModule module);
    static size_t Count();
    static void DestroyAll(VkDevice device);
};

// A module over the whole byte vector; with keep, recorded in the ShaderModuleList.
VkShaderModule CreateShaderModule(VkDevice device, const std::vector<uint8_t>& code, bool keep);

}  // namespace tgl
