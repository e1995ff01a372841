#version 450
// Writes every texel of the sampled texture, as the shaders see it, into the buffer.
layout(local_size_x = 1, local_size_y = 1) in;
layout(set = 0, binding = 0) uniform sampler2D image;
layout(std430, set = 0, binding = 1) writeonly buffer Texels { uint texels[]; };
layout(push_constant) uniform Size { uint width; } size;
void main()
{
    ivec2 at = ivec2(gl_GlobalInvocationID.xy);
    texels[at.y * size.width + at.x] = packUnorm4x8(texelFetch(image, at, 0));
}
