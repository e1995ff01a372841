#version 450
// The overlay painter's vertices with a depth of their own: the painter's coordinates
// placed by scale and translate, z taken as it is.

layout(push_constant) uniform PushConstants {
    vec2 scale;
    vec2 translate;
} pushConstants;

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUV;
layout(location = 2) in vec4 inColor;

layout(location = 0) out vec2 outUV;
layout(location = 1) out vec4 outColor;

void main()
{
    gl_Position = vec4(inPosition.xy * pushConstants.scale + pushConstants.translate, inPosition.z, 1.0);
    outUV = inUV;
    outColor = inColor;
}
