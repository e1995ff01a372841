// The cursor widget: the paint circle, the drag-and-drop hint of a dragged material and the
// debug marker of the picking reading, drawn last over everything.
#include <string>

#include "foundation/ArcPoints.h"
#include "foundation/Rectangle.h"
#include "t3d/Item.h"
#include "view/CameraWidgets.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Window.h"

namespace tegl {

namespace {

constexpr float kPickingCircleRadius = 12.0f;
constexpr float kPentagonRadius = 8.0f;
// The sign's offset is divided by the ui scale at use, so it stays 7 picture pixels at any scale.
// The two radii above and the gap below are used undivided, in overlay units, and so grow with the
// scale.
constexpr float kSignOffsetPixels = 7.0f;
constexpr float kHintGap = 20.0f;
constexpr int32_t kFanFromFirst = 0;

// Action 1 gives green and a plus, 0 magenta and a minus, and any other value white with both
// signs. Antialiasing, line width and text face are guarded here. The fill and stroke colours are
// not: the guard in Draw puts those back.
void DrawPaintCircle(TVulkan& painter, const TVView& view, int32_t paintAction)
{
    const SettingGuard<1> antialias(painter.antialias, true);
    const SettingGuard<4> width(painter.lineWidth, 1.5f);
    const StateGuardOf<4> face(painter.textFace);
    tvect::V3f colour{1.0f, 1.0f, 1.0f};
    const char* sign = "+/-";
    if (paintAction == 1) {
        colour = {0.0f, 1.0f, 0.0f};
        sign = "+";
    } else if (paintAction == 0) {
        colour = {1.0f, 0.0f, 1.0f};
        sign = "-";
    }
    painter.fillColor = {colour.x, colour.y, colour.z, 0.3f};
    painter.strokeColor = {colour.x, colour.y, colour.z, 0.5f};
    const float u = view.uiScale;
    // Mouse positions are in picture pixels and the painter works in overlay units: at a scale of
    // 2, pixel 300 becomes 150.
    const tvect::V2f p{view.mouse.currentPosition[0] / u, view.mouse.currentPosition[1] / u};
    painter.DrawCircle(true, true, p, kPaintCirclePixels / u);
    painter.textFace = 0;
    painter.DrawGlyphRun(sign, {p.x + kSignOffsetPixels / u, p.y - kSignOffsetPixels / u}, painter.textFace);
}

// The name is drawn twice, in white and then in black half a unit further on, so that it stays
// readable over light and dark ground. With no material under the pointer the hint ends there.
void DrawDragHint(TVulkan& painter, WidgetRegistry& registry, float u, const t3d::Item& dragged)
{
    const tvect::V2f p{registry.cursorPos[0] / u, registry.cursorPos[1] / u};
    const te3d::Material* material = registry.HoveredMaterial();
    const std::string name = dragged.GetName();
    painter.textColor = {1, 1, 1, 0.3f};
    painter.DrawGlyphRun(name, p, painter.textFace);
    painter.textColor = {0, 0, 0, 0.3f};
    painter.DrawGlyphRun(name, {p.x + 0.5f, p.y + 0.5f}, painter.textFace);
    if (!material) return;
    const tvect::V2f q{p.x + kHintGap, p.y + kHintGap};
    // This compares addresses, not names: a different material that happens to have the same name
    // still gets the apply hint.
    if (static_cast<const void*>(material) == static_cast<const void*>(&dragged)) {
        painter.textColor = {1, 1, 1, 0.3f};
        painter.DrawGlyphRun("Same material", q, painter.textFace);
        painter.textColor = {1, 0, 0, 0.3f};
        painter.DrawGlyphRun("Same material", {q.x + 0.5f, q.y + 0.5f}, painter.textFace);
        return;
    }
    const char* apply = "Apply material";
    const float w = painter.currentAtlas ? GlyphRunWidth(*painter.currentAtlas, apply, painter.textFace) : 0.0f;
    const float f = painter.FaceSize(painter.textFace);
    painter.fillColor = {0.16f, 0.5f, 1.0f, 0.6f};
    // The box goes down before its text, or it would cover it. It leaves 3 units on all sides:
    // with q at (100, 100), w 80 and f 12 it runs from (97, 85) to (183, 103).
    painter.DrawPolyline(tgeom::BuildRectangle({q.x - 3.0f, q.y - 3.0f - f}, {w + 6.0f, f + 6.0f}), true, false, true,
                         kFanFromFirst);
    painter.textColor = {0, 1, 0, 1};
    painter.DrawGlyphRun(apply, q, painter.textFace);
}

// Sets no colours of its own, so it is drawn in whatever the paint circle or the drag hint left on
// the painter.
void DrawPickingMarker(TVulkan& painter, const WidgetRegistry& registry, float u)
{
    painter.DrawCircle(true, false, {registry.cursorPos[0] / u, registry.cursorPos[1] / u}, kPickingCircleRadius);
    if (registry.hoverId == 0 || registry.hoverId == kNoReading) return;
    // Start angle 0: the first point straight above the centre.
    painter.DrawPolyline(tgeom::BuildCircle({registry.hitPos[0] / u, registry.hitPos[1] / u}, kPentagonRadius, 5, 0.0f),
                         true, true, false, kFanFromFirst);
}

}  // namespace

void Widget_Cursor::Register()
{
    // Cleared before the early returns, so that a hidden overlay or a lost focus cannot leave the
    // circle of an earlier registration in place.
    paintCursor = false;
    TVView* view = OverlayViewOf(*this);
    if (!view || !OverlaysShown(*view)) return;
    passFlags |= PassFlag(kPassOverlay);
    const tgl::Window* window = view->page ? view->page->window : nullptr;
    if (EditorViewSettings().paintMode == 1 && window && window->HasFocus()) paintCursor = true;
}

void Widget_Cursor::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view) return;
    TVulkan& painter = view->Device();
    // Three colours of four floats make the 48 bytes; the guard covers the helpers called below as
    // well.
    const StateGuardOf<48> colours(painter.fillColor, painter.strokeColor, painter.textColor);
    const ViewEditorSettings& editor = EditorViewSettings();
    const float u = view->uiScale;
    if (paintCursor) DrawPaintCircle(painter, *view, editor.paintAction);
    const DraggedItems* dragged = editor.dragged;
    // The list and its first entry are both checked before the entry is dereferenced; a drag of
    // several items shows the first one's name.
    if (view->mouseState == kMouseDragOver && dragged && dragged->kind == kDragFromItemList &&
        !dragged->items.empty() && dragged->items.front())
        DrawDragHint(painter, *registry, u, *dragged->items.front());
    if (view->page && view->page->showDebugInfo) DrawPickingMarker(painter, *registry, u);
}

}  // namespace tegl
