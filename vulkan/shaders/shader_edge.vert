#version 450
// Mesh edges as screen-space quads (four vertices per edge in a triangle strip): contour
// edges as wide as the push constant thickness, others 2 wide, both ends extended along
// the edge. A vertex nearer than the near plane drops the primitives it belongs to.

layout(std140, set = 0, binding = 0) uniform Matrices3D {
    mat4 proj;
    mat4 proj_depthBiased;
    mat4 view;
    vec3 viewPos;
} matrices3D;

layout(std140, set = 1, binding = 0) uniform ViewSize {
    vec2 size;
} viewSize;

layout(push_constant) uniform PushConsts {
    mat4 transf;
    float thickness;
    uint startId;
} object;

layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec3 inDir;
layout(location = 2) in vec3 inNormal1;
layout(location = 3) in vec3 inNormal2;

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

vec4 projected(mat4 mvp, vec3 position)
{
    vec4 clip = mvp * vec4(position, 1.0);
    return clip / clip.w;
}

void main()
{
    mat4 mv = matrices3D.view * object.transf;
    mat4 mvp = matrices3D.proj * mv;
    vec3 p = inPosition.xyz;
    firstVertId = object.startId + uint(gl_VertexIndex);
    float width = classify(mv);

    vec4 clip = mvp * vec4(p, 1.0);
    if (clip.z < 0.0) {
        // Left where it is: the rasteriser clips at the near plane and the fragment
        // stage discards what remains of the primitive.
        gl_Position = clip;
        cull = 1.0;
        return;
    }
    cull = 0.0;

    // Extend the end by about width / 12 on screen: a step along the edge direction whose
    // projection has that length.
    vec3 step = inDir * 0.001;
    vec2 screenDir = (projected(mvp, p) - projected(mvp, p + step)).xy;
    vec2 extension = normalize(screenDir) / viewSize.size * (width / 12.0);
    vec3 shift = (step / length(screenDir)) * length(extension);
    uint v = uint(gl_VertexIndex) % 4u;
    float s = (v == 0u || v == 3u) ? -1.0 : 1.0;
    vec3 end = p + shift * s;

    // Push the vertex sideways by half the width; the side follows the sign of inDir.
    vec4 a = projected(mvp, end);
    vec2 g = normalize((a - projected(mvp, end + step)).xy);
    vec2 offset = vec2(g.y, -g.x) * width / 2.0 / viewSize.size;
    gl_Position = vec4(a.xy + offset, a.z, 1.0);
}
