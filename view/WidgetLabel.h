// tegl::WidgetLabel: the text frame a control carries (an edit box's text), measured in
// the device's current face to size the control.
#pragma once

#include <string>

#include "foundation/Vector.h"

namespace tegl {

class TVulkan;

struct WidgetLabel {
    std::string text;
    tvect::V2f anchor;  // left end of the baseline, overlay units
    float margin = 0;   // on both axes

    // (width, height): the snapped text width and the face's size, each with the margin
    // on both sides.
    tvect::V2f Measure(TVulkan& device) const;
};

}  // namespace tegl
