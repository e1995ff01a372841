// The diagnostic overlays: the debug panel of device, view, memory, performance and
// picking figures in the top-left corner, the triangle counts in the bottom-right corner,
// and the model performance indicator, a bar at the right edge that measures the drawn
// triangles against the triangle budget.
//
// The panels' texts are tagged-text templates parsed once per process. Every text that
// comes from outside the template (the device name, the version texts, any figure) enters
// it only as the value of an "@" placeholder, which is drawn as it is and never parsed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tclass/VarDress.h"
#include "view/AnimationTrack.h"
#include "view/UIControl.h"
#include "vulkan/TaggedText.h"
#include "vulkan/TaggedTextLayout.h"

namespace tegl {

class TVView;

// A Vulkan version as "major.minor.patch": v >> 22, (v >> 12) & 0x3FF and v & 0xFFF.
std::string VulkanVersionText(uint32_t version);

// Bit i set when byte i of [first, last) is not 0.
LineMask ToBitVector(const uint8_t* first, const uint8_t* last);

// 0 passive, 1 active (the pointer over the view), 2 a drag from another control over it.
int32_t ViewActivity(const TVView& view);

class Widget_DebugInfo : public Widget {
public:
    void Register() override;
    void Draw() override;

    // The anti-aliasing sample counts "Off", "2x", "4x", "8x", "16x"; the page's AASamples
    // is an index into it. Built once per process, kept to its end.
    static const tclass::EnumTable& SampleCountLabels();
    // The entry at the index; null for an index outside the table.
    static const tclass::EnumEntry* SampleCountLabelAt(const tclass::EnumTable& table, int32_t index);

    // The panel's layout, built on first use with the small text size as line height.
    static const TaggedText& Layout(float lineHeight);
    // The panel's placeholder values in template order: the instance version, the device
    // name and the device's API version, then the figures of the view.
    static std::vector<std::string> Values(TVView& view);
};

class Widget_TriangleInfo : public Widget {
public:
    void Register() override;
    void Draw() override;

    // The triangle block (the normal size as line height) and the geometry block (the
    // small size), built on first use.
    static const TaggedText& TriangleLayout(float lineHeight);
    static const TaggedText& GeometryLayout(float lineHeight);
    // The triangle block's values from the view's statistics, and its visible lines.
    static std::vector<std::string> TriangleValues(const uint32_t drawStats[8]);
    static LineMask TriangleLines(const uint32_t drawStats[8]);
    // The geometry block's values: the statistics times the passes' repeat count.
    static std::vector<std::string> GeometryValues(const uint32_t drawStats[8], int32_t repeats);
    // The block's text colour: red above the budget, else one that stands off the background.
    static tvect::V4<float> TextColour(uint32_t visibleTriangles, int32_t budget, const float background[3]);
};

// The 80 bytes the gradient pipeline takes as vertex push constants: the scale and offset
// from overlay units to clip space, the four corners (left-top, left-bottom, right-top,
// right-bottom) and the pipeline's two colour parameters.
struct GradientQuadPush {
    float scale[2];
    float offset[2];
    float corners[4][2];
    float colourA[4];
    float colourB[4];
};
static_assert(sizeof(GradientQuadPush) == 80);

// Where the performance indicator draws, in overlay units, for the animated count between
// the previous and the current count at the curve value t.
struct IndicatorGeometry {
    bool hasBudget = false;  // a budget of 0 or below: nothing is drawn
    float unit = 0.0f;       // the height of one budget
    float drawn = 0.0f;      // h: the height of the animated count
    float bar = 0.0f;        // the gradient bar's height, at most one budget
    float shade = 0.0f;
    float scene = 0.0f;   // unit * f: the height of the scene's triangles
    float left = 0.0f;    // x0; the indicator is 30 units wide
    float bottom = 0.0f;  // its lower edge, the margin above the view's bottom
};
IndicatorGeometry ComputeIndicator(int32_t previousCount, int32_t currentCount, float t, int32_t budget,
                                   uint32_t sceneTriangles, float width, float height, float margin);
// The bar's quad, and above the budget the quad that covers the excess.
GradientQuadPush IndicatorBarPush(const IndicatorGeometry& g, float width, float height);
bool IndicatorHasExcess(const IndicatorGeometry& g);
GradientQuadPush IndicatorExcessPush(const IndicatorGeometry& g, float width, float height);

class Widget_TriangleScale : public Widget_UIControl {
public:
    static constexpr float kWidth = 30.0f;

    Widget_TriangleScale();

    // The bar's widget pass and the overlay pass while the page shows the indicator.
    void UpdateState() override;
    // Animates the count, then draws the bar (widget pass) or the share not drawn with the
    // percentage (overlay pass).
    void DrawContent() override;

    int32_t previousCount = 0;
    int32_t currentCount = 0;
    AnimationTrack countAnimation;

private:
    void DrawBar(TVView& view, const IndicatorGeometry& g);
    void DrawShare(TVView& view, const IndicatorGeometry& g, uint32_t drawn, uint32_t total);
};

}  // namespace tegl
