#version 450
// The background gradient: one screen-space quad whose four corners and texture
// coordinates come from the push constants (a triangle strip without vertex buffer).

layout(push_constant) uniform PushConstants {
    vec2 scale;
    vec2 translate;
    vec2 pos[4];
    vec2 uv[4];
} pushConstants;

layout(location = 0) out vec2 outUV;

void main()
{
    uint k = min(uint(gl_VertexIndex), 3u);
    gl_Position = vec4(pushConstants.pos[k] * pushConstants.scale + pushConstants.translate, 0.0, 1.0);
    outUV = pushConstants.uv[k];
}
