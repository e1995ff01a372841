// The 24 built-in shader modules: their numbers (the order in which the pipeline table
// creates them), source names, stages and SPIR-V words, embedded at build time.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tegl {

enum class ShaderStage : uint8_t { Vertex, Fragment };

// The module numbers 1 to 24. The three edge families each create a module from the one
// fragment shader shader_edge.frag: EdgeFrag, EdgeThickLineFrag and EdgeInstanceFrag.
enum class ShaderModuleId : int {
    SolidVert = 1,
    SolidFrag,
    WireVert,
    WireFrag,
    EdgeVert,
    EdgeFrag,
    EdgeThickLineVert,
    EdgeThickLineFrag,
    EdgeInstanceVert,
    EdgeInstanceFrag,
    ScanPolysVert,
    ScanPolysFrag,
    GradientVert,
    GradientFrag,
    GridVert,
    GridFrag,
    ElementOverlayVert,
    ElementOverlayFrag,
    Direct2dVert,
    Direct2dFrag,
    Direct3dVert,
    Direct3dFrag,
    PointVert,
    PointFrag,
};

inline constexpr int kBuiltInShaderModuleCount = 24;

struct BuiltInShaderModule {
    ShaderModuleId id;
    std::string_view name;  // the source name, e.g. "shader_solid.vert"
    ShaderStage stage;
    std::span<const uint32_t> words;  // SPIR-V, starting with the magic number 0x07230203

    // The words as the little-endian byte sequence that shader-module creation takes.
    std::vector<uint8_t> CopyBytes() const;
};

// All 24 modules in number order: entry i is module i + 1.
std::span<const BuiltInShaderModule> BuiltInShaderModules();

const BuiltInShaderModule& GetBuiltInShaderModule(ShaderModuleId id);

// The first module of that source name (for "shader_edge.frag" module 6), or null.
const BuiltInShaderModule* FindBuiltInShaderModule(std::string_view name);

}  // namespace tegl
