#version 450
// One highlighted vertex, edge or triangle given by its world positions in the push
// constants, drawn at the nearest depth of the view.

layout(std140, set = 0, binding = 0) uniform Matrices3D {
    mat4 proj;
    mat4 proj_depthBiased;
    mat4 view;
    vec3 viewPos;
} matrices3D;

// xyz of each vertex is a world position, w its point size.
layout(push_constant) uniform PushConsts {
    mat4 transf;  // not read: the positions are world positions
    vec4 vertices[3];
} object;

void main()
{
    uint k = min(uint(gl_VertexIndex), 2u);
    vec4 clip = matrices3D.proj * matrices3D.view * vec4(object.vertices[k].xyz, 1.0);
    gl_PointSize = object.vertices[k].w;
    gl_Position = vec4(clip.x, clip.y, 0.0, clip.w);
}
