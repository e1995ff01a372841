// The camera symbol: its size from the depth of the camera, its registration with the view's
// extra bounds, and its boxes and axes drawn in the camera's frame.
#include <cmath>
#include <limits>

#include "foundation/ScreenBox.h"
#include "t3d/Camera.h"
#include "t3d/ItemX.h"
#include "view/CameraWidgets.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// A camera item's symbol is scaled by its depth in the view, so its size on screen stays the same.
// Register builds the symbol's box, takes it to world space and projects it; only a box that
// touches the view widens the registry's extra bounds and sets the flag for the guides pass. Draw
// works out frame and scale again instead of reading the stored box, then draws in the camera's
// own coordinates through the painter's transform.
tvect::Transformf ToFloat(const tvect::Transform<double>& x)
{
    tvect::Transformf out;
    for (int i = 0; i < 9; ++i) out.m.m[i] = static_cast<float>(x.m.m[i]);
    out.t = {static_cast<float>(x.t.x), static_cast<float>(x.t.y), static_cast<float>(x.t.z)};
    return out;
}

// Hidden itself or below a hidden item of its parent chain.
bool ShownThroughParents(const t3d::Item* item)
{
    // The step limit ends the walk even if the parent links form a ring; an item still unresolved
    // after 1024 steps counts as shown.
    for (int guard = 0; item && guard < 1024; ++guard) {
        if (!item->IsVisible()) return false;
        // This kind check must stay ahead of the cast below, which is valid only for an ItemX. Any
        // other kind ends the chain as shown.
        if (!t3d::Item::IsKind(t3d::ItemX::StaticClassInfo(), item)) break;
        item = static_cast<const t3d::ItemX*>(item)->FindLinkedLocator("parent");
    }
    return true;
}

void Widen(ExtraBounds& bounds, const tvect::V3f& min, const tvect::V3f& max)
{
    const float low[3] = {min.x, min.y, min.z}, high[3] = {max.x, max.y, max.z};
    for (int i = 0; i < 3; ++i) {
        bounds.min[i] = std::min(bounds.min[i], low[i]);
        bounds.max[i] = std::max(bounds.max[i], high[i]);
    }
}

}  // namespace

float Widget_Camera::ScreenScale(const TVView& view, tvect::V3f p)
{
    if (!view.camera || view.logicalHeight <= 0.0f) return 0.0f;
    const tvect::V3f e = view.viewTransform.Apply(p);
    const float depth = -e.z;
    // With a field of view of 90 degrees, depth 100 and a logical height of 800, this is 100 * 1 /
    // 400 = 0.25 world units per overlay unit, so the symbol's half size becomes 2.5.
    return depth * std::tan(view.camera->fieldOfView / 2.0f) / (view.logicalHeight / 2.0f);
}

tvect::Transformf Widget_Camera::CameraFrame() const
{
    tvect::Transformf frame = ToFloat(cameraItem->WorldMatrix());
    frame.SetScale({1.0f, 1.0f, 1.0f});
    return frame;
}

void Widget_Camera::Register()
{
    TVView* view = OverlayViewOf(*this);
    if (!view || !cameraItem || !OverlaysShown(*view)) return;
    if (!ShownThroughParents(cameraItem)) return;
    const tvect::Transformf frame = CameraFrame();
    const float a = kCameraSymbolUnits * ScreenScale(*view, frame.t);
    symbolBox = {-a, -a, -a, a, a, a};
    tvect::V3f min{-a, -a, -a}, max{a, a, a};
    // Changes min and max in place from the camera's frame to world space, while symbolBox stays
    // in the camera's frame.
    tvect::TransformBox(frame, min, max);
    // Written as a negated comparison so that NaN is turned away along with infinity.
    if (!(min.x < std::numeric_limits<float>::infinity())) return;
    if (!view->camera) return;
    tgeom::ScreenRect screen;
    tgeom::ProjectBoxToScreen({view->width, view->height}, min, max, screen, view->camera->fieldOfView,
                              view->viewTransform);
    // Only a rectangle wholly outside is dropped; one that just touches an edge still registers.
    // Returning here keeps symbols out of sight from stretching the bounds.
    if (screen.minX > view->width || screen.minY > view->height || screen.maxX < 0.0f || screen.maxY < 0.0f) return;
    Widen(registry->extraBounds, min, max);
    passFlags |= PassFlag(kPassGuides3D);
}

void Widget_Camera::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view || !cameraItem) return;
    TVulkan& painter = view->Device();
    const tvect::Transformf frame = CameraFrame();
    const float s = kCameraSymbolUnits * ScreenScale(*view, frame.t);
    // With s = 2.5 the body is 7.5 wide, 5 high and about 3.33 deep; the lens starts 0.75 s beyond
    // its side.
    const float body[6] = {-1.5f * s, -s, -s / 1.5f, 1.5f * s, s, s / 1.5f};
    const float lens[6] = {2.25f * s, -s / 3.0f, -s / 3.0f, 3.75f * s, s / 3.0f, s / 3.0f};

    const StateGuardOf<16> stroke(painter.strokeColor);
    const SettingGuard<4> width(painter.lineWidth, 2.0f);
    const SettingGuard<1> antialias(painter.antialias, true);
    const StateGuardOf<sizeof(tvect::Transformf)> sceneTransform(painter.transform3D);
    const ViewEditorSettings& editor = EditorViewSettings();
    const float* rgb = cameraItem->IsSelected() ? editor.colorOfSelection : editor.colorOfWire;
    painter.strokeColor = {rgb[0], rgb[1], rgb[2], cameraItem->IsSelected() ? 0.5f : 0.3f};
    // From here on coordinates are in the camera's frame, so the boxes and axes need no placement
    // of their own.
    painter.transform3D = frame;
    painter.DrawBoxOutline(body);
    painter.DrawBoxOutline(lens);
    const struct {
        tvect::V3f end;
        tvect::V4<float> colour;
    } axes[] = {{{s, 0, 0}, {1, 0, 0, 1}}, {{0, s, 0}, {0, 1, 0, 1}}, {{0, 0, s}, {0, 0, 1, 1}}};
    for (const auto& axis : axes) {
        painter.strokeColor = axis.colour;
        painter.DrawLineProjected({0, 0, 0}, axis.end);
    }
}

}  // namespace tegl
