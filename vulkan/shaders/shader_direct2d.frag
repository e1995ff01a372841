#version 450
// The overlay painter's 2D geometry: glyphs (u above 0) take their coverage from the red
// channel of the font atlas; lines and areas (u at most 0) follow a dash pattern.

layout(set = 0, binding = 0) uniform sampler2D fontSampler;

layout(location = 0) in vec2 inUV;
layout(location = 1) in vec4 inColor;

layout(location = 0) out vec4 outColor;

// Dash patterns of 32 positions over a period of 16 units along the line; bit b is
// position b, 1 drawn and 0 a gap.
const uint kPatterns[7] = uint[7](0xFFFFFFFFu, 0xFF0000FFu, 0xFFF00FFFu, 0xF0F0F0F0u, 0xF000F000u, 0xFFF0F0FFu,
                                  0xFFF0F0F0u);

// For a line or area vertex -u is the pattern index and v the distance along the line. A
// gap keeps its colour with alpha 0 rather than being discarded. Indexes above the table
// draw solid.
vec4 patterned(vec2 uv, vec4 colour)
{
    uint k = uint(-uv.x);
    uint mask = k < 7u ? kPatterns[k] : kPatterns[0];
    uint b = uint(fract(uv.y / 16.0) * 31.0 + 0.5);
    bool drawn = ((mask >> b) & 1u) != 0u;
    return vec4(colour.rgb, drawn ? colour.a : 0.0);
}

void main()
{
    if (inUV.x <= 0.0) {
        outColor = patterned(inUV, inColor);
        return;
    }
    float coverage = texture(fontSampler, inUV).r;
    outColor = vec4(inColor.rgb, coverage * inColor.a);
}
