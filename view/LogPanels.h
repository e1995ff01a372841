// Two developer panels: the message log, its newest entries first in the colours of their
// levels, and the pixel test, which draws circles and lines at whole and half pixels, a
// line-width ramp, the SVG icons of a folder and a polygon of five draggable points whose
// stroke is set with option spots.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "view/SmallControls.h"
#include "view/UIPanel.h"

namespace tegl {

// The lines the log lists at most: the entries n - 1 down to n - 59.
constexpr int32_t kLogLines = 59;

class Widget_Log : public Widget_UIPanel {
public:
    void DrawContent(const OverlayRect& content) override;
    void UpdateTitle() override { title = "Log"; }

    // A line of the listing: the entry's index in parentheses, a blank and its text.
    static std::string LineText(int32_t index, const std::string& text);
};

class Widget_PixelTest : public Widget_UIPanel {
public:
    Widget_PixelTest();

    // The arrow keys: over the title bar Left and Right change the view's scale
    // multiplier by 0.05, elsewhere they move the panel by one unit. Every key is taken.
    bool OnKey(const tgl::KeyEvent& key, int32_t flags) override;
    void DrawContent(const OverlayRect& content) override;
    // The title with the view's scale, and the spots registered.
    void UpdateTitle() override;

    // The chords of a circle of radius R whose sagitta is 1 / N; 1 when R or N is not above 0.
    static int SegmentCount(float radius, float segmentNumber);

    std::array<Widget_UISpot, 5> points;
    Widget_UISpot isAntialias, isClosed, cornerType, capType, thickness, strokeOffset, drawFill, drawStroke, radius,
        segmentNumber;

private:
    void DrawCircleRow(TVView& view, tvect::V2f origin);
    void DrawLineRamp(TVView& view, tvect::V2f origin);
    void DrawPatterns(TVView& view);
    void DrawIcons(TVView& view);
    void DrawTestPolygon(TVView& view);
    void DrawShapes(TVView& view);
};

}  // namespace tegl
