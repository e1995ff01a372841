#version 450
// Stand-in: reads every vertex input of the family's layout and draws nothing of note.
layout(location = 0) in vec2 inPos;
layout(location = 1) in vec2 inUV;
layout(location = 2) in vec4 inColor;
void main()
{
    gl_Position = vec4(inPos + inUV * 0.0, inColor.x * 0.0, 1.0);
}
