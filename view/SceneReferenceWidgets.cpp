// The reference widgets' registration and drawing: floor background, ground shadow, axis
// gizmo, origin marker and grid.
#include "view/SceneReferenceWidgets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "foundation/ArcPoints.h"
#include "foundation/Box3f.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/MeshDisplayBuffers.h"
#include "t3d/Locator.h"
#include "t3d/Scene.h"
#include "view/MeshWidget.h"
#include "view/MeshWidgetPush.h"
#include "view/OverlayDrawing.h"
#include "view/PickingColour.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Pipeline.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/VulkanCalls.h"

namespace tegl {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The gizmo's centre lies this far from the left and the bottom edge, in overlay units. Register
// measures the pointer's distance from the same point that Draw uses, so both must keep using this
// constant.
constexpr float kGizmoInset = 30.0f;
constexpr float kAxisLength = 15.0f;
constexpr float kColumnReach = 200.0f;
constexpr int32_t kFanFromFirst = 0;

TVView* ViewOf(const tgl::Widget& widget)
{
    // Null for a widget that is in no registry, so callers test the result before they use the
    // view or the registry.
    return widget.registry ? static_cast<TVView*>(widget.registry->ownerView) : nullptr;
}

// A view without a display mode counts as showing its overlays.
bool ShowsOverlays(const TVView& view) { return !view.displayMode || view.displayMode->showOverlays; }

const ViewPage& PageOf(const TVView& view) { return view.page ? *view.page : DefaultViewPage(); }

// Segments of a circle of the radius within the painter's curve tolerance.
int ArcSegments(float radius, float tolerance)
{
    // A chord that spans the angle t strays from the arc by radius * (1 - cos(t / 2)). Solving
    // that for the tolerance gives t, and the full turn divided by t is rounded to the nearest
    // count. Radius 28 with tolerance 0.1 gives t of about 0.169 and so 37 segments. The radius
    // and the tolerance must both be above 0, and the tolerance at most twice the radius, or acos
    // has no answer.
    return static_cast<int>(kTwoPi / (2.0f * std::acos(1.0f - tolerance / radius)) + 0.5f);
}

void DrawRing(TVulkan& painter, tvect::V2f centre, float radius, bool stroke, bool fill)
{
    std::vector<tvect::V2f> points;
    tgeom::AppendArcPoints(centre, radius, ArcSegments(radius, painter.curveTolerance), points, 0.0f, kTwoPi, true);
    painter.DrawPolyline(points, true, stroke, fill, kFanFromFirst);
}

tvect::V2f PointerUnits(const TVView& view)
{
    return {view.PixelsToUnits(view.mouse.currentPosition[0]), view.PixelsToUnits(view.mouse.currentPosition[1])};
}

// The overlay point of a scene point with the view's logical projection.
tvect::V2f ProjectToUnits(const TVView& view, tvect::V3f p)
{
    // The division by depth makes the projection a perspective one, and y is subtracted because
    // overlay y runs down while the view's y runs up. The depth is not checked here, so the point
    // must not lie at depth 0.
    const tvect::V3f q = view.viewTransform.Apply(p);
    const float w = q.z * view.logical.pixelFactor;
    return {view.logical.halfWidth + q.x / w, view.logical.halfHeight - q.y / w};
}

}  // namespace

std::array<double, 6> ReferenceBox(t3d::Scene* scene)
{
    // Infinity in the first element is the mark for "no box". Callers test only that element with
    // isinf, so it has to stay the one that carries the mark.
    std::array<double, 6> box{std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 0};
    // The order matters: the null test comes first, and the bounds are read only after
    // ComputeBoundingBox has succeeded.
    if (!scene || !scene->ComputeBoundingBox(true, 0, 0) || scene->bounds.IsEmpty()) return box;
    const t3d::Box& b = scene->bounds;
    return {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z};
}

// Floor background ---------------------------------------------------------------------

void Widget_FloorBackground::Register()
{
    TVView* view = ViewOf(*this);
    if (view && ShowsOverlays(*view) && PageOf(*view).viewCam == kCameraFloor) passFlags |= PassFlag(kPassGuides3D);
}

