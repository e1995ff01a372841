// RGB and HSV colour conversions. RGB components are 0..1; HSV holds hue in degrees in x,
// saturation and value (0..1) in y and z.
#pragma once

#include "foundation/Vector.h"

namespace tvect {

V3<float> RgbToHsv(const V3<float>& rgb);

// Hue is cyclic: any finite hue is taken modulo 360.
V3<float> HsvToRgb(const V3<float>& hsv);

inline V4<float> MakeColor4(const V3<float>& rgb, float fourth) { return {rgb.x, rgb.y, rgb.z, fourth}; }

}  // namespace tvect
