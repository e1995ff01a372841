// Intersection and proximity tests.
#include "foundation/Intersect.h"

#include <cmath>
#include <numbers>

namespace tgeom {

using tvect::V2;
using tvect::V3;

// Three independent tests that report a hit by their return value and pass its details out through
// parameters. The ray test solves for the weights u and v and the ray parameter t by Cramer's
// rule, leaving as soon as one is out of range. The line test works from determinants of the end
// points, and the segment test from the angle at s.
bool IntersectRayTriangle(const V3<float>& origin, const V3<float>& direction, const V3<float>& a, const V3<float>& b,
                          const V3<float>& c, V3<float>& hit, float epsilon)
{
    const V3<float> e1 = b - a;
    const V3<float> e2 = c - a;
    const V3<float> p = direction.Cross(e2);
    const float det = p.Dot(e1);
    // det is exactly 0 for a zero-area triangle or a zero direction, which an epsilon of 0
    // would otherwise let through to the divisions.
    if ((det > -epsilon && det < epsilon) || det == 0) return false;
    const V3<float> s = origin - a;
    const float u = s.Dot(p) / det;
    if (u < 0 || u > 1) return false;
    const V3<float> q = s.Cross(e1);
    const float v = direction.Dot(q) / det;
    if (v < 0 || u + v > 1) return false;
    const float t = e2.Dot(q) / det;
    // Negated so that a NaN t is refused as well.
    if (!(t > epsilon)) return false;
    const float length = direction.Length();
    hit = length == 0 ? origin : origin + direction / length * (length * t);
    return true;
}

bool IntersectLines2d(const V2<double>& p1, const V2<double>& p2, const V2<double>& p3, const V2<double>& p4,
                      V2<double>* point)
{
    const double den = (p3.y - p4.y) * (p1.x - p2.x) - (p1.y - p2.y) * (p3.x - p4.x);
    if (!(std::fabs(den) > 1e-5)) return false;
    if (point) {
        // For (0,0)-(2,2) and (0,2)-(2,0), den is -8, a is 0 and b is -4, which gives the point
        // (1,1).
        const double a = p1.x * p2.y - p2.x * p1.y;
        const double b = p3.x * p4.y - p4.x * p3.y;
        *point = {((p3.x - p4.x) * a - (p1.x - p2.x) * b) / den, ((p3.y - p4.y) * a - (p1.y - p2.y) * b) / den};
    }
    return true;
}

bool DistanceToSegment(const V2<float>& a, const V2<float>& s, const V2<float>& e, float limit, float& distance,
                       float& parameter)
{
    const V2<float> toPoint = a - s;
    const V2<float> along = e - s;
    const float phi = std::fabs(std::atan2(along.Cross(toPoint), along.Dot(toPoint)));
    if (phi > std::numbers::pi_v<float> / 2) return false;
    const float reach = toPoint.Length();
    // With s (0,0), e (10,0) and a (3,4), reach is 5, distance 4 and foot 3, so parameter becomes
    // 0.3.
    distance = std::sin(phi) * reach;
    if (distance > limit) return false;
    const float foot = std::cos(phi) * reach;
    const float segment = along.Length();
    if (foot > segment) return false;
    // For a zero-length segment with a on s, foot / segment would be 0 / 0.
    parameter = segment == 0 ? 0 : foot / segment;
    return true;
}

}  // namespace tgeom
