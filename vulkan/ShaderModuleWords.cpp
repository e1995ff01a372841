// The built-in modules by source file name, for the pipeline builds.
#include "vulkan/ShaderModules.h"
#include "vulkan/shaders/BuiltInShaders.h"

namespace tgl {

std::span<const uint32_t> ShaderModuleWords(std::string_view fileName)
{
    const tegl::BuiltInShaderModule* module = tegl::FindBuiltInShaderModule(fileName);
    return module ? module->words : std::span<const uint32_t>{};
}

}  // namespace tgl
