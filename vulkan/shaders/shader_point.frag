#version 450
// Mesh vertices as hard-edged round dots filling the point sprite.

layout(push_constant) uniform PushConsts {
    layout(offset = 80) vec4 color;
    vec4 colorBorder;  // not read
};

layout(location = 0) out vec4 outColor;

void main()
{
    // The rim at exactly half the sprite's width lies outside the dot.
    float r = length(gl_PointCoord - vec2(0.5));
    outColor = vec4(color.rgb, color.a * (r < 0.5 ? 1.0 : 0.0));
}
