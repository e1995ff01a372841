#version 450
// Mesh edges as plain lines in one colour.

layout(push_constant) uniform PushConsts {
    layout(offset = 64) vec4 color;
    float depthBias;  // not read
};

layout(location = 0) out vec4 outColor;

void main()
{
    outColor = color;
}
