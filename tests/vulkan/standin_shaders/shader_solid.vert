#version 450
// Stand-in: reads every vertex input of the family's layout and draws nothing of note.
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec4 inNormal;
layout(location = 2) in vec2 inTexCoord;
void main()
{
    gl_Position = vec4(inPosition.xyz + inNormal.xyz * 0.0 + vec3(inTexCoord, 0.0) * 0.0, 1.0);
}
