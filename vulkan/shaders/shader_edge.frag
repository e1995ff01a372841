#version 450
// The edge colour shared by the three edge families: ordinary edges faint, contour edges
// in the full colour, or in the id variant the picking id as a colour.

// 1 writes the picking id; any other value the edge colour.
layout(constant_id = 0) const uint TYPE = 0u;

layout(push_constant) uniform PushConsts {
    layout(offset = 80) vec4 color;
    float depthBias;  // not read
};

layout(location = 0) flat in uint edgeType;
layout(location = 1) flat in uint firstVertId;
layout(location = 2) in float cull;

layout(location = 0) out vec4 outColor;

void main()
{
    // A primitive with a dropped vertex is discarded everywhere: inside it cull is above
    // 0, and where the dropped vertex weighs nothing (on the opposite side) cull still
    // changes across the pixel quad. Only primitives whose vertices all carry 0 are drawn.
    float cullChange = fwidth(cull);
    if (cull > 0.0 || cullChange > 0.0) discard;

    if (TYPE == 1u) {
        uint id = firstVertId;
        outColor = vec4(uvec4(id, id >> 8, id >> 16, id >> 24) & 255u) / 255.0;
        return;
    }
    outColor = color;
    if (edgeType == 0u) outColor.a = 0.1;
}
