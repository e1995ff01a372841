#version 450
// Faces of scene meshes: places the vertex and hands the fragment stage its world-space
// position, the eye position, the normal and the texture coordinates.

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
layout(location = 1) in vec4 inNormal;
layout(location = 2) in vec2 inTexCoord;

layout(location = 0) out vec3 normal;
layout(location = 1) out vec3 worldPos;
layout(location = 2) out vec3 viewPos;
layout(location = 3) out vec2 texCoord;

void main()
{
    gl_Position = matrices3D.proj * matrices3D.view * object.transf * inPosition;
    worldPos = (object.transf * inPosition).xyz;
    viewPos = matrices3D.viewPos;
    // Normals go through the inverse transpose so that non-uniform scaling keeps them
    // perpendicular to the surface; the fragment stage normalises.
    normal = (transpose(inverse(object.transf)) * inNormal).xyz;
    texCoord = inTexCoord;
}
