#version 450
// The grid: a translucent blue plane with main lines about two pixels and sub lines about
// one pixel wide whatever the zoom, more opaque on the front face than on the back.

layout(push_constant) uniform PushConsts {
    layout(offset = 32) vec2 gridNumMain;
    vec2 gridNumSub;
};

layout(location = 0) in vec2 inUV;

layout(location = 0) out vec4 outColor;

// A band of the given screen-space width centred on every cell border.
bool onLine(vec2 uv, vec2 cells, vec2 band)
{
    vec2 r = fract(uv * cells + band / 2.0);
    return r.x < band.x || r.y < band.y;
}

void main()
{
    vec2 rate = fwidth(inUV);
    float front = gl_FrontFacing ? 1.0 : 0.0;
    float planeAlpha = front / 2.0 + 0.1;
    float lineAlpha = front / 2.0 + 0.2;
    bool line = onLine(inUV, gridNumMain, rate * (gridNumMain * 2.0)) ||
                onLine(inUV, gridNumSub, rate * (gridNumSub * 1.0));
    outColor = vec4(0.3, 0.6, 0.9, line ? lineAlpha : planeAlpha);
}
