// The model performance indicator: the drawn triangles against the triangle budget as a
// gradient bar at the right edge, and the share of the scene's triangles not drawn.
#include <algorithm>

#include "foundation/Rectangle.h"
#include "view/DiagnosticWidgets.h"
#include "view/FormatNumber.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/PainterScope.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/VulkanCalls.h"

namespace tegl {

namespace {

// Triangle counts are turned into bar heights by one pure function, ComputeIndicator, and its
// result feeds both drawing paths. The gradient bar and its excess part are recorded straight into
// the command buffer in the free pass; the translucent rectangle for the undrawn triangles and its
// percentage go through the painter in the overlay pass. A count animation moves the bar from the
// previous count to the current one. Heights are measured upwards from the lower margin, while y
// grows downwards, so tops are found by subtracting from the bottom.
constexpr float kMinimumBudgets = 8.0f;  // the scale spans at least eight budgets
constexpr float kExcessGap = 2.0f;
constexpr int32_t kPercentFace = 3;
constexpr float kAnimationSeconds = 0.5f;

GradientQuadPush QuadPush(float left, float top, float right, float bottom, tvect::V4<float> a, tvect::V4<float> b,
                          float width, float height)
{
    // The factor 2 / size and the offset -1 take overlay units to clip space: in a view 800 wide,
    // x = 0 becomes -1, 400 becomes 0 and 800 becomes 1.
    return {{2.0f / width, 2.0f / height},
            {-1.0f, -1.0f},
            {{left, top}, {left, bottom}, {right, top}, {right, bottom}},
            {a.x, a.y, a.z, a.w},
            {b.x, b.y, b.z, b.w}};
}

// The pipeline must be bound already. No vertex buffer is involved: the four corners travel in the
// push constants.
void RecordQuad(TVView& view, const tgl::Pipeline& pipeline, const GradientQuadPush& push)
{
    tgl::Vk().vkCmdPushConstants(view.commandBuffer, pipeline.layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof push,
                                 &push);
    tgl::Vk().vkCmdDraw(view.commandBuffer, 4, 1, 0, 0);
}

}  // namespace

IndicatorGeometry ComputeIndicator(int32_t previousCount, int32_t currentCount, float t, int32_t budget,
                                   uint32_t sceneTriangles, float width, float height, float margin)
{
    IndicatorGeometry g;
    // The budget comes from the preferences: 0 or below is no budget, and nothing to
    // measure against.
    if (budget <= 0) return g;
    g.hasBudget = true;
    const float b = static_cast<float>(budget);
    // The animated count, in budgets. Halfway from 100 to 300 triangles with a budget of 200, c is
    // 1.
    const float c = ((1.0f - t) * static_cast<float>(previousCount) + t * static_cast<float>(currentCount)) / b;
    const float f = static_cast<float>(sceneTriangles) / b;
    // Height of one budget. With 800 units between the margins a small scene gets 100 per budget;
    // a scene of 16 budgets shrinks it to 50, so that its full height still fits.
    g.unit = (height - 2.0f * margin) / std::max(f, kMinimumBudgets);
    g.drawn = g.unit * c;
    // Up to one budget the bar grows and its shade falls: at a unit of 100 and c = 0.25 the bar is
    // 25 high with shade 0.75. Beyond that the bar stays one unit high and the rest becomes the
    // excess part.
    if (c <= 1.0f) {
        g.bar = g.drawn;
        g.shade = 1.0f - c;
    } else {
        g.bar = g.unit;
        g.shade = 0.0f;
    }
    g.scene = g.unit * f;
    g.left = width - (margin + Widget_TriangleScale::kWidth);
    g.bottom = height - margin;
    return g;
}

GradientQuadPush IndicatorBarPush(const IndicatorGeometry& g, float width, float height)
{
    // The shade goes into both end colours, so at 0 the gradient runs between black and full
    // magenta and at 1 both ends are white.
    const float s = g.shade;
    return QuadPush(g.left, g.bottom - g.bar, g.left + Widget_TriangleScale::kWidth, g.bottom, {s, s, s, 1.0f},
                    {1.0f, s, 1.0f, 1.0f}, width, height);
}

bool IndicatorHasExcess(const IndicatorGeometry& g) { return g.drawn > g.bar; }

GradientQuadPush IndicatorExcessPush(const IndicatorGeometry& g, float width, float height)
{
    const float top = g.bottom - g.drawn;
    // The excess ends kExcessGap above the bar: with the bottom at 806, 250 drawn and a bar of 100
    // it runs from 556 to 704, and the bar starts at 706.
    return QuadPush(g.left, top, g.left + Widget_TriangleScale::kWidth, top + (g.drawn - g.bar - kExcessGap), {}, {},
                    width, height);
}

Widget_TriangleScale::Widget_TriangleScale()
{
    fitWidth = false;
    helpText = "Model Performance Indicator\n---------------\n";
    countAnimation.playMode = kPlayHold;
    countAnimation.keys = {{0.0f, 0.0f}, {kAnimationSeconds, 1.0f}};
}

void Widget_TriangleScale::UpdateState()
{
    const TVView* view = View();
    if (!view || !OverlaysShown(*view) || !view->page || !view->page->showSpeedIndicator) return;
    // Both passes are needed: DrawContent records the bar in the free pass and the share in the
    // overlay pass.
    passFlags |= PassFlag(kPassFree) | PassFlag(kPassOverlay);
}

void Widget_TriangleScale::DrawContent()
{
    TVView* view = View();
    if (!view) return;
    const auto drawn = static_cast<int32_t>(view->drawStats[0]);
    // A new count makes the old target the start of the next animation. When DrawContent runs
    // again with the same count it takes the other branch, so a second pass does not shift the
    // counts again.
    if (drawn != currentCount) {
        previousCount = currentCount;
        currentCount = drawn;
        registry->AdvanceAnimation(countAnimation, false, true, true);
    } else {
        registry->AdvanceAnimation(countAnimation, true, false, false);
    }
    const IndicatorGeometry g =
        ComputeIndicator(previousCount, currentCount, countAnimation.Value(), EditorViewSettings().triangleWarningAt,
                         view->drawStats[3], view->logicalWidth, view->logicalHeight, view->overlayMargin);
    if (!g.hasBudget) return;
    if (registry->mode == kPassFree) DrawBar(*view, g);
    if (registry->mode == kPassOverlay) DrawShare(*view, g, view->drawStats[0], view->drawStats[3]);
}

void Widget_TriangleScale::DrawBar(TVView& view, const IndicatorGeometry& g)
{
    // Set before the early returns, because the rectangle is also what the picking pass fills: the
    // hover area follows the bar's height and leaves out the excess.
    rect = {g.left, g.bottom - g.bar, g.left + kWidth, g.bottom};
    if (!view.pipelines) return;
    const tgl::Pipeline& pipeline = view.pipelines->entries[kGradient];
    view.boundPipeline = &pipeline;
    // This one bind serves both quads below.
    if (view.commandBuffer == VK_NULL_HANDLE || !pipeline.Bind(view.commandBuffer)) return;
    const float w = view.logicalWidth, h = view.logicalHeight;
    RecordQuad(view, pipeline, IndicatorBarPush(g, w, h));
    if (IndicatorHasExcess(g)) RecordQuad(view, pipeline, IndicatorExcessPush(g, w, h));
}

void Widget_TriangleScale::DrawShare(TVView& view, const IndicatorGeometry& g, uint32_t drawn, uint32_t total)
{
    // Once the drawn height reaches the scene's, there is no undrawn part to show.
    if (!(g.drawn < g.scene)) return;
    TVulkan& painter = view.Device();
    const PainterScope scope(painter);
    const float top = g.bottom - g.scene, shareHeight = g.scene - g.drawn;
    painter.fillColor = {1.0f, 1.0f, 1.0f, 0.4f};
    painter.DrawPolyline(tgeom::BuildRectangle({g.left, top}, {kWidth, shareHeight}), true, false, true, 0);
    // The percentage waits until the track has reached its last key in a mode that ends there, so
    // no figure is shown while the bar still moves.
    const bool settled = countAnimation.time >= countAnimation.keys.back().time &&
                         (countAnimation.playMode == kPlayOnce || countAnimation.playMode == kPlayHold);
    if (!settled || !(shareHeight > painter.FaceSize(kPercentFace)) || total == 0) return;
    // The figure is the share that is drawn, although it stands in the rectangle of the undrawn
    // part: 250 of 1000 triangles give 25.
    const std::string text =
        FormatNumber(static_cast<float>(drawn) / static_cast<float>(total) * 100.0f, 1, '.', false, false) + "%";
    const float width = painter.currentAtlas ? GlyphRunWidth(*painter.currentAtlas, text, kPercentFace) : 0.0f;
    painter.textFace = kPercentFace;
    painter.textColor = {0.0f, 0.0f, 0.0f, 0.7f};
    painter.DrawGlyphRun(text, {g.left + (kWidth - width) / 2.0f, top + shareHeight - kExcessGap}, kPercentFace);
}

}  // namespace tegl
