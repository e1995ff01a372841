#version 450
// Stand-in: one colour whose red is the variant.
layout(constant_id = 0) const uint TYPE = 0;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(float(TYPE), 0.0, 0.0, 1.0); }
