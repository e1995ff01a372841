#version 450
// The polygon-id pass of picking: the id's bytes, least significant first, become red,
// green, blue and alpha of an 8-bit colour target.

layout(location = 0) flat in uint firstVertId;

layout(location = 0) out vec4 outColor;

void main()
{
    uint id = firstVertId;
    outColor = vec4(uvec4(id, id >> 8, id >> 16, id >> 24) & 255u) / 255.0;
}
