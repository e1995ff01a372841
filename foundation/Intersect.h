// Intersection and proximity tests: ray and triangle, two 2D lines, point and segment.
#pragma once

#include "foundation/Vector.h"

namespace tgeom {

// Hits the triangle a, b, c at a distance beyond epsilon along the ray. False for a ray
// parallel to the triangle (|det| < epsilon) or a zero-area triangle; hit is then untouched.
bool IntersectRayTriangle(const tvect::V3<float>& origin, const tvect::V3<float>& direction, const tvect::V3<float>& a,
                          const tvect::V3<float>& b, const tvect::V3<float>& c, tvect::V3<float>& hit, float epsilon);

// The lines through p1-p2 and p3-p4; false when they are parallel within 1e-5. The point,
// when asked for, is written only on success.
bool IntersectLines2d(const tvect::V2<double>& p1, const tvect::V2<double>& p2, const tvect::V2<double>& p3,
                      const tvect::V2<double>& p4, tvect::V2<double>* point);

// True when a's foot on the segment s-e lies between its ends and a is within limit of it.
// distance is written once the angle at s is at most 90 degrees; parameter (0..1 from s)
// only on success.
bool DistanceToSegment(const tvect::V2<float>& a, const tvect::V2<float>& s, const tvect::V2<float>& e, float limit,
                       float& distance, float& parameter);

}  // namespace tgeom
