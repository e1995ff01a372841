// Number of straight pieces that keep an arc within a chord tolerance, shared by the
// outline builders.
#pragma once

#include <cmath>
#include <limits>

namespace tgeom {

// Upper bound on the pieces of one outline: a zero tolerance or a huge radius would
// otherwise ask for an unbounded (or, as NaN, undefined) count.
inline constexpr int kMaxArcSteps = 1 << 16;

// The pieces of an arc of the given angle when each piece may turn by
// 2 acos((radius - tolerance) / radius). A tolerance of twice the radius or more, a zero
// radius or NaN give the coarsest turn (a full circle per piece); a zero tolerance gives
// infinitely many pieces.
inline float ArcPieces(float span, float radius, float tolerance)
{
    float c = radius != 0 ? (radius - tolerance) / radius : -1.0f;
    if (!(c >= -1))
        c = -1;
    else if (c > 1)
        c = 1;
    const float turn = 2 * std::acos(c);
    return turn > 0 ? span / turn : std::numeric_limits<float>::infinity();
}

// The integer part of pieces + 0.5, at most kMaxArcSteps.
inline int RoundSteps(float pieces)
{
    const float rounded = pieces + 0.5f;
    return rounded < float(kMaxArcSteps) ? int(rounded) : kMaxArcSteps;
}

}  // namespace tgeom
