// Measuring blocks of text lines.
#include "view/MeasureLines.h"

#include <algorithm>

#include "vulkan/MainDevice.h"

namespace tegl {

float FaceTextSize(const TVulkan& device, int32_t face)
{
    if (face >= 3 && face <= 5) return device.smallTextSize;
    if (face >= 6 && face <= 8) return device.bigTextSize;
    return device.normalTextSize;
}

OverlayRect MeasureLines(TVulkan& device, const std::vector<std::string>& lines, tvect::V2f anchor, tvect::V2f margin,
                         float lineStep)
{
    const float step = lineStep == 0.0f ? FaceTextSize(device, device.textFace) : lineStep;
    float widest = 0.0f;
    for (const std::string& line : lines) widest = std::max(widest, device.TextWidth(line, device.textFace));
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge count; no
    // lines means nothing below the first baseline.
    const float below = lines.empty() ? 0.0f : static_cast<float>(lines.size() - 1) * step;
    // Three lines with step 12, widest 50, anchor (10, 20) and margin (2, 3) put 24 below the
    // first baseline and give {8, 5, 62, 47}.
    return {anchor.x - margin.x, anchor.y - margin.y - step, anchor.x + margin.x + widest, anchor.y + margin.y + below};
}

}  // namespace tegl
