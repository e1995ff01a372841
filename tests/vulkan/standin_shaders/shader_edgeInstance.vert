#version 450
// Stand-in: reads every vertex input of the family's layout and draws nothing of note.
layout(location = 0) in vec3 inPosition[2];
layout(location = 2) in vec3 inCenter1;
layout(location = 3) in vec3 inCenter2;
void main()
{
    gl_Position = vec4(inPosition[0] + (inPosition[1] + inCenter1 + inCenter2) * 0.0, 1.0);
}