void Widget_FloorBackground::Draw()
{
    TVView* view = ViewOf(*this);
    if (!view) return;
    t3d::Scene* scene = view->Device().activeScene.activeScene;
    const te3d::LibraryObject* object = nullptr;
    // Takes the first component that is a library object and stops there. Without a scene the loop
    // does not run and object stays null.
    for (size_t i = 0; scene && i < scene->ComponentCount() && !object; ++i)
        if (t3d::Item::IsKind(te3d::LibraryObject::StaticClassInfo(), scene->Component(i)))
            object = static_cast<const te3d::LibraryObject*>(scene->Component(i));
    if (!object || (object->floorBackgroundFill <= 0 && object->floorBorderPen <= 0)) return;
    const std::array<double, 6> b = ReferenceBox(scene);
    if (std::isinf(b[0])) return;
    // The footprint lies at the box's lowest z. Its corners go round the rectangle, so neighbours
    // in the list share an edge, which both the polygon fill and the border loop below rely on.
    const float x0 = float(b[0]), y0 = float(b[1]), z = float(b[2]), x1 = float(b[3]), y1 = float(b[4]);
    const std::vector<tvect::V3f> footprint{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    TVulkan& painter = view->Device();
    const SettingGuard<4> width(painter.lineWidth, 1.0f);
    const auto antialias = PushAntialias(painter, true);
    const StateGuardOf<16> fill(painter.fillColor);
    const StateGuardOf<16> stroke(painter.strokeColor);
    auto penColour = [](int16_t pen) {
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        // A failed lookup gives black, whatever the call may have left in rgb.
        if (!GetPenColor(pen, rgb)) rgb[0] = rgb[1] = rgb[2] = 0.0f;
        return tvect::V4<float>{rgb[0], rgb[1], rgb[2], 1.0f};
    };
    // The fill goes first so that the border is drawn after it and is not painted over.
    if (object->floorBackgroundFill > 0) {
        painter.fillColor = penColour(object->floorBackgroundFill);
        painter.FillPolygonProjected(footprint, -1);
    }
    if (object->floorBorderPen > 0) {
        painter.strokeColor = penColour(object->floorBorderPen);
        // The modulo closes the outline: the last line runs from corner 3 back to corner 0.
        for (size_t i = 0; i < footprint.size(); ++i)
            painter.DrawLineProjected(footprint[i], footprint[(i + 1) % footprint.size()]);
    }
}

// Scene shadow -------------------------------------------------------------------------

void Widget_SceneShadow::Register()
{
    TVView* view = ViewOf(*this);
    // Staying out of the picking pass means that a shadow never takes a hit meant for something
    // else.
    if (!view || !ShowsOverlays(*view) || registry->pickingPass) return;
    const int16_t cam = PageOf(*view).viewCam;
    if (cam == kCameraPerspective || cam == kCameraOrthographic) passFlags |= PassFlag(kPassSolid);
}

namespace {

// The locator, or one of its "parent" ancestors, is hidden.
bool HiddenInChain(const t3d::Locator* locator)
{
    // The depth limit ends the walk if the parent links form a loop; the locator then counts as
    // not hidden. A null locator also counts as not hidden.
    for (int depth = 0; locator && depth < 1024; ++depth) {
        if (!locator->IsVisible()) return true;
        locator = locator->FindLinkedLocator("parent");
    }
    return false;
}

}  // namespace

void Widget_SceneShadow::Draw()
{
    TVView* view = ViewOf(*this);
    // The shadow binds no pipeline of its own. It draws with the one already bound for the pass
    // and uses that pipeline's layout for its push constants and descriptor sets.
    if (!view || view->commandBuffer == VK_NULL_HANDLE || !view->boundPipeline) return;
    if (registry->mode != kPassSolid && registry->mode != kPassTransparent) return;
    const std::array<double, 6> box = ReferenceBox(view->Device().activeScene.activeScene);
    const float ground = ShadowGround(box);
    const VkPipelineLayout layout = view->boundPipeline->layout;
    const VkCommandBuffer commands = view->commandBuffer;
    const uint32_t noMaterial[2] = {0, 0};
    // Pushed once before the loop, because push constants keep their values between draws. All the
    // shadow draws below share these two zeros.
    tgl::Vk().vkCmdPushConstants(commands, layout, VK_SHADER_STAGE_FRAGMENT_BIT, kMaterialInfoOffset, sizeof noMaterial,
                                 noMaterial);
    if (!view->materialImageSets.empty() && !view->materialImageSets[0].empty())
        tgl::Vk().vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, layout, 3, 1,
                                          &view->materialImageSets[0][0], 0, nullptr);
    for (Widget_Mesh& mesh : view->WidgetSet().meshWidgets) {
        // A hidden locator anywhere up the parent chain removes the shadow too. A widget without a
        // mesh object is still drawn as long as it has a display set.
        if (!mesh.displaySet || HiddenInChain(mesh.locator) || (mesh.mesh && !mesh.mesh->IsVisible())) continue;
        // FloatPlacement supplies the mesh's own placement, and only this flattened copy goes to
        // the vertex stage, so the mesh widget itself is not changed.
        tvect::Transformf placement = ShadowPlacement(mesh.FloatPlacement(), ground);
        const TransformPush push = TransformPush::Of(placement);
        tgl::Vk().vkCmdPushConstants(commands, layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof push, &push);
        const te3d::DisplayBufferSet& set = *mesh.displaySet;
        if (!set.vertexBlock.buffer) continue;
        const VkDeviceSize offset = 0;
        tgl::Vk().vkCmdBindVertexBuffers(commands, 0, 1, &set.vertexBlock.buffer, &offset);
        for (const auto& part : set.parts) {
            const uint32_t count = BlockElementCount(part.triangleIndices.byteSize, part.triangleIndices.elementSize,
                                                     part.triangleIndices.usedCount);
            // A part without triangles has no index buffer or a count of 0, and is passed over
            // before anything is bound for it.
            if (!part.triangleIndices.buffer || count == 0) continue;
            // The indices are read as 32-bit values, so the index block must hold elements of that
            // size.
            tgl::Vk().vkCmdBindIndexBuffer(commands, part.triangleIndices.buffer, 0, VK_INDEX_TYPE_UINT32);
            tgl::Vk().vkCmdDrawIndexed(commands, count, 1, 0, 0, 0);
        }
    }
}

