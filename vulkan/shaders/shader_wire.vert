#version 450
// Mesh edges as plain lines in one colour.

layout(std140, set = 0, binding = 0) uniform Matrices3D {
    mat4 proj;
    mat4 proj_depthBiased;
    mat4 view;
    vec3 viewPos;
} matrices3D;

layout(push_constant) uniform PushConsts {
    mat4 transf;
} object;

layout(location = 0) in vec4 inPosition;

void main()
{
    gl_Position = matrices3D.proj * matrices3D.view * object.transf * inPosition;
}
