/*
 * Joins a fixed table of module numbers, source names and stages to the SPIR-V words found by
 * source name, and serves the result by number or by name. The joined array is built once, on
 * first use, and both lookups read it through BuiltInShaderModules(). Callers get references and
 * pointers into that static array, so they own nothing and must not free it.
 */
#include "vulkan/shaders/BuiltInShaders.h"

#include <array>
#include <cstring>

#include "foundation/Assert.h"
#include "vulkan/shaders/SpirvWords.h"

namespace tegl {
namespace {

struct ModuleRow {
    ShaderModuleId id;
    std::string_view name;
    ShaderStage stage;
};

// Row order matters: lookup by number indexes by position, so row i must hold id i + 1. A row out
// of place would make GetBuiltInShaderModule return a different module than the one asked for.
constexpr ModuleRow kModuleRows[kBuiltInShaderModuleCount] = {
    {ShaderModuleId::SolidVert, "shader_solid.vert", ShaderStage::Vertex},
    {ShaderModuleId::SolidFrag, "shader_solid.frag", ShaderStage::Fragment},
    {ShaderModuleId::WireVert, "shader_wire.vert", ShaderStage::Vertex},
    {ShaderModuleId::WireFrag, "shader_wire.frag", ShaderStage::Fragment},
    {ShaderModuleId::EdgeVert, "shader_edge.vert", ShaderStage::Vertex},
    {ShaderModuleId::EdgeFrag, "shader_edge.frag", ShaderStage::Fragment},
    {ShaderModuleId::EdgeThickLineVert, "shader_edgeThickLine.vert", ShaderStage::Vertex},
    {ShaderModuleId::EdgeThickLineFrag, "shader_edge.frag", ShaderStage::Fragment},
    {ShaderModuleId::EdgeInstanceVert, "shader_edgeInstance.vert", ShaderStage::Vertex},
    {ShaderModuleId::EdgeInstanceFrag, "shader_edge.frag", ShaderStage::Fragment},
    {ShaderModuleId::ScanPolysVert, "shader_scanPolys.vert", ShaderStage::Vertex},
    {ShaderModuleId::ScanPolysFrag, "shader_scanPolys.frag", ShaderStage::Fragment},
    {ShaderModuleId::GradientVert, "shader_gradient.vert", ShaderStage::Vertex},
    {ShaderModuleId::GradientFrag, "shader_gradient.frag", ShaderStage::Fragment},
    {ShaderModuleId::GridVert, "shader_grid.vert", ShaderStage::Vertex},
    {ShaderModuleId::GridFrag, "shader_grid.frag", ShaderStage::Fragment},
    {ShaderModuleId::ElementOverlayVert, "shader_elementOverlay.vert", ShaderStage::Vertex},
    {ShaderModuleId::ElementOverlayFrag, "shader_elementOverlay.frag", ShaderStage::Fragment},
    {ShaderModuleId::Direct2dVert, "shader_direct2d.vert", ShaderStage::Vertex},
    {ShaderModuleId::Direct2dFrag, "shader_direct2d.frag", ShaderStage::Fragment},
    {ShaderModuleId::Direct3dVert, "shader_direct3d.vert", ShaderStage::Vertex},
    {ShaderModuleId::Direct3dFrag, "shader_direct3d.frag", ShaderStage::Fragment},
    {ShaderModuleId::PointVert, "shader_point.vert", ShaderStage::Vertex},
    {ShaderModuleId::PointFrag, "shader_point.frag", ShaderStage::Fragment},
};

std::span<const uint32_t> WordsOf(std::string_view source)
{
    for (const SpirvWords& compiled : CompiledShaders())
        if (compiled.source == source) return compiled.words;
    // A name with no compiled entry yields an empty span rather than an error, and the module then
    // carries no words.
    return {};
}

std::array<BuiltInShaderModule, kBuiltInShaderModuleCount> MakeModules()
{
    std::array<BuiltInShaderModule, kBuiltInShaderModuleCount> modules;
    for (int i = 0; i < kBuiltInShaderModuleCount; ++i) {
        const ModuleRow& row = kModuleRows[i];
        // Rows 6, 8 and 10 all name shader_edge.frag, so these three modules view the same words.
        modules[i] = {row.id, row.name, row.stage, WordsOf(row.name)};
    }
    return modules;
}

}  // namespace

std::vector<uint8_t> BuiltInShaderModule::CopyBytes() const
{
    std::vector<uint8_t> bytes(words.size_bytes());
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes. The copy keeps the host's byte order: on a little-endian machine 0x07230203 becomes
    // 03 02 23 07.
    if (!bytes.empty()) std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

std::span<const BuiltInShaderModule> BuiltInShaderModules()
{
    // Initialisation of a function-local static is thread-safe, and the array must be static
    // because the returned span only points into it.
    static const std::array<BuiltInShaderModule, kBuiltInShaderModuleCount> modules = MakeModules();
    return modules;
}

const BuiltInShaderModule& GetBuiltInShaderModule(ShaderModuleId id)
{
    int number = static_cast<int>(id);
    TSL_ASSERT(number >= 1 && number <= kBuiltInShaderModuleCount, "shader module numbers run from 1 to 24");
    // Ids start at 1 and the array at 0, so PointFrag, number 24, is entry 23.
    return BuiltInShaderModules()[number - 1];
}

const BuiltInShaderModule* FindBuiltInShaderModule(std::string_view name)
{
    for (const BuiltInShaderModule& module : BuiltInShaderModules())
        if (module.name == name) return &module;
    return nullptr;
}

}  // namespace tegl