float ShadowGround(const std::array<double, 6>& box)
{
    // The ground is z = 0 unless the scene reaches below it. A lowest z of -3.5 puts the shadow at
    // -3.5, while a lowest z of 2, or no box at all, leaves it at 0.
    return !std::isinf(box[0]) && box[2] < 0.0 ? static_cast<float>(box[2]) : 0.0f;
}

tvect::Transformf ShadowPlacement(const tvect::Transformf& world, float ground)
{
    tvect::Transformf out = world;
    // With the z part of the matrix cleared, only the translation sets z, so all points land on
    // the ground plane while x and y stay as they were. With ground -1, a point placed at (4, 7,
    // 9) goes to (4, 7, -1).
    for (int column = 0; column < 3; ++column) out.m.At(2, column) = 0.0f;
    out.t.z = ground;
    return out;
}

// Axis gizmo ---------------------------------------------------------------------------

namespace {

// A fixed-size icon button of the zoom column that reports to the gizmo.
void SetUpZoomButton(Widget_UIButton& button, tgl::Widget* owner, const char* icon, const char* hoverIcon,
                     const char* help, float size, float iconScale, float hoverIconScale)
{
    button.owner = owner;
    button.fitWidth = false;
    button.fitHeight = false;
    button.SetIcons(icon, hoverIcon);
    button.helpText = help;
    button.rect = {0.0f, 0.0f, size, size};
    button.iconScale = iconScale;
    button.hoverIconScale = hoverIconScale;
}

}  // namespace

