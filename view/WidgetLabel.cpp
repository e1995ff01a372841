// Measuring a control's text frame.
#include "view/WidgetLabel.h"

#include "vulkan/MainDevice.h"

namespace tegl {

tvect::V2f WidgetLabel::Measure(TVulkan& device) const
{
    const tvect::V4<float> rect = device.MeasureText(text, anchor, {margin, margin});
    return {rect.z - rect.x, rect.w - rect.y};
}

}  // namespace tegl
