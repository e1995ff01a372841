#version 450
// The background gradient: a yellow turned through the hue circle along v while the alpha
// falls (above 1 for v below 0.4; blending takes it as it is).

layout(location = 0) in vec2 inUV;

layout(location = 0) out vec4 outColor;

// Turns a colour by an angle in radians about the grey axis.
vec3 hueShift_raw(vec3 color, float angle)
{
    const vec3 grey = vec3(0.57735);
    float c = cos(angle);
    return color * c + cross(grey, color) * sin(angle) + grey * dot(grey, color) * (1.0 - c);
}

void main()
{
    float y = inUV.y;
    vec3 colour = hueShift_raw(vec3(0.9, 0.9, 0.0), -1.0 + y * 1.8);
    outColor = vec4(colour, 1.3 - y * 0.75);
}
