#version 450
// Mesh vertices as dots, projected with the depth-biased projection so that they stay in
// front of the surfaces they sit on.

layout(std140, set = 0, binding = 0) uniform Matrices3D {
    mat4 proj;
    mat4 proj_depthBiased;
    mat4 view;
    vec3 viewPos;
} matrices3D;

// The point size arrives clamped to the device's range by the code that pushes it.
layout(push_constant) uniform PushConsts {
    mat4 transf;
    float pointSize;
} object;

layout(location = 0) in vec4 inPosition;

void main()
{
    gl_PointSize = object.pointSize;
    gl_Position = matrices3D.proj_depthBiased * matrices3D.view * object.transf * inPosition;
}
