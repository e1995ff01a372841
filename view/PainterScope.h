// The painter settings an overlay control or panel changes while it draws, saved when the
// scope opens and written back when it ends, on every path.
#pragma once

#include "foundation/Vector.h"
#include "vulkan/MainDevice.h"

namespace tegl {

class PainterScope {
public:
    explicit PainterScope(TVulkan& device)
        : device_(device),
          fill_(device.fillColor),
          stroke_(device.strokeColor),
          text_(device.textColor),
          lineWidth_(device.lineWidth),
          fringeWidth_(device.fringeWidth),
          textFace_(device.textFace),
          antialias_(device.antialias)
    {
    }
    ~PainterScope()
    {
        device_.fillColor = fill_;
        device_.strokeColor = stroke_;
        device_.textColor = text_;
        device_.lineWidth = lineWidth_;
        device_.fringeWidth = fringeWidth_;
        device_.textFace = textFace_;
        device_.antialias = antialias_;
    }
    float SavedFringeWidth() const { return fringeWidth_; }

    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

private:
    TVulkan& device_;
    tvect::V4<float> fill_, stroke_, text_;
    float lineWidth_, fringeWidth_;
    int32_t textFace_;
    bool antialias_;
};

// The painter as a control draws with: the settings saved for the scope, lines one unit wide
// and antialiased.
class ControlPainting : public PainterScope {
public:
    explicit ControlPainting(TVulkan& device) : PainterScope(device)
    {
        device.lineWidth = 1.0f;
        device.antialias = true;
    }
};

}  // namespace tegl
