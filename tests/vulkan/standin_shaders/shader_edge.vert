#version 450
// Stand-in: reads every vertex input of the family's layout and draws nothing of note.
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec3 inDir;
layout(location = 2) in vec3 inNormal1;
layout(location = 3) in vec3 inNormal2;
void main()
{
    gl_Position = vec4(inPosition.xyz + (inDir + inNormal1 + inNormal2) * 0.0, 1.0);
}
