// tegl::VertexLayout: what one of the six vertex types contributes to a pipeline
// description: its binding, its attributes, and its block-kind variable, which adding the
// layout to a description marks as vertex buffer.
#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

namespace tegl {

struct VertexLayout {
    static constexpr uint32_t kAllAttributes = 0xFFFFFFFF;
    static constexpr uint32_t kAllEnabled = 0xFF;

    // Attribute i gets location firstLocation + i; it is added when i < count and bit i of
    // `enabled` is set. A disabled attribute leaves its location unused.
    static VertexLayout Standard(uint32_t binding, uint32_t firstLocation, uint32_t count,
                                 uint32_t enabled = kAllEnabled);  // position, normal, uv: 20 bytes
    static VertexLayout Edge(uint32_t binding, uint32_t firstLocation, uint32_t count,
                             uint32_t enabled = kAllEnabled);  // position, direction, two normals: 24 bytes
    static VertexLayout ThickEdge(uint32_t binding, uint32_t firstLocation, uint32_t count,
                                  uint32_t enabled = kAllEnabled);  // position, two normals: 20 bytes
    static VertexLayout EdgeInstance(uint32_t binding, uint32_t firstLocation, uint32_t count,
                                     uint32_t enabled = kAllEnabled);  // per instance: 4 points, 48 bytes
    static VertexLayout Direct2d(uint32_t binding, uint32_t firstLocation, uint32_t count,
                                 uint32_t enabled = kAllEnabled);  // position, uv, colour: 16 bytes
    static VertexLayout Direct3d(uint32_t binding, uint32_t firstLocation, uint32_t count,
                                 uint32_t enabled = kAllEnabled);  // position, uv, colour: 20 bytes

    int32_t* blockKind = nullptr;
    VkVertexInputBindingDescription binding{};
    std::vector<VkVertexInputAttributeDescription> attributes;
};

// The block-kind variables of the six vertex types; 0 until a layout is added to a description.
int32_t& StandardVertexBlockKind();
int32_t& EdgeVertexBlockKind();
int32_t& ThickEdgeVertexBlockKind();
int32_t& EdgeInstanceBlockKind();
int32_t& Direct2dVertexBlockKind();
int32_t& Direct3dVertexBlockKind();

}  // namespace tegl