Widget_Axis::Widget_Axis()
{
    column.insets[0] = column.insets[1] = column.insets[2] = column.insets[3] = 4.0f;
    column.spacing = 6.0f;
    // The nesting is column, then zoomRow and panButton; zoomRow holds zoomButton and fitPair, and
    // fitPair holds the two fit buttons. Those are 10 units in size against 20 for the others, so
    // the pair together matches one large button.
    Widget_UIControl::AddChild(column, zoomRow);
    Widget_UIControl::AddChild(column, panButton);
    Widget_UIControl::AddChild(fitPair, fitSceneButton);
    Widget_UIControl::AddChild(fitPair, fitSelectedButton);
    Widget_UIControl::AddChild(zoomRow, zoomButton);
    Widget_UIControl::AddChild(zoomRow, fitPair);
    SetUpZoomButton(zoomButton, this, "zoom.svg", "zoom_ON.svg", "Zoom", 20.0f, 1.0f, 1.1f);
    SetUpZoomButton(fitSceneButton, this, "zoom_all.svg", "zoom_all.svg", "Fit scene to view", 10.0f, 0.5f, 0.6f);
    SetUpZoomButton(fitSelectedButton, this, "zoom_selected.svg", "zoom_selected.svg", "Fit selected to view", 10.0f,
                    0.5f, 0.6f);
    SetUpZoomButton(panButton, this, "pan.svg", "pan.svg", "", 20.0f, 1.0f, 1.1f);
}

void Widget_Axis::Register()
{
    TVView* view = ViewOf(*this);
    if (!view || !ShowsOverlays(*view) || !PageOf(*view).showAxis) return;
    // Set before the debug level test, so the gizmo is drawn even when the button column below is
    // left out.
    passFlags |= PassFlag(kPassOverlay);
    if (EditorViewSettings().debugLevel == 0) return;
    const float h = view->logicalHeight;
    column.MoveTo(60.0f, h - 60.0f);
    const tvect::V2f pointer = PointerUnits(*view);
    const float d = std::hypot(pointer.x - kGizmoInset, pointer.y - (h - kGizmoInset));
    // Beyond the reach the column is not added at all. This also keeps the opacity below above 0.
    if (d >= kColumnReach) return;
    for (Widget_UIButton* button : {&zoomButton, &fitSceneButton, &fitSelectedButton, &panButton})
        button->opacity = 1.0f - d / kColumnReach;
    registry->Add(column);
}

std::vector<AxisEnd> AxisEnds(const tvect::Transformf& viewTransform, tvect::V2f centre)
{
    std::vector<AxisEnd> ends;
    for (int i = 0; i < 3; ++i) {
        tvect::V3f unit{0, 0, 0};
        (i == 0 ? unit.x : i == 1 ? unit.y : unit.z) = kAxisLength;
        // Only the matrix is applied, not the translation, so the gizmo turns with the view but
        // does not move when the view pans or zooms.
        const tvect::V3f u = tvect::M33<float>::Apply(unit, viewTransform.m);
        // The y component is negated for the overlay, where y runs down. The rotated z is kept
        // only as the sort key.
        ends.push_back({i, {centre.x + u.x, centre.y - u.y}, {u.x, -u.y}, u.z});
    }
    // Draw paints in this order, so the end with the greatest depth value lands on top. Equal
    // depths put the higher axis first: with X and Y at 0 and Z at 15 the order is Y, X, Z.
    std::stable_sort(ends.begin(), ends.end(), [](const AxisEnd& a, const AxisEnd& b) {
        return a.depth < b.depth || (a.depth == b.depth && a.axis > b.axis);
    });
    return ends;
}

