#version 450
// Stand-in: reads every vertex input of the family's layout and draws nothing of note.

void main()
{
    gl_Position = vec4(float(gl_VertexIndex & 1), float(gl_VertexIndex >> 1), 0.0, 1.0);
}
