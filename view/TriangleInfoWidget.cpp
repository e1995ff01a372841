// The triangle counts in the bottom-right corner, with the geometry counts above them
// while the debug panel is shown.
#include "foundation/NumberText.h"
#include "view/DiagnosticWidgets.h"
#include "view/FormatNumber.h"
#include "view/OverlayWidgetView.h"
#include "view/SceneStatusWidgets.h"
#include "view/StateGuard.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Two text blocks are laid out from fixed templates and filled from the view's drawStats: the
// triangle counts, and above them the geometry counts when the page asks for debug information.
// Small static functions turn the statistics into value texts, line flags and a colour, and Draw
// joins them with the layouts. The values are matched to the templates by position, so a changed
// template line needs the same change in the function that supplies its values. Layouts and
// extents are made at first use and kept for the life of the process.
constexpr float kColumn = 90.0f;
constexpr float kGeometryGap = 10.0f;
constexpr float kRightInset = 50.0f;

constexpr const char* kTriangleTemplate =
    "{n}\t\t\tReduced to:\t\t\t\t\f@%\n"
    "\t\t\t\tTriNum Selected:\t\t\f@\n"
    "\t\t\t\tTriNum Visible:\t\t\f@\n";
constexpr const char* kGeometryTemplate =
    "{sb}{blue}\tGEOMETRY DRAWN:\t\t\t\n"
    "{s}{blue}\tVertNum (meshes):\t\t\f@\n"
    "\t\t\t\tVertNum (Vulkan):\t\t\f@\n"
    "\t\t\t\tEdgeNum (meshes):\t\t\f@\n"
    "\t\t\t\tPolyNum (meshes):\t\t\f@\n"
    "\t\t\t\tTriNum Drawn:\t\t\t\f@\n";

// The block's extent measured once with stand-in values: its size does not follow the figures.
tvect::V2f MeasureOnce(TVulkan& painter, const TaggedText& layout)
{
    tvect::V2f extent;
    painter.DrawTaggedText(extent, layout, {0.0f, 0.0f}, {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx"}, {true, true, true},
                           true);
    return extent;
}

}  // namespace

// The range is half open: last is not read, and first equal to last gives an empty mask. A byte
// other than 0 sets its flag.
LineMask ToBitVector(const uint8_t* first, const uint8_t* last)
{
    LineMask bits;
    for (const uint8_t* p = first; p != last; ++p) bits.push_back(*p != 0);
    return bits;
}

const TaggedText& Widget_TriangleInfo::TriangleLayout(float lineHeight)
{
    // Built at the first call; later calls return the same layout whatever line height they pass.
    static const TaggedText layout({kColumn}, lineHeight, kTriangleTemplate);
    return layout;
}

const TaggedText& Widget_TriangleInfo::GeometryLayout(float lineHeight)
{
    static const TaggedText layout({kColumn}, lineHeight, kGeometryTemplate);
    return layout;
}

std::vector<std::string> Widget_TriangleInfo::TriangleValues(const uint32_t drawStats[8])
{
    const uint32_t v = drawStats[0], t = drawStats[3];
    // An empty scene gives 0 instead of a division by zero. With 250 of 1000 triangles drawn the
    // share is 25.
    const float share = t == 0 ? 0.0f : static_cast<float>(v) / static_cast<float>(t) * 100.0f;
    return {FormatNumber(share, 2, '.', false, true), tutil::IntToText(static_cast<int32_t>(drawStats[2])),
            tutil::IntToText(static_cast<int32_t>(v))};
}

LineMask Widget_TriangleInfo::TriangleLines(const uint32_t drawStats[8])
{
    const uint32_t v = drawStats[0], t = drawStats[3];
    // The flags follow the template's lines: the reduction shows only when the scene has triangles
    // and their number differs from the drawn ones. With 1000 drawn of 1000 and none selected the
    // flags are 0, 0, 1, leaving the visible count alone.
    const uint8_t shown[3] = {uint8_t(t != 0 && t != v), uint8_t(drawStats[2] != 0), uint8_t(v != 0)};
    return ToBitVector(shown, shown + 3);
}

std::vector<std::string> Widget_TriangleInfo::GeometryValues(const uint32_t drawStats[8], int32_t repeats)
{
    std::vector<std::string> values;
    // The indices are in the order of the template's lines, so entry 1 comes last, for the drawn
    // triangles. Each count is multiplied by the repeats: 1000 vertices at 3 repeats read 3000.
    for (const int index : {4, 5, 6, 7, 1})
        values.push_back(tutil::IntToText(static_cast<int32_t>(static_cast<int64_t>(repeats) * drawStats[index])));
    return values;
}

tvect::V4<float> Widget_TriangleInfo::TextColour(uint32_t visibleTriangles, int32_t budget, const float background[3])
{
    // Both sides are compared in 64 bits, since a negative budget compared as unsigned would
    // become a huge one. A count equal to the budget still gets the contrast colour.
    if (static_cast<int64_t>(visibleTriangles) > budget) return {1.0f, 0.2f, 0.2f, 1.0f};
    return Widget_LibName::ContrastColour(background);
}

void Widget_TriangleInfo::Register()
{
    const TVView* view = OverlayViewOf(*this);
    if (view && OverlaysShown(*view) && view->page && view->page->showTriangleInfo) passFlags |= PassFlag(kPassOverlay);
}

void Widget_TriangleInfo::Draw()
{
    TVView* view = OverlayViewOf(*this);
    // The text stays out of the picking pass, where colours stand for widget ids.
    if (!view || registry->pickingPass || registry->mode != kPassOverlay) return;
    TVulkan& painter = view->Device();
    const TaggedText& triangles = TriangleLayout(painter.normalTextSize);
    const TaggedText& geometry = GeometryLayout(painter.smallTextSize);
    static const tvect::V2f triangleExtent = MeasureOnce(painter, triangles);
    static const tvect::V2f geometryExtent = MeasureOnce(painter, geometry);

    const StateGuardOf<16> text(painter.textColor);
    painter.textColor = TextColour(view->drawStats[0], EditorViewSettings().triangleWarningAt, view->background);
    const float g = view->overlayMargin;
    // The block is placed by its measured extent, so changing figures do not move it: a view 1000
    // wide, an extent of 200 and a margin of 6 give x = 744.
    const float x = view->logicalWidth - triangleExtent.x - g - kRightInset;
    const float y = view->logicalHeight - triangleExtent.y - g;
    tvect::V2f extent;
    painter.DrawTaggedText(extent, triangles, {x, y}, TriangleValues(view->drawStats), TriangleLines(view->drawStats),
                           false);
    // The triangle counts are drawn by now, so a view without a page still shows them. The
    // geometry block takes over their x and is stacked upwards from their y.
    if (!view->page || !view->page->showDebugInfo) return;
    painter.DrawTaggedText(extent, geometry, {x, y - geometryExtent.y - kGeometryGap},
                           GeometryValues(view->drawStats, view->page->debug_3DMultiDraw), {}, false);
}

}  // namespace tegl
