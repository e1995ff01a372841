// RGB <-> HSV.
#include "foundation/Color.h"

#include <algorithm>
#include <cmath>

namespace tvect {

V3<float> RgbToHsv(const V3<float>& rgb)
{
    const float v = std::max({rgb.x, rgb.y, rgb.z});
    if (v == 0) return {0, 0, 0};
    const float lo = std::min({rgb.x, rgb.y, rgb.z});
    const float s = (v - lo) / v;
    if (s == 0) return {0, 0, v};
    const float range = v - lo;
    const float r = (rgb.x - lo) / range;
    const float g = (rgb.y - lo) / range;
    const float b = (rgb.z - lo) / range;
    float h;
    if (rgb.x == v) {
        h = 60 * (g - b);
        if (h < 0) h += 360;
    } else if (rgb.y == v) {
        h = 60 * (b - r) + 120;
    } else {
        h = 60 * (r - g) + 240;
    }
    return {h, s, v};
}

V3<float> HsvToRgb(const V3<float>& hsv)
{
    // Wrapping keeps hue 360 red instead of letting it fall into the last sector's formula
    // with f = 0, which gives magenta.
    float h = std::fmod(hsv.x, 360.0f);
    if (h < 0) h += 360;
    if (h >= 360)  // a tiny negative hue rounds up to 360
        h = 0;
    const float s = hsv.y;
    const float v = hsv.z;
    // The sector stays a float so that a NaN hue cannot reach an undefined integer conversion.
    const float i = std::trunc(h / 60);
    const float f = h / 60 - i;
    const float p = v * (1 - s);
    const float q = v * (1 - f * s);
    const float t = v * (1 - (1 - f) * s);
    if (i == 0) return {v, t, p};
    if (i == 1) return {q, v, p};
    if (i == 2) return {p, v, t};
    if (i == 3) return {p, q, v};
    if (i == 4) return {t, p, v};
    return {v, p, q};
}

}  // namespace tvect
