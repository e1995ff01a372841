// The compiled words of each built-in shader source, which the build embeds: one entry
// per source file (the three edge families share shader_edge.frag).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tegl {

struct SpirvWords {
    std::string_view source;  // the source file name, e.g. "shader_solid.vert"
    std::span<const uint32_t> words;
};

std::span<const SpirvWords> CompiledShaders();

}  // namespace tegl