void Widget_Axis::Draw()
{
    TVView* view = ViewOf(*this);
    if (!view || registry->mode != kPassOverlay || registry->pickingPass) return;
    TVulkan& painter = view->Device();
    const SettingGuard<4> width(painter.lineWidth, 1.25f);
    const auto antialias = PushAntialias(painter, true);
    const SettingGuard<4> face(painter.textFace, 3);
    const StateGuardOf<16> fill(painter.fillColor);
    const StateGuardOf<16> stroke(painter.strokeColor);
    const StateGuardOf<16> text(painter.textColor);
    const tvect::V2f c{kGizmoInset, view->logicalHeight - kGizmoInset};
    const tvect::V2f pointer = PointerUnits(*view);
    // The disc shows only while the pointer is inside its own radius, and is drawn before the axes
    // so that they lie over it.
    if (std::hypot(pointer.x - c.x, pointer.y - c.y) < 28.0f) {
        painter.fillColor = {1.0f, 1.0f, 1.0f, 0.4f};
        DrawRing(painter, c, 28.0f, false, true);
    }
    static const char* const kLetters[3] = {"X", "Y", "Z"};
    for (const AxisEnd& end : AxisEnds(view->viewTransform, c)) {
        // An axis seen almost end on has no usable direction on the screen, so its line and letter
        // are both left out. The negated test also skips a length that is not a number.
        if (!(end.screen.Length() > 0.1f)) continue;
        const tvect::V4<float> colour{end.axis == 0 ? 1.0f : 0.0f, end.axis == 1 ? 1.0f : 0.0f,
                                      end.axis == 2 ? 1.0f : 0.0f, 1.0f};
        painter.strokeColor = colour;
        painter.textColor = colour;
        painter.DrawLine2D(c, end.end);
        // The letter sits past the line's end in the same direction. An axis lying flat in the
        // view is 15 units long, so its letter is centred 21.75 units out, inside the 28-unit
        // disc.
        const tvect::V2f anchor{c.x + 1.45f * end.screen.x, c.y + 1.45f * end.screen.y};
        const float w = painter.currentAtlas ? GlyphRunWidth(*painter.currentAtlas, kLetters[end.axis], 3) : 0.0f;
        const float h = painter.FaceSize(3);
        // Moves the start of the run left by half its width and down by half the face size, to
        // centre the letter on the anchor. Without an atlas the width is 0 and the letter is not
        // shifted sideways.
        painter.DrawGlyphRun(kLetters[end.axis], {anchor.x - w / 2.0f, anchor.y + h / 2.0f}, 3);
    }
}

// Origin marker ------------------------------------------------------------------------

void Widget_Origin::Register()
{
    TVView* view = ViewOf(*this);
    if (!view || !ShowsOverlays(*view)) return;
    // An id is claimed only when the page's highlight mode is on. Draw tests idCount before it
    // asks for hovering, so without an id the highlight is never drawn.
    if (PageOf(*view).test_origoHighlightMode != 0) idCount = 1;
    passFlags |= PassFlag(kPassOverlay);
}

// The scene length that covers 20 overlay units at the origin's depth, whatever the zoom. It
// cancels the divisor in ProjectToUnits: pixelFactor 0.002 and depth 500 give a length of 20 and a
// divisor of 1, so 20 units on the screen.
float OriginMarkerLength(const TVView& view) { return 20.0f * view.logical.pixelFactor * view.viewTransform.t.z; }

