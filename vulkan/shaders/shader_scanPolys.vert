#version 450
// The polygon-id pass of picking: every vertex carries the draw's first id plus its vertex
// index, and each triangle is drawn with the id of its first vertex.

layout(std140, set = 0, binding = 0) uniform Matrices3D {
    mat4 proj;
    mat4 proj_depthBiased;
    mat4 view;
    vec3 viewPos;
} matrices3D;

layout(push_constant) uniform PushConsts {
    mat4 transf;
    uint startVertId;
} object;

layout(location = 0) in vec4 inPosition;

layout(location = 0) flat out uint firstVertId;

void main()
{
    gl_Position = matrices3D.proj * matrices3D.view * object.transf * inPosition;
    firstVertId = object.startVertId + uint(gl_VertexIndex);
}
