// Polyline offsetting with mitre and bevel joins.
#include "foundation/OffsetPolyline.h"

#include <cmath>
#include <numbers>

namespace tgeom {

using tvect::V2;

namespace {

// Unit normal (dy, -dx); a zero direction gives the zero normal.
V2<float> Normal(const V2<float>& direction)
{
    V2<float> n{direction.y, -direction.x};
    n.SetLength(1);
    return n;
}

}  // namespace

std::vector<V2<float>> OffsetPolyline(const std::vector<V2<float>>& points, bool closed, float distance,
                                      float miterLimit, std::vector<std::uint8_t>* bevelFlags)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    const std::size_t n = points.size();
    if (bevelFlags) bevelFlags->clear();
    if (distance > -1e-4f && distance < 1e-4f) {
        if (bevelFlags) bevelFlags->assign(n, 0);
        return points;
    }
    // An open line's ends take the direction of their own segment; a single point has none.
    auto segment = [&](std::size_t from) -> V2<float> {
        if (n < 2) return {};
        return points[from + 1 == n ? 0 : from + 1] - points[from];
    };
    std::vector<V2<float>> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const V2<float> in = i > 0 ? segment(i - 1) : closed ? segment(n - 1) : segment(0);
        const V2<float> outgoing = i + 1 < n ? segment(i) : closed ? segment(n - 1) : segment(n >= 2 ? n - 2 : 0);
        const V2<float> nIn = Normal(in);
        const V2<float> nOut = Normal(outgoing);
        V2<float> nm = nIn + nOut;
        nm.SetLength(1);
        float phi = std::atan2(nIn.Cross(nm), nIn.Dot(nm));
        if (phi < 0) phi += 2 * kPi;
        // The mitre reaches 1 / mitreCos distances from the point; at 0 it is unbounded.
        const float mitreCos = std::sin(kPi / 2 - phi);
        const bool beyondLimit = mitreCos == 0 || miterLimit < 1 / mitreCos;
        if ((distance > 0) == (phi <= kPi) && beyondLimit) {
            out.push_back(points[i] + nIn * distance);
            out.push_back(points[i] + nOut * distance);
            if (bevelFlags) bevelFlags->insert(bevelFlags->end(), {1, 0});
        } else {
            out.push_back(points[i] + nm * (distance / std::cos(phi)));
            if (bevelFlags) bevelFlags->push_back(0);
        }
    }
    return out;
}

}  // namespace tgeom
