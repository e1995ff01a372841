// Test support: the part of the device painter's 2D state that the widgets and the icons
// change and must leave as they found it, taken as one comparable record.
#pragma once

#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "vulkan/MainDevice.h"

namespace tsltest {

struct PainterState {
    tvect::V4<float> fillColor, strokeColor, textColor;
    float lineWidth, strokeAlign, miterLimit, curveTolerance;
    int32_t linePattern, capRule, textFace;
    tvect::Transformf transform2D;

    friend bool operator==(const PainterState&, const PainterState&) = default;
};

inline PainterState StateOf(const tegl::TVulkan& p)
{
    return {p.fillColor,      p.strokeColor, p.textColor, p.lineWidth, p.strokeAlign, p.miterLimit,
            p.curveTolerance, p.linePattern, p.capRule,   p.textFace,  p.transform2D};
}

}  // namespace tsltest
