// The six vertex layouts.
#include "vulkan/VertexLayout.h"

#include <initializer_list>

#include "vulkan/scene/GpuVertices.h"

namespace tegl {

namespace {

// Describes how each of six vertex types is laid out in its buffer. Each VertexLayout factory
// passes its stride and a table of formats and byte offsets to Make, which numbers the locations
// and drops attributes that are not wanted. The block-kind functions return references to
// long-lived variables, and the layout keeps the address of the one for its type. Strides and
// offsets are written by hand and must change together with the vertex structures.
struct AttributeFormat {
    VkFormat format;
    uint32_t offset;
};

// With firstLocation 5, count 3 and enabled 0b101, the first and third attributes get locations 5
// and 7, and 6 stays unused. Offsets are unaffected, since the buffer still holds the skipped
// attribute.
VertexLayout Make(int32_t& kind, uint32_t binding, uint32_t stride, VkVertexInputRate rate, uint32_t firstLocation,
                  uint32_t count, uint32_t enabled, std::initializer_list<AttributeFormat> formats)
{
    VertexLayout layout;
    layout.blockKind = &kind;
    layout.binding = {binding, stride, rate};
    uint32_t i = 0;
    for (const AttributeFormat& attribute : formats) {
        if (i >= count) break;
        if (enabled & (1u << i))
            layout.attributes.push_back({firstLocation + i, binding, attribute.format, attribute.offset});
        // Counts disabled attributes too, which keeps the later locations fixed.
        ++i;
    }
    return layout;
}

constexpr VkFormat kVec3 = VK_FORMAT_R32G32B32_SFLOAT;
constexpr VkFormat kVec2 = VK_FORMAT_R32G32_SFLOAT;
constexpr VkFormat kHalf2 = VK_FORMAT_R16G16_SFLOAT;
// Three signed 10-bit components and a 2-bit one in four bytes, read as -1 to 1.
constexpr VkFormat kPackedNormal = VK_FORMAT_A2B10G10R10_SNORM_PACK32;
constexpr VkFormat kByte4 = VK_FORMAT_R8G8B8A8_SNORM;
constexpr VkFormat kColor = VK_FORMAT_R8G8B8A8_UNORM;

}  // namespace

int32_t& StandardVertexBlockKind() { return tgl::BlockKindOf<te3d::StandardVertex>(); }
int32_t& EdgeVertexBlockKind() { return tgl::BlockKindOf<te3d::EdgeQuadVertex>(); }
int32_t& ThickEdgeVertexBlockKind() { return tgl::BlockKindOf<te3d::EdgeLineVertex>(); }
int32_t& EdgeInstanceBlockKind() { return tgl::BlockKindOf<te3d::EdgeInstance>(); }
int32_t& Direct2dVertexBlockKind()
{
    // A function-local static gives every caller the same variable, so its address can be stored
    // in layouts.
    static int32_t kind = 0;
    return kind;
}
int32_t& Direct3dVertexBlockKind()
{
    static int32_t kind = 0;
    return kind;
}

VertexLayout VertexLayout::Standard(uint32_t binding, uint32_t firstLocation, uint32_t count, uint32_t enabled)
{
    return Make(StandardVertexBlockKind(), binding, 20, VK_VERTEX_INPUT_RATE_VERTEX, firstLocation, count, enabled,
                {{kVec3, 0}, {kPackedNormal, 12}, {kHalf2, 16}});
}

VertexLayout VertexLayout::Edge(uint32_t binding, uint32_t firstLocation, uint32_t count, uint32_t enabled)
{
    return Make(EdgeVertexBlockKind(), binding, 24, VK_VERTEX_INPUT_RATE_VERTEX, firstLocation, count, enabled,
                {{kVec3, 0}, {kByte4, 12}, {kPackedNormal, 16}, {kPackedNormal, 20}});
}

VertexLayout VertexLayout::ThickEdge(uint32_t binding, uint32_t firstLocation, uint32_t count, uint32_t enabled)
{
    return Make(ThickEdgeVertexBlockKind(), binding, 20, VK_VERTEX_INPUT_RATE_VERTEX, firstLocation, count, enabled,
                {{kVec3, 0}, {kPackedNormal, 12}, {kPackedNormal, 16}});
}

// The instance rate advances the data once per instance, so all vertices of an instance read the
// same four points. Each takes 12 bytes, 48 together.
VertexLayout VertexLayout::EdgeInstance(uint32_t binding, uint32_t firstLocation, uint32_t count, uint32_t enabled)
{
    return Make(EdgeInstanceBlockKind(), binding, 48, VK_VERTEX_INPUT_RATE_INSTANCE, firstLocation, count, enabled,
                {{kVec3, 0}, {kVec3, 12}, {kVec3, 24}, {kVec3, 36}});
}

VertexLayout VertexLayout::Direct2d(uint32_t binding, uint32_t firstLocation, uint32_t count, uint32_t enabled)
{
    return Make(Direct2dVertexBlockKind(), binding, 16, VK_VERTEX_INPUT_RATE_VERTEX, firstLocation, count, enabled,
                {{kVec2, 0}, {kHalf2, 8}, {kColor, 12}});
}

VertexLayout VertexLayout::Direct3d(uint32_t binding, uint32_t firstLocation, uint32_t count, uint32_t enabled)
{
    return Make(Direct3dVertexBlockKind(), binding, 20, VK_VERTEX_INPUT_RATE_VERTEX, firstLocation, count, enabled,
                {{kVec3, 0}, {kHalf2, 12}, {kColor, 16}});
}

}  // namespace tegl
