#version 450
// Stand-in: reads every vertex input of the family's layout and draws nothing of note.
layout(location = 0) in vec4 inPosition;
void main()
{
    gl_Position = vec4(inPosition.xyz, 1.0);
    gl_PointSize = 1.0;
}
