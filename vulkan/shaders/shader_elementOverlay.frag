#version 450
// One highlighted vertex, edge or triangle in one colour.

layout(push_constant) uniform PushConsts {
    layout(offset = 112) vec4 color;
};

layout(location = 0) out vec4 outColor;

void main()
{
    outColor = color;
}
