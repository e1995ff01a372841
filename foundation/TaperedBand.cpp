// Arrow-shaped band outline.
#include "foundation/TaperedBand.h"

namespace tgeom {

using tvect::V2;

std::vector<V2<float>> BuildTaperedBand(const V2<float>& start, const V2<float>& end, float width, float headLength,
                                        float headWidth, float startScale, float endScale)
{
    V2<float> u = end - start;
    const float length = u.Length();
    if (length != 0) u = u / length;
    V2<float> n{u.y, -u.x};
    n.SetLength(1);
    const float half = width / 2;
    const V2<float> base = start + u * (length - headLength);
    // A zero-length band has no taper to interpolate; its base keeps the start scale.
    const float baseScale =
        length != 0 ? (length - headLength) / length * (endScale - startScale) + startScale : startScale;
    const float headHalf = headWidth / 2;
    return {start + n * (half * startScale),   base + n * (half * baseScale), base + n * (headHalf * baseScale), end,
            base - n * (headHalf * baseScale), base - n * (half * baseScale), start - n * (half * startScale)};
}

}  // namespace tgeom