void Widget_Origin::Draw()
{
    TVView* view = ViewOf(*this);
    if (!view || registry->mode != kPassOverlay) return;
    TVulkan& painter = view->Device();
    const float length = OriginMarkerLength(*view);
    const tvect::V2f o = ProjectToUnits(*view, {0, 0, 0});
    // The ends are projected as scene points, so an axis that points partly along the view
    // direction appears shortened.
    const tvect::V2f ends[3] = {ProjectToUnits(*view, {length, 0, 0}), ProjectToUnits(*view, {0, length, 0}),
                                ProjectToUnits(*view, {0, 0, length})};
    const StateGuardOf<16> fill(painter.fillColor);
    const StateGuardOf<16> stroke(painter.strokeColor);
    const StateGuardOf<4> width(painter.lineWidth);
    auto tripod = [&](float lineWidth, tvect::V4<float> colour) {
        painter.lineWidth = lineWidth;
        painter.strokeColor = colour;
        for (const tvect::V2f& end : ends) painter.DrawLine2D(o, end);
    };
    // The picking pass draws 10-unit lines, much wider than the visible ones, so the marker is
    // easier to hit. It returns before antialiasing is pushed, since a blended edge pixel would no
    // longer hold the exact id colour.
    if (registry->pickingPass) {
        const std::array<float, 4> id = PickingColour(firstId);
        tripod(10.0f, {id[0], id[1], id[2], id[3]});
        return;
    }
    const auto antialias = PushAntialias(painter, true);
    if (idCount > 0 && IsHovered()) {
        // The dark lines go first and the narrower white ones over them, which leaves a dark rim
        // of half a unit on each side.
        tripod(3.0f, {0.1f, 0.1f, 0.1f, 1.0f});
        tripod(2.0f, {1.0f, 1.0f, 1.0f, 0.95f});
        const std::array<double, 6> b = ReferenceBox(view->Device().activeScene.activeScene);
        if (std::isinf(b[0])) return;  // no corners to mark
        const tvect::Box3f box{float(b[0]), float(b[1]), float(b[2]), float(b[3]), float(b[4]), float(b[5])};
        const bool dragging = view->mouse.action == 2;
        painter.lineWidth = 1.25f;
        painter.fillColor = {1.0f, 1.0f, 1.0f, 0.8f};
        painter.strokeColor = {0.1f, 0.1f, 0.1f, dragging ? 0.8f : 0.6f};
        // The hovered marker also rings the eight corners of the scene's box. The rings grow from
        // radius 3 to 4, with a stronger outline, while dragging is set.
        for (const tvect::V3f& corner : box.Corners())
            DrawRing(painter, ProjectToUnits(*view, corner), dragging ? 4.0f : 3.0f, true, true);
        return;
    }
    // The floor camera gets a diagonal cross of fixed size in overlay units in place of the three
    // axes.
    if (PageOf(*view).viewCam == kCameraFloor) {
        auto cross = [&](float lineWidth, tvect::V4<float> colour) {
            painter.lineWidth = lineWidth;
            painter.strokeColor = colour;
            painter.DrawLine2D({o.x - 3, o.y - 3}, {o.x + 3, o.y + 3});
            painter.DrawLine2D({o.x - 3, o.y + 3}, {o.x + 3, o.y - 3});
        };
        // The wide, half-transparent white strokes come first as a halo, so the thin dark cross
        // stays visible on a dark background. The tripod below does the same.
        cross(2.5f, {1.0f, 1.0f, 1.0f, 0.5f});
        cross(1.0f, {0.1f, 0.1f, 0.1f, 1.0f});
        return;
    }
    tripod(3.0f, {1.0f, 1.0f, 1.0f, 0.5f});
    tripod(1.5f, {0.1f, 0.1f, 0.1f, 1.0f});
}

// Grid ---------------------------------------------------------------------------------

GridRect Widget_Grid::ComputeRect(t3d::Scene* scene)
{
    std::array<double, 6> b = ReferenceBox(scene);
    // Without a box the grid is built round the origin: sizes of 0 become 2, and the rectangle
    // runs from -1 to 1 both ways.
    if (std::isinf(b[0])) b = {0, 0, 0, 0, 0, 0};
    // Adds one unit of margin per side, rounds to a whole number and raises an odd result to the
    // next even one. An even size makes the halving below exact, so the edges fall on whole units.
    auto evenSize = [](double lo, double hi) {
        int32_t size = static_cast<int32_t>(std::round(static_cast<float>(hi - lo + 2.0)));
        return size % 2 != 0 ? size + 1 : size;
    };
    const int32_t w = evenSize(b[0], b[3]), h = evenSize(b[1], b[4]);
    // For x from 0 to 5.3 the size is 7.3, rounded to 7 and raised to 8. The centre 2.65 rounds to
    // 3, so the grid runs from -1 to 7.
    const float x0 = std::round(static_cast<float>((b[0] + b[3]) / 2.0)) - float(w / 2);
    const float y0 = std::round(static_cast<float>((b[1] + b[4]) / 2.0)) - float(h / 2);
    // Stretches the rectangle to take in the origin. A scene from 10 to 14 gives 9 to 15 at first,
    // and 0 to 15 here.
    return {std::min(x0, 0.0f), std::min(y0, 0.0f), std::max(x0 + float(w), 0.0f), std::max(y0 + float(h), 0.0f)};
}

