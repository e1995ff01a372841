#version 450
// Contour edges only, one instance per edge and four vertices per instance (a triangle
// strip from end A to end B); the two face normals come from the centres of the polygons
// that share the edge. Ordinary edges and edges with an end nearer than the near plane
// are dropped.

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

layout(location = 0) in vec3 inPosition[2];
layout(location = 2) in vec3 inCenter1;
layout(location = 3) in vec3 inCenter2;

// edgeType: 0 an ordinary edge, 2 a contour edge. cull: 1 where the vertex is dropped,
// else 0; the fragment stage discards every primitive that has a dropped vertex.
layout(location = 0) flat out uint edgeType;
layout(location = 1) flat out uint firstVertId;
layout(location = 2) out float cull;

// Products of the two face terms below this count as a contour: faces seen nearly
// edge-on are contours too.
const float kContourLimit = 0.0000025;

vec4 projected(mat4 mvp, vec3 position)
{
    vec4 clip = mvp * vec4(position, 1.0);
    return clip / clip.w;
}

void main()
{
    mat4 mv = matrices3D.view * object.transf;
    mat4 mvp = matrices3D.proj * mv;
    firstVertId = object.startId + uint(gl_InstanceIndex);
    edgeType = 2u;

    uint v = uint(gl_VertexIndex) % 4u;
    float side = (v == 0u || v == 2u) ? 1.0 : -1.0;
    vec3 endA = inPosition[0];
    vec3 endB = inPosition[1];
    vec3 end = v < 2u ? endA : endB;

    // Face normals in eye space without translation, from the edge and the centres.
    vec3 a = (mv * vec4(endA, 0.0)).xyz;
    vec3 e = (mv * vec4(endB, 0.0)).xyz - a;
    vec3 q1 = normalize(cross(e, a - (mv * vec4(inCenter1, 0.0)).xyz));
    vec3 q2 = normalize(-cross(e, a - (mv * vec4(inCenter2, 0.0)).xyz));
    vec3 u = normalize((mv * vec4(end, 1.0)).xyz);
    float k1 = dot(q1, -u);
    float k2 = dot(q2, -u);
    // A dropped vertex stays at its end without the side offset, so a wholly dropped
    // edge has triangles without area; what a partly dropped one still covers after
    // clipping, the fragment stage discards.
    vec4 clip = mvp * vec4(end, 1.0);
    if (!(k1 * k2 < kContourLimit) || clip.z < 0.0) {
        gl_Position = clip;
        cull = 1.0;
        return;
    }
    cull = 0.0;

    clip /= clip.w;
    vec2 g = normalize(projected(mvp, endB).xy - projected(mvp, endA).xy);
    vec2 offset = vec2(g.y, -g.x) * object.thickness / 2.0 / viewSize.size * side;
    gl_Position = vec4(clip.xy + offset, clip.z, 1.0);
}
