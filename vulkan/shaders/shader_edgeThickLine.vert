#version 450
// Mesh edges as plain lines (the line width is pipeline state), classified into contour
// and ordinary edges like the quad edges. Nothing is dropped here: lines rely on clipping.

layout(std140, set = 0, binding = 0) uniform Matrices3D {
    mat4 proj;
    mat4 proj_depthBiased;
    mat4 view;
    vec3 viewPos;
} matrices3D;

// Declared for the pipeline layout the edge families share; lines need no view size.
layout(std140, set = 1, binding = 0) uniform ViewSize {
    vec2 size;
} viewSize;

layout(push_constant) uniform PushConsts {
    mat4 transf;
    float thickness;
    uint startId;
} object;

layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec3 inNormal1;
layout(location = 2) in vec3 inNormal2;

// edgeType: 0 an ordinary edge, 2 a contour edge. cull: 1 where the vertex is dropped,
// else 0; the fragment stage discards every primitive that has a dropped vertex.
layout(location = 0) flat out uint edgeType;
layout(location = 1) flat out uint firstVertId;
layout(location = 2) out float cull;

// Contour test in eye space: the edge is a contour when one of its two faces turns
// towards the eye and the other away (or one is seen edge-on). Ordinary edges are 2 wide.
float classify(mat4 mv)
{
    vec4 q1 = mv * vec4(inNormal1, 0.0);
    vec4 q2 = mv * vec4(inNormal2, 0.0);
    vec4 p = mv * vec4(inPosition.xyz, 1.0);
    float k1 = dot(q1, -p);
    float k2 = dot(q2, -p);
    if (k1 * k2 <= 0.0) {
        edgeType = 2u;
        return object.thickness;
    }
    edgeType = 0u;
    return 2.0;
}

void main()
{
    mat4 mv = matrices3D.view * object.transf;
    firstVertId = object.startId + uint(gl_VertexIndex);
    classify(mv);
    cull = 0.0;
    gl_Position = matrices3D.proj * mv * vec4(inPosition.xyz, 1.0);
}
