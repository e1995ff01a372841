// Recursive cubic Bezier flattening by de Casteljau halving.
#include "foundation/Bezier.h"

#include <cmath>

namespace tgeom {

using tvect::V2;

void FlattenCubicBezier(const V2<float>& p0, const V2<float>& p1, const V2<float>& p2, const V2<float>& p3,
                        float tolerance, std::vector<V2<float>>& points, int depth)
{
    const V2<float> d = p3 - p0;
    const float l = std::fabs((p2 - p3).Cross(d)) + std::fabs((p1 - p3).Cross(d));
    if (d.Dot(d) * tolerance > l * l) {
        points.push_back(p3);
        return;
    }
    // At the depth limit the piece is taken as flat: dropping it, as a zero tolerance would
    // do everywhere, cuts the outline short of p3. A piece that has collapsed to the last
    // point adds nothing, so a zero-length curve does not become 1024 copies of its point.
    if (depth > 9) {
        if (points.empty() || !(points.back() == p3)) points.push_back(p3);
        return;
    }
    const V2<float> p01 = (p0 + p1) * 0.5f;
    const V2<float> p12 = (p1 + p2) * 0.5f;
    const V2<float> p23 = (p2 + p3) * 0.5f;
    const V2<float> p012 = (p01 + p12) * 0.5f;
    const V2<float> p123 = (p12 + p23) * 0.5f;
    const V2<float> p0123 = (p012 + p123) * 0.5f;
    FlattenCubicBezier(p0, p01, p012, p0123, tolerance, points, depth + 1);
    FlattenCubicBezier(p0123, p123, p23, p3, tolerance, points, depth + 1);
}

}  // namespace tgeom
