#version 450
// The grid: one quad in the world plane z = 0 whose four corners come from the push
// constants (a triangle strip without vertex buffer), with u and v running 0 to 1 across.

layout(std140, set = 0, binding = 0) uniform Matrices3D {
    mat4 proj;
    mat4 proj_depthBiased;
    mat4 view;
    vec3 viewPos;
} matrices3D;

layout(push_constant) uniform PushConstants {
    vec2 pos[4];
} pushConstants;

layout(location = 0) out vec2 outUV;

const vec2 kCornerUV[4] = vec2[4](vec2(0.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 0.0), vec2(1.0, 1.0));

void main()
{
    uint k = min(uint(gl_VertexIndex), 3u);
    outUV = kCornerUV[k];
    gl_Position = matrices3D.proj * matrices3D.view * vec4(pushConstants.pos[k], 0.0, 1.0);
}
