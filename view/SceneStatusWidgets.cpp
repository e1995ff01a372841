// The scene status widgets: the scene widget, the scene-not-visible sign and the object
// name line.
#include "view/SceneStatusWidgets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/Mutex.h"
#include "foundation/NumberText.h"
#include "foundation/Rectangle.h"
#include "foundation/UserInterface.h"
#include "libpart/te3d/Scene.h"
#include "t3d/CoordConversion.h"
#include "view/OverlayDrawing.h"
#include "view/PickingColour.h"
#include "view/SceneCommands.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "view/WidgetRegistry.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Window.h"
#include "vulkan/scene/DeviceLock.h"

namespace tegl {

namespace {

constexpr int32_t kFanFromFirst = 0;
constexpr float kPi = std::numbers::pi_v<float>;

// Gives null until the widget has a registry, so callers test the result before use. The cast is
// unchecked: a registry that holds these widgets must have a TVView, or nothing, as its ownerView.
TVView* ViewOf(const tgl::Widget& widget)
{
    return widget.registry ? static_cast<TVView*>(widget.registry->ownerView) : nullptr;
}

// A view without a display mode counts as showing its overlays.
bool ShowsOverlays(const TVView& view) { return !view.displayMode || view.displayMode->showOverlays; }

// Hands out the page itself and not a copy, because the pop-ups bind to its fields and store their
// choices there.
ViewPage& PageOf(TVView& view) { return view.page ? *view.page : DefaultViewPage(); }

// The box of the scene's visible items, as min x, y, z, max x, y, z; min x +infinity: empty.
std::array<double, 6> VisibleBox(t3d::Scene* scene)
{
    // Only min x marks the empty box; the other five values stay 0, so callers must test element 0
    // with isinf before they use the rest.
    std::array<double, 6> box{std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 0};
    // The order of the tests matters: the scene must exist before its box is computed, and the
    // bounds are read only after ComputeBoundingBox has succeeded.
    if (!scene || !scene->ComputeBoundingBox(false, 0, 0) || scene->bounds.IsEmpty()) return box;
    const t3d::Box& b = scene->bounds;
    return {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z};
}

// Snaps the caller's array in place as well as placing the control, so a caller that moves the
// same array on starts from the snapped edges.
void SnapAndPlace(const TVView& view, Widget_UIControl& control, float rect[4])
{
    view.pixelGrid.SnapRect(rect);
    control.rect = {rect[0], rect[1], rect[2], rect[3]};
}

// The text's rectangle at the anchor, measured in font 0 with margin (4, 2).
void MeasureButton(TVView& view, Widget_UIButton& button, tvect::V2f anchor, bool keepHeight)
{
    TVulkan& painter = view.Device();
    const SettingGuard<4> face(painter.textFace, 0);
    const tvect::V4<float> m = painter.MeasureText(button.label, anchor, {4.0f, 2.0f});
    float rect[4] = {m.x, m.y, m.z, m.w};
    view.pixelGrid.SnapRect(rect);
    // The old height is read before the rectangle is overwritten. With keepHeight only the width
    // and top follow the text: a button that was 24 high and now has its top at 33 ends at 57.
    const float height = button.rect[3] - button.rect[1];
    button.rect = {rect[0], rect[1], rect[2], keepHeight ? rect[1] + height : rect[3]};
}

void DrawCentred(TVulkan& painter, const std::string& text, float x, float baseline, int32_t face)
{
    // Measuring and drawing must use the same face or the text drifts off centre. Without an atlas
    // the width counts as 0 and the run starts at x.
    const float w = painter.currentAtlas ? GlyphRunWidth(*painter.currentAtlas, text, face) : 0.0f;
    painter.DrawGlyphRun(text, {x - w / 2.0f, baseline}, face);
}

// The screen rectangle {x0, y0, x1, y1} of the box's corners for a view of the size.
std::array<float, 4> ProjectedRect(const VisibilityInput& in, const tvect::V3f& lo, const tvect::V3f& hi,
                                   const float size[2])
{
    // The rectangle starts inside out, so the first corner sets all four edges and the later ones
    // can only widen it.
    std::array<float, 4> r{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    const float tanHalf = std::tan(in.fieldOfView / 2.0f);
    for (int k = 0; k < 8; ++k) {
        // The three low bits of k pick low or high per axis, which visits each of the eight
        // corners once: k = 5 (binary 101) is high x, low y, high z.
        const tvect::V3f c{(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
        const tvect::V3f e = in.viewTransform.Apply(c);
        // q is the number of scene units per screen unit at the corner's depth; the eye looks down
        // -z, so it is positive for corners in front. With a 90 degree field, a size of 800 x 600
        // and e = (100, 50, -300), q is 300 / 300 = 1 and the corner lands at (500, 250), since
        // screen y runs down.
        const float q = -e.z * tanHalf / (size[1] / 2.0f);
        const float x = e.x / q + size[0] / 2.0f, y = size[1] / 2.0f - e.y / q;
        r = {std::min(r[0], x), std::min(r[1], y), std::max(r[2], x), std::max(r[3], y)};
    }
    return r;
}

}  // namespace

// The scene widget ---------------------------------------------------------------------

Widget_Scene::Widget_Scene()
{
    openButton.label = "Open 3D Model";
    openButton.helpText = "Open Scene form a 3d file format";
    paintButton.label = "Toggle Paint";
    paintButton.helpText = "Change selection mode";
    upVectorPopUp.label = "UP vector mode";
    upVectorPopUp.helpText = "TEST: Set UP vector mode";
    // The index of a choice is the value it stands for.
    upVectorPopUp.choices = {"Disabled", "Nearest Face-Center", "Front / Back", "Axis ends", "Time dependent"};
    origoPopUp.label = "Origo mode";
    origoPopUp.helpText = "TEST: Set Origo Mode (when it is highlighted)";
    origoPopUp.choices = {"Disabled", "Snap points"};
    // The owner is what brings a child's action to OnChildAction. The pop-ups are cast because a
    // braced list in a range loop needs elements of one type.
    for (Widget_UIButton* button : {&openButton, &paintButton, static_cast<Widget_UIButton*>(&upVectorPopUp),
                                    static_cast<Widget_UIButton*>(&origoPopUp)})
        button->owner = this;
}

std::string Widget_Scene::DebugNote(int32_t multiDraw, int32_t alwaysRedraw)
{
    // The resting values are 1 for multiDraw and anything but 1 for alwaysRedraw. Values 4 and 1
    // give "multi-draw: x4   always redraw: ON   "; the trailing blanks keep the two parts apart.
    std::string note;
    if (multiDraw != 1) note = "multi-draw: x" + tutil::IntToText(multiDraw) + "   ";
    if (alwaysRedraw == 1) note += "always redraw: ON   ";
    return note;
}

void Widget_Scene::Register()
{
    TVView* view = ViewOf(*this);
    if (!view) return;
    ViewPage& page = PageOf(*view);
    t3d::Scene* scene = view->Device().activeScene.activeScene;
    // This comes before the overlay test, so the hint and the open button appear without a scene
    // even where the display mode hides overlays. The early return keeps the other buttons away.
    if (!scene) {
        passFlags |= PassFlag(kPassOverlay);
        MeasureButton(*view, openButton, {5.0f, 45.0f}, true);
        openButton.fitWidth = false;
        registry->Add(openButton);
        return;
    }
    if (!ShowsOverlays(*view)) return;
    // The test pop-ups need exactly level 4; a higher level does not bring them.
    if (EditorViewSettings().debugLevel == 4) {
        float rect[4] = {5.0f, 70.0f, 135.0f, 95.0f};
        SnapAndPlace(*view, upVectorPopUp, rect);
        // The pop-up writes through this pointer, so the page must outlive the binding. It is set
        // at each registration because the view's page can be another one by then.
        upVectorPopUp.boundValue = &page.test_upVectorMode;
        registry->Add(upVectorPopUp);
        // SnapAndPlace has already snapped the array, so the second pop-up sits 25 units below the
        // snapped place of the first and not below the raw 70.
        rect[1] += 25.0f;
        rect[3] += 25.0f;
        SnapAndPlace(*view, origoPopUp, rect);
        origoPopUp.boundValue = &page.test_origoHighlightMode;
        registry->Add(origoPopUp);
    }
    if (EditorViewSettings().paintMode == 1 && page.window && page.window->HasFocus()) {
        MeasureButton(*view, paintButton, {5.0f, 50.0f}, false);
        registry->Add(paintButton);
    }
    // The overlay pass is asked for only when a debug value is off its rest, since with a scene
    // the note is all this widget draws there.
    if (page.debug_3DMultiDraw != 1 || page.debug_alwaysRedraw) passFlags |= PassFlag(kPassOverlay);
    const auto* sceneRecord = static_cast<te3d::Scene*>(scene);
    if (sceneRecord->showBoundingBox && view->displayMode && view->displayMode->drawWire)
        passFlags |= PassFlag(kPassGuides3D);
}

void Widget_Scene::Draw()
{
    TVView* view = ViewOf(*this);
    // The widget has no pickable shape of its own; its buttons are registered as widgets in their
    // own right.
    if (!view || registry->pickingPass) return;
    TVulkan& painter = view->Device();
    t3d::Scene* scene = painter.activeScene.activeScene;
    if (registry->mode == kPassOverlay) {
        const SettingGuard<4> face(painter.textFace, 6);
        const StateGuardOf<16> text(painter.textColor);
        if (!scene) {
            // The text is drawn twice, white first and then grey one unit right and down, so the
            // grey covers most of the white and leaves it as a light edge.
            painter.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
            painter.DrawGlyphRun("No Scene to display", {5.0f, 17.0f}, 6);
            painter.textColor = {0.5f, 0.5f, 0.5f, 1.0f};
            painter.DrawGlyphRun("No Scene to display", {6.0f, 18.0f}, 6);
            return;
        }
        const ViewPage& page = PageOf(*view);
        const std::string note = DebugNote(page.debug_3DMultiDraw, page.debug_alwaysRedraw);
        if (note.empty()) return;
        painter.textColor = {0.85f, 0.32f, 0.28f, 1.0f};
        painter.DrawGlyphRun(note, {1.0f, 12.0f}, 6);
        return;
    }
    if (registry->mode != kPassGuides3D || !scene) return;
    const std::array<double, 6> b = VisibleBox(scene);
    if (std::isinf(b[0])) return;
    const float box[6] = {float(b[0]), float(b[1]), float(b[2]), float(b[3]), float(b[4]), float(b[5])};
    const ViewEditorSettings& editor = EditorViewSettings();
    const SettingGuard<4> width(painter.lineWidth, 1.5f);
    const auto antialias = PushAntialias(painter, true);
    const StateGuardOf<16> stroke(painter.strokeColor);
    const StateGuardOf<4> dash(painter.linePattern);
    // A selected scene gets its box outlined twice along the same edges: first in the selection
    // colour with the line pattern found on entry, then in the wire colour with pattern 1. The
    // later outline lies on top, so the order decides what is seen.
    if (scene->IsSelected()) {
        const auto c = editor.colorOfSelection;
        painter.strokeColor = {c[0], c[1], c[2], 0.5f};
        painter.DrawBoxOutline(box);
    }
    const auto w = editor.colorOfWire;
    painter.strokeColor = {w[0], w[1], w[2], 0.5f};
    painter.linePattern = 1;
    painter.DrawBoxOutline(box);
}

bool Widget_Scene::OnChildAction(tgl::Widget* sender, int32_t, uint64_t)
{
    // The sender's address travels as the value of a posted event and comes back in OnSelfEvent. A
    // null sender is refused, so the action counts as not handled.
    return sender && PostSelfEventAbout(*sender);
}

void Widget_Scene::OnSelfEvent(uint64_t value)
{
    // The paint button's clicks come here too and do nothing; the pop-ups store their
    // choice themselves.
    auto* sender = reinterpret_cast<tgl::Widget*>(static_cast<uintptr_t>(value));
    // The pointer is only compared, never followed, so nothing depends on the state of the sender
    // when the event arrives.
    if (sender != &openButton) return;
    // The command is an installed hook and may be empty; the click then does nothing.
    if (const auto& open = InstalledSceneCommands().openModelFile) open();
}

// The scene-not-visible sign -----------------------------------------------------------

Widget_SceneNotVisible::Widget_SceneNotVisible()
{
    // The arrow's keys end on the value they start from, so its loop has no jump. The ring's keys
    // climb to 1 and start again from 0, so the ring grows outward and then springs back.
    arrowPulse.keys = {{0.0f, 0.0f}, {0.7f, 1.0f}, {1.4f, 0.0f}};
    arrowPulse.playMode = kPlayLoop;
    ringPulse.keys = {{0.0f, 0.0f}, {0.7f, 0.5f}, {1.4f, 1.0f}};
    ringPulse.playMode = kPlayLoop;
}

// The empty text is more than a default: OnHover takes it as the sign that there is nothing to
// show and declines the hover.
const char* Widget_SceneNotVisible::HintOf(State which)
{
    switch (which) {
    case OutsideView: return "Scene is outside the view.\nClick on the arrow to fit scene to the view.";
    case ZoomedOut: return "Scene is extremely zoomed-out.\nClick on the button to fit scene to the view.";
    case BehindCamera:
        return "Scene is behind the camera (not visible).\nClick on the button to fit scene to the view.";
    default: return "";
    }
}

// Decides in a fixed order: empty box, then on screen and in depth (in view or too small), then
// the depth failure, and what is left is off to the side. Each later branch relies on the earlier
// ones having returned.
Visibility SceneVisibility(const VisibilityInput& in)
{
    Visibility out;
    if (std::isinf(in.box[0])) {
        out.state = Widget_SceneNotVisible::NoGeometry;
        return out;
    }
    double lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        // The box is shrunk about its centre before the tests, so a scene whose outer rim alone
        // still shows counts as out of sight. With factor 0.7 an extent of 0 to 10 has size 7 and
        // becomes 1.5 to 8.5.
        const double size = in.shrinkFactor * (in.box[3 + i] - in.box[i]);
        lo[i] = (in.box[3 + i] + in.box[i]) / 2.0 - size / 2.0;
        hi[i] = lo[i] + size;
    }
    const tvect::V3f min{float(lo[0]), float(lo[1]), float(lo[2])}, max{float(hi[0]), float(hi[1]), float(hi[2])};
    const std::array<float, 4> onScreen = ProjectedRect(in, min, max, in.pixels);
    // The two rectangles need only overlap or touch: a box whose right edge projects exactly to x
    // = 0 still counts as visible.
    const bool visible =
        !(onScreen[0] > in.pixels[0] || onScreen[1] > in.pixels[1] || onScreen[2] < 0.0f || onScreen[3] < 0.0f);
    tvect::V3f eyeMin = min, eyeMax = max;
    // TransformBox replaces its two corners with the box in eye space. As the eye looks down -z,
    // -eyeMin.z is the depth of the farthest point. With near plane 1, a box from z = -50 to -10
    // gives 50 and passes; one from z = 2 to 5 gives -2 and is behind the camera.
    tvect::TransformBox(in.viewTransform, eyeMin, eyeMax);
    const bool inDepth = in.nearPlane <= -eyeMin.z && in.nearPlane < in.farPlane;
    if (visible && inDepth) {
        // Projected again in overlay units, because minDiagonal and the anchor are in those and
        // not in pixels. A box of 6 x 8 has diagonal 10 and stays in view at the limit 10; one of
        // 5 x 8 has about 9.4 and counts as zoomed out.
        const std::array<float, 4> r = ProjectedRect(in, min, max, in.units);
        const float diagonal = std::hypot(r[2] - r[0], r[3] - r[1]);
        if (diagonal < in.minDiagonal) {
            out.state = Widget_SceneNotVisible::ZoomedOut;
            out.hasAnchor = true;
            out.anchor = {(r[0] + r[2]) / 2.0f, (r[1] + r[3]) / 2.0f};
        }
        return out;
    }
    // This is the depth test turned round, so past it the box is in depth and only missed the
    // screen. A near plane at or beyond the far plane also ends here. No anchor is set, as this
    // sign sits in the middle of the view.
    if (in.nearPlane > -eyeMin.z || in.nearPlane >= in.farPlane) {
        out.state = Widget_SceneNotVisible::BehindCamera;
        return out;
    }
    out.state = Widget_SceneNotVisible::OutsideView;
    const tvect::V3f centre{(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f, (min.z + max.z) / 2.0f};
    const tvect::V3f e = in.viewTransform.Apply(centre);
    const float halfW = in.units[0] / 2.0f, halfH = in.units[1] / 2.0f;
    // The same projection as in ProjectedRect, for the centre alone. The result is left unclamped:
    // with units 400 x 300, a 90 degree field and e = (300, 0, -150), q is 1 and the anchor is
    // (500, 150), 100 past the right edge. DrawOutsideView pulls it back in.
    const float q = -e.z * std::tan(in.fieldOfView / 2.0f) / halfH;
    out.hasAnchor = true;
    out.anchor = {e.x / q + halfW, halfH - e.y / q};
    return out;
}

void Widget_SceneNotVisible::Register()
{
    // Reset first, so that each early return below leaves a state that draws nothing and a hint
    // that OnHover declines.
    state = InView;
    hint.clear();
    TVView* view = ViewOf(*this);
    if (!view || !ShowsOverlays(*view)) return;
    VisibilityInput in;
    in.box = VisibleBox(view->Device().activeScene.activeScene);
    in.viewTransform = view->viewTransform;
    in.fieldOfView = view->camera ? view->camera->fieldOfView : 0.0f;
    // Both sizes are passed on: pixels decide whether the box is on screen, overlay units give the
    // size limit and the place of the sign.
    in.pixels[0] = view->width;
    in.pixels[1] = view->height;
    in.units[0] = view->logicalWidth;
    in.units[1] = view->logicalHeight;
    in.nearPlane = view->nearPlane;
    in.farPlane = view->farPlane;
    in.shrinkFactor = shrinkFactor;
    in.minDiagonal = minDiagonal;
    const Visibility seen = SceneVisibility(in);
    state = seen.state;
    if (state == InView) return;
    passFlags |= PassFlag(kPassOverlay);
    // The no-geometry message is drawn but takes no id, since fitting the camera would have
    // nothing to fit.
    if (state == NoGeometry) return;
    // One id is enough because each clickable state draws a single shape, which the picking pass
    // fills with the colour of firstId.
    idCount = 1;
    hint = HintOf(static_cast<State>(state));
    if (seen.hasAnchor) hintAnchor = seen.anchor;
    // Only the track of the sign on show is advanced; the other keeps its place.
    if (state == ZoomedOut) registry->AdvanceAnimation(ringPulse, true, false, false);
    if (state == OutsideView) registry->AdvanceAnimation(arrowPulse, true, false, false);
}

namespace {

struct SignColours {
    tvect::V4<float> body, rim, label;
};

// The rim colour comes back opaque in both cases; the drawing methods put their own alpha on it
// with WithAlpha.
SignColours ColoursOf(bool hovered)
{
    // The overlay's control palette: face, accent and cyan.
    const tvect::V4<float> face{0.98f, 0.98f, 0.98f, 0.3f}, accent{0.16f, 0.5f, 1.0f, 1.0f};
    if (!hovered) return {face, accent, {0.0f, 0.0f, 0.0f, 0.4f}};
    return {{accent.x, accent.y, accent.z, 0.5f}, {0.0f, 0.8f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.8f}};
}

tvect::V4<float> WithAlpha(tvect::V4<float> colour, float alpha) { return {colour.x, colour.y, colour.z, alpha}; }

}  // namespace

void Widget_SceneNotVisible::Draw()
{
    TVView* view = ViewOf(*this);
    if (!view || registry->mode != kPassOverlay) return;
    TVulkan& painter = view->Device();
    // The guards restore the painter when Draw leaves, so the four methods below may change
    // colours, widths, faces and the transform freely, also on their early returns for picking.
    const StateGuardOf<16> fill(painter.fillColor);
    const StateGuardOf<16> stroke(painter.strokeColor);
    const StateGuardOf<16> text(painter.textColor);
    const StateGuardOf<4> width(painter.lineWidth);
    const StateGuardOf<4> face(painter.textFace);
    const StateGuardOf<sizeof(tvect::Transformf)> transform(painter.transform2D);
    const auto antialias = PushAntialias(painter, true);
    switch (state) {
    case NoGeometry: DrawNoGeometry(*view); break;
    case BehindCamera: DrawBehindCamera(*view); break;
    case ZoomedOut: DrawZoomedOut(*view); break;
    case OutsideView: DrawOutsideView(*view); break;
    default: break;
    }
}

void Widget_SceneNotVisible::DrawNoGeometry(TVView& view)
{
    if (registry->pickingPass) return;
    TVulkan& painter = view.Device();
    const char* text = "Scene contains no geometry";
    painter.textFace = 7;
    painter.fillColor = {1.0f, 1.0f, 1.0f, 0.4f};
    const float w = painter.currentAtlas ? GlyphRunWidth(*painter.currentAtlas, text, 7) : 0.0f;
    const float a = painter.FaceSize(7);
    const float W = view.logicalWidth, H = view.logicalHeight;
    // The plate is the text's width and the face size plus 12 each, centred on the view: for a
    // view 800 wide and a text of 150 it runs from x = 319 to 481.
    DrawRoundedRect(painter, false, true, {W / 2 - (w + 12) / 2, H / 2 - (a + 12) / 2}, {w + 12, a + 12}, 8.0f, true,
                    true, true, true);
    painter.textColor = {0.0f, 0.0f, 0.0f, 0.6f};
    painter.DrawGlyphRun(text, {(W - w) / 2 + 3, H / 2 + 5}, 7);
}

void Widget_SceneNotVisible::DrawBehindCamera(TVView& view)
{
    TVulkan& painter = view.Device();
    const tvect::V2f c{view.logicalWidth / 2, view.logicalHeight / 2};
    // The picking pass gets a plain disc of the radius that is drawn, so the area that reacts is
    // the area the user sees.
    if (registry->pickingPass) {
        const auto id = PushFillColour(painter, firstId);
        painter.DrawCircle(false, true, c, 40.0f);
        return;
    }
    const bool hovered = IsHovered();
    const SignColours colours = ColoursOf(hovered);
    painter.lineWidth = 1.5f;
    painter.textFace = 7;
    painter.fillColor = colours.body;
    painter.strokeColor = WithAlpha(colours.rim, 0.4f);
    painter.DrawCircle(true, true, c, 40.0f);
    painter.textColor = colours.label;
    // Under the pointer the three lines of explanation give way to the name of the action. The
    // three baselines are 17 apart, with the middle one where the single label stands.
    if (hovered) {
        DrawCentred(painter, "Zoom Out", c.x, c.y + 5, 7);
        return;
    }
    DrawCentred(painter, "Scene", c.x, c.y - 12, 7);
    DrawCentred(painter, "behind the", c.x, c.y + 5, 7);
    DrawCentred(painter, "camera", c.x, c.y + 22, 7);
}

void Widget_SceneNotVisible::DrawZoomedOut(TVView& view)
{
    TVulkan& painter = view.Device();
    const tvect::V2f p = hintAnchor;
    // The pulse runs from 0 to 1, so the moving ring goes from radius 12 to 24, where it meets the
    // fixed outer ring; at 0.5 it is 18.
    const float r = 12.0f * ringPulse.Value() + 12.0f;
    if (registry->pickingPass) {
        const auto id = PushFillColour(painter, firstId);
        // The pick disc keeps the full radius 24 whatever the pulse, so the target does not shrink
        // while the ring moves.
        painter.DrawCircle(false, true, p, 24.0f);
        return;
    }
    const bool hovered = IsHovered();
    const SignColours colours = ColoursOf(hovered);
    painter.lineWidth = 1.5f;
    if (hovered) {
        painter.textFace = 7;
        painter.fillColor = colours.body;
        painter.DrawCircle(false, true, p, 24.0f);
        painter.strokeColor = WithAlpha(colours.rim, 0.8f);
        painter.DrawCircle(true, false, p, r);
        painter.strokeColor = WithAlpha(colours.rim, 0.4f);
        painter.DrawCircle(true, false, p, 24.0f);
        painter.textColor = colours.label;
        DrawCentred(painter, "Zoom", p.x, p.y + 5, 7);
        return;
    }
    painter.strokeColor = colours.body;
    // The band between the rings is one thick circle stroke in the body colour: width 24 - r on
    // the middle radius. For r = 18 that is width 6 on radius 21, which covers 18 to 24 exactly.
    painter.lineWidth = 24.0f - r;
    {
        // Antialiasing is off for the band alone; the braces end the guard so the two thin rings
        // are smooth again.
        const auto band = PushAntialias(painter, false);
        painter.DrawCircle(true, false, p, (r + 24.0f) / 2.0f);
    }
    painter.lineWidth = 1.5f;
    painter.strokeColor = WithAlpha(colours.rim, 0.4f);
    painter.DrawCircle(true, false, p, r);
    painter.DrawCircle(true, false, p, 24.0f);
}

void Widget_SceneNotVisible::DrawOutsideView(TVView& view)
{
    TVulkan& painter = view.Device();
    const float W = view.logicalWidth, H = view.logicalHeight;
    // The tip stays 5 units inside the view: with W = 800 an anchor at x = 900 gives 795. The
    // inner max keeps the upper limit from falling below 5 in a view narrower than 10, as
    // std::clamp is undefined when its limits cross.
    const tvect::V2f tip{std::clamp(hintAnchor.x, 5.0f, std::max(5.0f, W - 5.0f)),
                         std::clamp(hintAnchor.y, 5.0f, std::max(5.0f, H - 5.0f))};
    tvect::V2f u{tip.x - W / 2, tip.y - H / 2};
    const float length = u.Length();
    if (!(length > 0.0f)) return;  // the tip at the centre points nowhere
    u = {u.x / length, u.y / length};
    // The whole arrow slides up to 14 units from the tip towards the centre and back. The picking
    // pass uses the same moved points, so the target travels with the drawing.
    const float pulse = 14.0f * arrowPulse.Value();
    const tvect::V2f base{tip.x - pulse * u.x, tip.y - pulse * u.y};
    const tvect::V2f end{base.x - 100 * u.x, base.y - 100 * u.y};
    if (registry->pickingPass) {
        const auto id = PushFillColour(painter, firstId);
        DrawTaperedBand(painter, false, true, base, end, 50, 50, 80, 1, 1);
        return;
    }
    const SignColours colours = ColoursOf(IsHovered());
    painter.fillColor = colours.body;
    painter.strokeColor = WithAlpha(colours.rim, 0.4f);
    painter.lineWidth = 5.0f;
    DrawTaperedBand(painter, true, true, base, end, 50, 50, 80, 1, 1);
    painter.textColor = colours.label;
    painter.textFace = 7;
    float angle = std::atan2(u.y, u.x);
    float shift = 0.0f;
    // Text along the arrow would stand on its head when the arrow points left, so it is turned by
    // half a turn and moved back by its own width. For an arrow straight left the angle goes from
    // 180 to 360 degrees: the text reads left to right and ends at the anchor point instead of
    // starting there, which keeps it on the same stretch of the arrow.
    if (angle > 110.0f * kPi / 180.0f || angle < -kPi / 2.0f) {
        angle += kPi;
        shift = -(painter.currentAtlas ? GlyphRunWidth(*painter.currentAtlas, "Pull Scene", 7) : 0.0f);
    }
    painter.transform2D = LabelTransform(shift, angle, {base.x - 80 * u.x, base.y - 80 * u.y});
    painter.DrawGlyphRun("Pull Scene", {0.0f, 0.0f}, 7);
}

tvect::Transformf LabelTransform(float shift, float angle, tvect::V2f origin)
{
    // p' = R (p + (shift, 6)) + origin, with y down.
    const float c = std::cos(angle), s = std::sin(angle);
    tvect::Transformf out;
    out.m.At(0, 0) = c;
    out.m.At(0, 1) = -s;
    out.m.At(1, 0) = s;
    out.m.At(1, 1) = c;
    out.m.At(2, 2) = 1.0f;
    out.m.At(0, 2) = out.m.At(1, 2) = out.m.At(2, 0) = out.m.At(2, 1) = 0.0f;
    // The shift is applied before the turn, so the 6 stays across the text at any angle. With
    // shift 0 and origin (100, 50) the translation is (100, 56) at angle 0 and (94, 50) at 90
    // degrees.
    out.t = {c * shift - s * 6.0f + origin.x, s * shift + c * 6.0f + origin.y, 0.0f};
    return out;
}

bool Widget_SceneNotVisible::OnClick()
{
    TVView* view = ViewOf(*this);
    if (!view) return false;
    // The active scene is looked up again at the click, since it need not be the one the sign was
    // drawn for; without one the click is declined.
    auto* scene = static_cast<t3d::Scene*>(view->Device().activeScene.activeScene);
    if (!scene) return false;
    TVView::FitCameraToItem(*view, scene, false, 0, 0.0f, 0.6f);
    return true;
}

bool Widget_SceneNotVisible::OnHover(bool)
{
    // The text comes from the last Register, so a hover shows the hint of the state then found.
    if (hint.empty()) return false;
    if (TVView* view = ViewOf(*this)) view->WidgetSet().toolTip.Show(hint);
    return true;
}

// The object name line -----------------------------------------------------------------

Widget_LibName::Widget_LibName()
{
    nameEdit.font = 0;
    orientButton.owner = this;
}

tvect::V4<float> Widget_LibName::ContrastColour(const float background[3])
{
    tvect::V4<float> out{0, 0, 0, 1.0f};
    float* channel[3] = {&out.x, &out.y, &out.z};
    // Moving by about half the range keeps a distance even for middle greys, where plain inversion
    // would give nearly the same colour: 0.2 becomes 0.699, 0.8 becomes 0.301 and 0.5 becomes
    // 0.001.
    for (int i = 0; i < 3; ++i) *channel[i] = background[i] < 0.4989f ? background[i] + 0.499f : background[i] - 0.499f;
    return out;
}

void Widget_LibName::Register()
{
    TVView* view = ViewOf(*this);
    if (!view || !ShowsOverlays(*view)) return;
    auto* scene = static_cast<te3d::Scene*>(view->Device().activeScene.activeScene);
    if (!scene || !PageOf(*view).showModelInfo || !scene->IsSelected()) return;
    // A source scene puts the line in update mode, which locks the name: the edit box is disabled
    // and its help text tells why.
    const bool update = scene->sourceScene != nullptr;
    modeLine = update ? "[Update Mode]" : "[Import Mode]";
    nameEdit.disabled = update;
    nameEdit.helpText =
        update ? "Object Name\n(It is not allowed to change the object name in Update Mode)" : "Set Object Name";
    TVulkan& painter = view->Device();
    const float g = view->overlayMargin;
    // The y is a baseline, so the face size is added to the margin to bring the text's body below
    // it.
    textPos = {g, g + painter.FaceSize(0)};
    const float modeWidth = painter.currentAtlas ? GlyphRunWidth(*painter.currentAtlas, modeLine, 0) : 0.0f;
    nameEdit.text = scene->GetName();
    // The name follows the mode text on the same baseline. With margin 8 and a mode text 90 wide
    // it starts at 8 + 90 + 10 = 108; the measurement uses face 0, as Draw does.
    nameEdit.anchor = {textPos.x + modeWidth + 10.0f, textPos.y};
    registry->Add(nameEdit);
    if (EditorViewSettings().debugLevel != 0) {
        orientButton.MoveTo(45.0f, 300.0f);
        registry->Add(orientButton);
        orientButton.SetIcons("orient.svg", "orient.svg");
        toGroundButton.SetIcons("toGround.svg", "toGround.svg");
        toGroundButton.MoveTo(53.0f, 390.0f);
        registry->Add(toGroundButton);
    }
    passFlags |= PassFlag(kPassOverlay);
}

void Widget_LibName::Draw()
{
    TVView* view = ViewOf(*this);
    if (!view || registry->mode != kPassOverlay || registry->pickingPass) return;
    TVulkan& painter = view->Device();
    const auto* scene = static_cast<te3d::Scene*>(painter.activeScene.activeScene);
    const StateGuardOf<16> text(painter.textColor);
    const SettingGuard<4> face(painter.textFace, 0);
    painter.textColor = ContrastColour(view->background);
    painter.DrawGlyphRun(modeLine, textPos, 0);
    // The loader line needs a recorded loader, an installed lookup and a name from it; if one is
    // missing, only the mode line is drawn.
    if (!scene || scene->loaderGuid.IsNull()) return;
    const auto& loaderName = InstalledSceneCommands().loaderName;
    const std::string name = loaderName ? loaderName(scene->loaderGuid) : std::string();
    if (!name.empty()) painter.DrawGlyphRun("Loader: " + name, {textPos.x, textPos.y + 20.0f}, 0);
}

bool Widget_LibName::OnChildAction(tgl::Widget* sender, int32_t, uint64_t)
{
    return sender && PostSelfEventAbout(*sender);
}

void Widget_LibName::OnSelfEvent(uint64_t value)
{
    auto* sender = reinterpret_cast<tgl::Widget*>(static_cast<uintptr_t>(value));
    if (sender == &nameEdit) Rename();
    if (sender == &orientButton) Orient();
}

void Widget_LibName::Rename()
{
    TVView* view = ViewOf(*this);
    const SceneCommands& commands = InstalledSceneCommands();
    if (!view || !commands.askText) return;
    t3d::Scene* scene = view->Device().activeScene.activeScene;
    if (!scene) return;
    // askText receives the present name and changes this copy in place, so a cancelled dialog
    // leaves the scene untouched.
    std::string name = scene->GetName();
    if (!commands.askText("Set Object Name", "", "Object Name", name)) return;
    {
        // The view threads read the name while they draw; the dialog is not held under it.
        tutil::ScopedLock lock(tgl::DeviceLock());
        // Only the addresses are compared, so a scene that is gone is not touched. The check and
        // the renaming share one lock; splitting them would let the active scene change in
        // between.
        if (view->Device().activeScene.activeScene != scene) return;  // the scene went while the box was open
        scene->SetName(name);
    }
    // Outside the lock: the check may tell the user in an alert why it changed the name.
    if (commands.checkObjectName) commands.checkObjectName();
    // Posted after the name check, so the change is announced once the name has had its possible
    // correction.
    tutil::PostEvent("itemValueBasicChanged", nullptr, nullptr, false, 0);
}

Widget_LibName::OrientCycle& Widget_LibName::Cycle()
{
    // The object is created at the first call and never destroyed, so the reference stays valid
    // even while other statics are torn down at exit.
    static OrientCycle* cycle = new OrientCycle;  // shared by all views to the end of the process
    return *cycle;
}

bool Widget_LibName::CycleOrient(t3d::Scene& scene)
{
    t3d::CoordConversion* conversion = nullptr;
    // The loop condition stops at the first coordinate conversion, so later ones are left as they
    // are.
    for (size_t i = 0; i < scene.ComponentCount() && !conversion; ++i)
        if (t3d::Item::IsKind(t3d::CoordConversion::StaticClassInfo(), scene.Component(i)))
            conversion = static_cast<t3d::CoordConversion*>(scene.Component(i));
    if (!conversion) return false;
    OrientCycle& cycle = Cycle();
    const int16_t current = conversion->orient;
    // The order is built once per scene and then kept, so repeated clicks walk on through it.
    // Rebuilding at each click would put the current value last every time and swing between the
    // lowest two.
    if (cycle.scene != scene.GetGuid() || cycle.order.empty()) {
        cycle.scene = scene.GetGuid();
        cycle.order.clear();
        for (uint8_t o = 0; o < 6; ++o)
            if (o != current) cycle.order.push_back(o);
        // The starting value goes last, so the sixth click brings it back: from 2 the order is 0,
        // 1, 3, 4, 5, 2.
        cycle.order.push_back(static_cast<uint8_t>(current));
    }
    const uint8_t next = cycle.order.front();
    // The value just used moves to the back, which makes the order endless without a stored
    // position: 0, 1, 3, 4, 5, 2 becomes 1, 3, 4, 5, 2, 0.
    std::rotate(cycle.order.begin(), cycle.order.begin() + 1, cycle.order.end());
    conversion->orient = next;
    return true;
}

void Widget_LibName::Orient()
{
    TVView* view = ViewOf(*this);
    if (!view) return;
    {
        // The lock covers finding the scene and changing its conversion, and ends before the
        // events are posted. The return inside the block posts nothing, so an unchanged scene
        // causes no refit.
        tutil::ScopedLock lock(tgl::DeviceLock());
        t3d::Scene* scene = view->Device().activeScene.activeScene;
        // A scene without a coordinate conversion has no orientation to turn.
        if (!scene || !CycleOrient(*scene)) return;
    }
    tutil::PostEvent("camera_fitToAll", nullptr, nullptr, false, 0);
    tutil::PostEvent("itemValueBasicChanged", nullptr, nullptr, false, 0);
}

}  // namespace tegl
