// Arrow-shaped outline: a band from P to Q whose width scales from start to end, with a head.
#pragma once

#include <vector>

#include "foundation/Vector.h"

namespace tgeom {

// Seven points: the tail's left side, the band's and the head's left corners at the head's
// base, the tip Q, then the right side back to the tail.
std::vector<tvect::V2<float>> BuildTaperedBand(const tvect::V2<float>& start, const tvect::V2<float>& end, float width,
                                               float headLength, float headWidth, float startScale, float endScale);

}  // namespace tgeom
