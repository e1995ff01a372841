// tegl::PixelGrid: the view's device-pixel grid, which the overlay controls snap their
// rectangles to once the view has taken a scale.
#pragma once

#include <cmath>

namespace tegl {

struct PixelGrid {
    float bias = 0.0001f;  // keeps exact halves from rounding down
    float uiScale = 1.0f;
    bool scaleChanged = false;

    // Each value onto the centre of a device pixel: (round(v · scale + bias) + 0.5) / scale.
    void SnapRect(float rect[4]) const
    {
        if (!scaleChanged) return;
        for (int i = 0; i < 4; ++i) rect[i] = (std::round(rect[i] * uiScale + bias) + 0.5f) / uiScale;
    }
};

}  // namespace tegl