void Widget_Grid::Register()
{
    TVView* view = ViewOf(*this);
    if (!view || !ShowsOverlays(*view)) return;
    const ViewPage& page = PageOf(*view);
    if (!page.showGrid || page.viewCam == kCameraFloor) return;
    const GridRect r = ComputeRect(view->Device().activeScene.activeScene);
    ExtraBounds& extra = registry->extraBounds;
    const float lo[3] = {r[0], r[1], 0.0f}, hi[3] = {r[2], r[3], 0.0f};
    for (int i = 0; i < 3; ++i) {
        // Merged by min and max, so bounds that are already in the registry are only widened. The
        // grid lies in the plane z = 0 and brings that height in as well.
        extra.min[i] = std::min(extra.min[i], lo[i]);
        extra.max[i] = std::max(extra.max[i], hi[i]);
    }
    passFlags |= PassFlag(kPassGrid);
}

GridPush GridPush::Of(const GridRect& r)
{
    const float w = r[2] - r[0], h = r[3] - r[1];
    // The corners go in zigzag order: lower left, upper left, lower right, upper right. The second
    // pair of counts is five times the first, so an 8 by 6 rectangle gives 8, 6 and 40, 30.
    return {{r[0], r[1], r[0], r[3], r[2], r[1], r[2], r[3]}, {w, h}, {5.0f * w, 5.0f * h}};
}

void Widget_Grid::Draw()
{
    TVView* view = ViewOf(*this);
    if (!view || registry->mode != kPassGrid || !view->pipelines) return;
    const tgl::Pipeline& pipeline = view->pipelines->entries[kGrid];
    // From here on, code that reads the view's boundPipeline, as the shadow's Draw does, gets the
    // grid's layout. This method does not put the earlier one back.
    view->boundPipeline = &pipeline;
    if (view->commandBuffer == VK_NULL_HANDLE || !pipeline.Bind(view->commandBuffer)) return;
    // Computed again rather than kept from Register. Both use ComputeRect, so the drawn grid
    // matches the registered bounds as long as the scene has not changed in between.
    const GridPush push = GridPush::Of(ComputeRect(view->Device().activeScene.activeScene));
    const VkCommandBuffer commands = view->commandBuffer;
    tgl::Vk().vkCmdPushConstants(commands, pipeline.layout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof push.corners,
                                 push.corners);
    // One call sends main and sub together, starting at main, so sub must follow it directly in
    // GridPush. The offset places them right behind the corners that went to the vertex stage.
    tgl::Vk().vkCmdPushConstants(commands, pipeline.layout, VK_SHADER_STAGE_FRAGMENT_BIT, sizeof push.corners,
                                 sizeof push.main + sizeof push.sub, push.main);
    if (view->matricesSets.empty() || view->matricesSets[0] == VK_NULL_HANDLE) return;
    // Vulkan wants exactly one offset for each dynamic descriptor in the set, and an array binding
    // counts once per element. Bindings of 1 and 2 dynamic buffers need 3 offsets, all 0 here.
    uint32_t dynamicCount = 0;
    for (const tgl::DescriptorBinding& row : pipeline.descriptorLayouts[0]->bindings)
        if (row.binding.descriptorType == VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC)
            dynamicCount += row.binding.descriptorCount;
    const std::vector<uint32_t> offsets(dynamicCount, 0u);
    tgl::Vk().vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline.layout, 0, 1,
                                      &view->matricesSets[0], dynamicCount, offsets.data());
    // No vertex buffer is bound for this draw: the four vertices stand for the four corners in the
    // push constants.
    tgl::Vk().vkCmdDraw(commands, 4, 1, 0, 0);
}

}  // namespace tegl
