// The scene dimensions widget's registration and drawing: the three lines with their
// labels, the test sliders and face buttons, and the face chosen under the pointer.
#include "view/SceneDimensionsWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/AxisRotation.h"
#include "foundation/BoxFaces.h"
#include "foundation/TaperedBand.h"
#include "platform/dg/DGUnits.h"
#include "t3d/Scene.h"
#include "view/DiagnosticWidgets.h"
#include "view/OverlayDrawing.h"
#include "view/OverlayWidgetView.h"
#include "view/PickingColour.h"
#include "view/UIControl.h"
#include "view/ViewPage.h"
#include "view/WidgetLabel.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Shows the size of the active scene's box as three labelled lines from its minimum corner, with
// test modes that add sliders, arrow buttons or a chosen face. Register comes first in a frame: it
// stores the corner and the line ends, registers the child widgets and, in two modes, has
// ChooseFace pick the faces that the drawing methods then use. Lines, labels and sliders share one
// order, height, y, x, and the picking ids follow it. Distances are compared in overlay units, so
// the pointer's pixels are divided by uiScale first.
constexpr float kUprightFrom = -1.5707963f;  // -90 degrees
constexpr float kUprightTo = 1.9198622f;     // 110 degrees
constexpr float kLabelOpacity = 0.8f;
constexpr float kFadeLength = 20.0f;
constexpr float kArrowNear = 108.0f, kArrowFar = 152.0f;
constexpr float kSnapDistance = 100.0f;
constexpr int32_t kFanFromTip = 3;
constexpr tvect::V4<float> kDotFill{0.2f, 0.6f, 0.9f, 1.0f};
constexpr tvect::V4<float> kDotRim{0.1f, 0.1f, 0.1f, 1.0f};

// The corners mean something only while valid is true; callers test it, or run after Register has
// done so.
struct SceneBox {
    bool valid = false;
    tvect::V3f min, max;
};

// The active scene's box, when the scene is selected and shows anything.
SceneBox BoxOf(t3d::Scene* scene)
{
    SceneBox box;
    if (!scene || !scene->ComputeBoundingBox(false, 0, 0) || scene->bounds.IsEmpty()) return box;
    const t3d::Box& b = scene->bounds;
    box.min = {float(b.min.x), float(b.min.y), float(b.min.z)};
    box.max = {float(b.max.x), float(b.max.y), float(b.max.z)};
    box.valid = std::isfinite(box.min.x) && std::isfinite(box.max.x);
    return box;
}

tvect::V2f Flat(const tvect::V3f& p) { return {p.x, p.y}; }

// A vector of no length comes back unchanged, which keeps a division by zero out of the positions
// built from it.
tvect::V2f Normalised(tvect::V2f v)
{
    const float l = v.Length();
    return l > 0.0f ? v / l : v;
}

// The screen direction of a scene direction taken as a point, from the origin.
tvect::V2f ScreenDirection(const TVView& view, const tvect::V3f& direction)
{
    // When both points project to the same place the result is zero, and an arrow laid along it
    // shrinks onto the face's centre.
    return Normalised(Flat(view.ProjectToScreen(direction)) - Flat(view.ProjectToScreen({0, 0, 0})));
}

tvect::V4<float> Picking(uint32_t id)
{
    const std::array<float, 4> c = PickingColour(id);
    return {c[0], c[1], c[2], c[3]};
}

// Without a page the test modes count as disabled, leaving only the lines and labels.
int16_t TestModeOf(const TVView& view) { return view.page ? view.page->test_upVectorMode : int16_t{kUpVectorDisabled}; }

}  // namespace

// Centres a label on the line from p0 to p1 and chooses its angle so that it does not read upside
// down. With p0 = (0, 0), p1 = (100, 0), width 40 and height 12, the anchor is (30, 0), the angle
// 0 and the offset (0, -4). With the ends swapped, the anchor is (70, 0), the label is turned over
// and the offset is (-40, 8).
DimensionLabelPlacement PlaceDimensionLabel(tvect::V2f p0, tvect::V2f p1, float width, float height)
{
    DimensionLabelPlacement out;
    const tvect::V2f d = p1 - p0;
    const float dist = d.Length();
    const tvect::V2f u = dist > 0.0f ? d / dist : d;
    // The normal off the line; a line of no length has none.
    const tvect::V2f n = dist > 0.0f ? tvect::V2f{d.y, -d.x} / dist : tvect::V2f{0.0f, 0.0f};
    // A label wider than its line gets a negative distance here and so sticks out equally at both
    // ends: width 40 on a line of 20 starts 10 before p0.
    out.anchor = p0 + u * ((dist - width) / 2.0f);
    // Screen y grows downwards, so the angle is measured with -d.y.
    float a = std::fabs(std::atan2(-d.y, d.x));
    // The absolute value dropped the sign; the anchor's side restores it. A line from (0, 0) to
    // (60, 60) with a short label gives 45 degrees, then -45, since the anchor lies lower on the
    // screen than p0.
    if (out.anchor.y > p0.y) a = -a;
    // The range reaches 20 degrees past the vertical, so a height line leaning to 100 degrees
    // keeps its reading direction instead of flipping at 90.
    if (a >= kUprightFrom && a <= kUprightTo) {
        out.offset = n * 4.0f;
    } else {
        a += std::numbers::pi_v<float>;
        // After the half turn the text runs back along the line, so it has to start one label
        // width further on to cover the same stretch.
        out.offset = u * width + n * (height - 4.0f);
        out.turnedOver = true;
    }
    out.angle = a;
    return out;
}

tvect::Transformf DimensionLabelTransform(const DimensionLabelPlacement& placement)
{
    tvect::Transformf out;
    out.m = tvect::AxisRotation<float>(2, -placement.angle);
    const tvect::V3f anchor{placement.anchor.x, placement.anchor.y, 0.0f};
    // Rotates about the anchor instead of the origin, then shifts: the anchor itself ends up at
    // anchor plus offset. The angle is negated above because it was measured with y upwards.
    out.t = tvect::M33f::Apply(-anchor, out.m) + anchor + tvect::V3f{placement.offset.x, placement.offset.y, 0.0f};
    return out;
}

Widget_SceneDimensions::Widget_SceneDimensions()
{
    heightLabel.helpText = "Set Scene Height";
    // Each tool tip names the side its number box asks for.
    xLabel.helpText = "Set Scene Dimension 1";
    yLabel.helpText = "Set Scene Dimension 2";
    for (Widget_UILineSlider* slider : Sliders()) slider->helpText = "Drag to Scale";
    // Indexed by box face, in the same order as faceButtons and the face directions; a text moved
    // here would describe another face's turn.
    static constexpr const char* kFaceHelp[6] = {"Set Bottom to UP (turn it upside-down)",
                                                 "Set Front to UP",
                                                 "Set Right to UP",
                                                 "Set Top to UP",
                                                 "Set Back to UP",
                                                 "Set Left to UP"};
    for (size_t i = 0; i < faceButtons.size(); ++i) {
        faceButtons[i].owner = this;
        faceButtons[i].helpText = kFaceHelp[i];
    }
    // The candidate arrows' opacity: nothing for the first half second, full at 3 seconds.
    arrowFade.keys = {{0.0f, 0.0f}, {0.5f, 0.0f}, {3.0f, 1.0f}};
    arrowFade.playMode = kPlayHold;
}

void Widget_SceneDimensions::Register()
{
    TVView* view = OverlayViewOf(*this);
    if (!view || !OverlaysShown(*view) || ViewActivity(*view) != 1) return;
    t3d::Scene* scene = view->Device().activeScene.activeScene;
    if (!scene || !scene->IsSelected()) return;
    // A scene that shows nothing has no box to measure.
    const SceneBox box = BoxOf(scene);
    if (!box.valid) return;
    // Each line end differs from the minimum corner in one coordinate only, so a line's length is
    // the box's side along that axis.
    minCorner = box.min;
    heightEnd = {box.min.x, box.min.y, box.max.z};
    yEnd = {box.min.x, box.max.y, box.min.z};
    xEnd = {box.max.x, box.min.y, box.min.z};

    RegisterLabels(*view);
    const int16_t testMode = TestModeOf(*view);
    if (testMode == kUpVectorAxisEnds) RegisterSliders(*view);
    passFlags |= PassFlag(kPassOverlay);
    // One id for each line, claimed only in the test modes. The picking branch of Draw checks for
    // these three before it paints firstId + line.
    if (testMode != kUpVectorDisabled) idCount = 3;
    if (testMode == kUpVectorTimeDependent) RegisterFaceButtons(*view);
    if (testMode == kUpVectorNearestFace || testMode == kUpVectorFrontBack) ChooseFace(*view, testMode);
}

void Widget_SceneDimensions::RegisterLabels(TVView& view)
{
    TVulkan& painter = view.Device();
    DGUnitData unit{};
    DGGetUnit(&unit);
    const tvect::V2f p0 = Flat(view.ProjectToScreen(minCorner));
    const tvect::V3f ends[3] = {heightEnd, yEnd, xEnd};
    const std::array<Widget_UIEditBox*, 3> labels = Labels();
    for (size_t line = 0; line < 3; ++line) {
        Widget_UIEditBox& label = *labels[line];
        // The label's own font must be set while its text is measured, as placement and fading
        // rest on that width. The guard puts the painter's font back after each label.
        const SettingGuard<4> face(painter.textFace, label.font);
        // Measured in the scene, not on the screen, so the figure stays the same when the camera
        // moves.
        const float length = (ends[line] - minCorner).Length();
        const std::string text = DGDoubleToStringUnit(&unit, length, DG_ET_LENGTH).ToUtf8();
        label.text = line == 0 ? "Height = " + text : text;
        tvect::V2f size = WidgetLabel{label.text, {0.0f, 0.0f}, label.margin}.Measure(painter);
        const tvect::V2f p1 = Flat(view.ProjectToScreen(ends[line]));
        const float dist = (p1 - p0).Length();
        bool shortened = false;
        // Only the height carries a word before its number. When the line cannot hold the whole
        // text plus 4 units, the word is dropped and the size measured again, since the placement
        // needs the new width.
        if (line == 0 && dist < size.x + 4.0f) {
            label.text = text;
            size = WidgetLabel{label.text, {0.0f, 0.0f}, label.margin}.Measure(painter);
            shortened = true;
        }
        const DimensionLabelPlacement placement = PlaceDimensionLabel(p0, p1, size.x, size.y);
        label.anchor = placement.anchor;
        label.opacity = kLabelOpacity;
        // These labels fade as their line gets too short for them: a line of 30 with a text of 20
        // gives 0.8 * 0.5 = 0.4, and no spare length gives 0. A height label with its word is
        // already known to fit and keeps full opacity.
        if (line != 0 || shortened)
            label.opacity = kLabelOpacity * std::clamp((dist - size.x) / kFadeLength, 0.0f, 1.0f);
        label.hasTransform = true;
        label.transform = DimensionLabelTransform(placement);
        registry->Add(label);
    }
}

void Widget_SceneDimensions::RegisterSliders(TVView& view)
{
    const tvect::V2f p0 = Flat(view.ProjectToScreen(minCorner));
    const tvect::V3f ends[3] = {heightEnd, yEnd, xEnd};
    const std::array<Widget_UILineSlider*, 3> sliders = Sliders();
    const bool accepts = interactive || registry->hitExact;
    for (uint32_t line = 0; line < 3; ++line) {
        Widget_UILineSlider& slider = *sliders[line];
        slider.start = p0;
        slider.end = Flat(view.ProjectToScreen(ends[line]));
        // Shown while its line or the slider itself (by its ids of the last frame) is hovered.
        const bool lineHovered = accepts && registry->hoverId == firstId + line;
        // The slider has ids other than its line's, so without the second test it would vanish
        // once the pointer moved from the line onto it. Hidden sliders are registered as well.
        slider.hidden = !(lineHovered || slider.IsHovered());
        registry->Add(slider);
    }
}

void Widget_SceneDimensions::RegisterFaceButtons(TVView& view)
{
    // One target for all the buttons: each head swings from its face's direction to where up is on
    // the screen, showing the turn that a click makes.
    const tvect::V2f up = ScreenDirection(view, {0.0f, 0.0f, 1.0f});
    // Used without a test because Register has already returned for a scene without a valid box.
    const SceneBox box = BoxOf(view.Device().activeScene.activeScene);
    const std::array<tvect::V3f, tgeom::kBoxFaceCount> centres = tgeom::BoxFaceCentres(box.min, box.max);
    for (uint32_t face = 0; face < tgeom::kBoxFaceCount; ++face) {
        // Turning the top up changes nothing: it has no button.
        if (face == tgeom::kFaceTop) continue;
        Widget_UIButtonArrow_Rotating& button = faceButtons[face];
        const tvect::V2f c = Flat(view.ProjectToScreen(centres[face]));
        const tvect::V2f dir = ScreenDirection(view, tgeom::BoxFaceDirection(face));
        button.arrowStart = c + dir * kArrowNear;
        button.arrowEnd = c + dir * kArrowFar;
        button.targetDirection = up;
        registry->Add(button);
    }
}

void Widget_SceneDimensions::ChooseFace(TVView& view, int16_t testMode)
{
    // The last choice outlives the frame it was made in, so it is cleared before the faces are
    // tried again.
    candidateFaces.clear();
    chosenFace = -1;
    float best = 1000000.0f;
    const SceneBox box = BoxOf(view.Device().activeScene.activeScene);
    const tvect::V3<double> lo{box.min.x, box.min.y, box.min.z}, hi{box.max.x, box.max.y, box.max.z};
    const std::array<tvect::V3<double>, 8> corners = tgeom::BoxCorners(lo, hi);
    const std::array<tvect::V3f, tgeom::kBoxFaceCount> centres = tgeom::BoxFaceCentres(box.min, box.max);
    // The snap test takes the pointer in pixels, while the distances to the projected centres need
    // it in overlay units.
    const float cursorPixels[2] = {view.mouse.currentPosition[0], view.mouse.currentPosition[1]};
    const tvect::V2f cursor{cursorPixels[0] / view.uiScale, cursorPixels[1] / view.uiScale};
    const bool widgetHovered = registry->GetHoveredWidget() != nullptr;
    for (uint32_t face = 0; face < tgeom::kBoxFaceCount; ++face) {
        const std::array<uint32_t, 4>& k = tgeom::BoxFaceCorners()[face];
        // The face is split along its diagonal into corners 0, 1, 2 and 0, 2, 3; a hit in either
        // triangle counts as a hit on the face.
        const tvect::V3<double> first[3] = {corners[k[0]], corners[k[1]], corners[k[2]]};
        const tvect::V3<double> second[3] = {corners[k[0]], corners[k[2]], corners[k[3]]};
        tvect::V3<double> hit;
        if (!view.SnapToTriangle(cursorPixels, first, hit, nullptr) &&
            !view.SnapToTriangle(cursorPixels, second, hit, nullptr))
            continue;
        const tvect::V3f c = view.ProjectToScreen(centres[face]);
        const tvect::V3f tip = view.ProjectToScreen(centres[face] + tgeom::BoxFaceDirection(face));
        // A face counts as back facing when a step along its direction does not reduce the view z.
        // One seen exactly edge-on therefore counts as back facing.
        const bool backFacing = tip.z - c.z >= 0.0f;
        const float dist = (Flat(c) - cursor).Length();
        if (testMode == kUpVectorNearestFace) {
            if (dist < best) {
                chosenFace = static_cast<int32_t>(face);
                chosenFaceBackFacing = backFacing;
                // Every face that beats the best distance so far is kept, not just the winner.
                // Faces hit at 80, 50 and 60 in turn leave the first two as candidates and the
                // second as chosen.
                candidateFaces.push_back(face);
                best = dist;
            }
        } else if (!widgetHovered && !backFacing) {
            // With no widget hovered, a front face under the pointer is taken without comparing
            // distances. With one hovered, the nearest back face is taken instead.
            chosenFace = static_cast<int32_t>(face);
            chosenFaceBackFacing = false;
        } else if (widgetHovered && backFacing && dist < best) {
            chosenFace = static_cast<int32_t>(face);
            chosenFaceBackFacing = true;
            best = dist;
        }
    }
    if (chosenFace < 0) return;
    // Added after the loop because the choice can still change within it; this mode has exactly
    // one candidate.
    if (testMode == kUpVectorFrontBack) candidateFaces.push_back(static_cast<uint32_t>(chosenFace));
    // Reached only with a face chosen, so the guides pass is not asked for when there is nothing
    // to fill.
    passFlags |= PassFlag(kPassGuides3D);
}

void Widget_SceneDimensions::Draw()
{
    TVView* view = OverlayViewOf(*this);
    if (!view) return;
    TVulkan& painter = view->Device();
    const StateGuardOf<48> colours(painter.fillColor, painter.strokeColor, painter.textColor);
    const StateGuardOf<4> width(painter.lineWidth);
    const StateGuardOf<1> antialias(painter.antialias);
    // The picking pass is ruled out first, so that the half-transparent face is not painted among
    // the ids, where a colour stands for a widget.
    if (!registry->pickingPass && registry->mode == kPassGuides3D) {
        DrawChosenFace(*view);
        return;
    }
    const tvect::V2f p0 = Flat(view->ProjectToScreen(minCorner));
    const tvect::V2f ends[3] = {Flat(view->ProjectToScreen(heightEnd)), Flat(view->ProjectToScreen(yEnd)),
                                Flat(view->ProjectToScreen(xEnd))};
    if (registry->pickingPass) {
        // Without ids of its own the lines cannot be picked: the ids after the widget's
        // first are its labels'.
        if (idCount < 3) return;
        // Much wider than the 1.25 units drawn, so that a thin line can be hit without exact aim.
        painter.lineWidth = 20.0f;
        for (uint32_t line = 0; line < 3; ++line) {
            // RegisterSliders compares the hovered id with these same numbers, so the order of the
            // ends here must match the order there.
            painter.strokeColor = Picking(firstId + line);
            painter.DrawLine2D(p0, ends[line]);
        }
        return;
    }
    if (registry->mode != kPassOverlay) return;
    painter.lineWidth = 1.25f;
    painter.antialias = true;
    const bool labelHovered = tutil::IsIndexInRange(*this, heightLabel, xLabel);
    painter.strokeColor = {0.16f, 0.5f, 1.0f, labelHovered ? 0.8f : 0.3f};
    for (const tvect::V2f& end : ends) painter.DrawLine2D(p0, end);
    const int16_t testMode = TestModeOf(*view);
    if (testMode != kUpVectorDisabled) DrawCandidates(*view, testMode);
    if (testMode == kUpVectorTimeDependent) DrawSnapCircles(*view);
}

void Widget_SceneDimensions::DrawChosenFace(TVView& view)
{
    // chosenFace is -1 when no face was found, and it indexes the corner table below.
    if (chosenFace < 0 || chosenFace >= static_cast<int32_t>(tgeom::kBoxFaceCount)) return;
    TVulkan& painter = view.Device();
    const SceneBox box = BoxOf(painter.activeScene.activeScene);
    if (!box.valid) return;
    const std::array<tvect::V3f, 8> corners = tgeom::BoxCorners(box.min, box.max);
    std::vector<tvect::V3f> face;
    tvect::V3f average{0.0f, 0.0f, 0.0f};
    for (const uint32_t k : tgeom::BoxFaceCorners()[static_cast<size_t>(chosenFace)]) {
        face.push_back(corners[k]);
        average = average + corners[k] * 0.25f;
    }
    // A back face is drawn at a fifth of its size about its centre, which tells it from a front
    // face: a corner 10 units from the centre moves to 2.
    if (chosenFaceBackFacing)
        for (tvect::V3f& p : face) p = average + (p - average) * 0.2f;
    painter.fillColor = {1.0f, 1.0f, 1.0f, 0.5f};
    painter.FillPolygonProjected(face, 0);
}

void Widget_SceneDimensions::DrawCandidates(TVView& view, int16_t testMode)
{
    TVulkan& painter = view.Device();
    const SceneBox box = BoxOf(painter.activeScene.activeScene);
    if (!box.valid) return;
    const std::array<tvect::V3f, tgeom::kBoxFaceCount> centres = tgeom::BoxFaceCentres(box.min, box.max);
    const std::array<tvect::V3f, 8> corners = tgeom::BoxCorners(box.min, box.max);
    // Fades the arrows only; the dots keep their full opacity from the first frame.
    const float f = arrowFade.Value();
    auto dot = [&](tvect::V2f at) {
        painter.fillColor = kDotFill;
        painter.strokeColor = kDotRim;
        painter.DrawCircle(true, true, at, 3.0f);
    };
    for (const uint32_t face : candidateFaces) {
        if (face >= tgeom::kBoxFaceCount) continue;
        const tvect::V2f c = Flat(view.ProjectToScreen(centres[face]));
        if (testMode != kUpVectorTimeDependent) dot(c);
        const tvect::V2f dir = ScreenDirection(view, tgeom::BoxFaceDirection(face));
        painter.fillColor = {0.65f, 0.9f, 1.0f, f};
        // The chosen face's arrow differs from the other candidates' in its outline colour alone.
        painter.strokeColor = static_cast<int32_t>(face) == chosenFace ? tvect::V4<float>{1.0f, 0.6f, 0.9f, f}
                                                                       : tvect::V4<float>{0.2f, 0.6f, 0.9f, f};
        painter.DrawPolyline(
            tgeom::BuildTaperedBand(c + dir * kArrowNear, c + dir * kArrowFar, 16.0f, 16.0f, 30.0f, 1.0f, 1.0f), true,
            true, true, kFanFromTip);
        if (testMode == kUpVectorTimeDependent) continue;
        // Corners are drawn face by face, so one shared by two candidates is drawn twice in the
        // same place.
        for (const uint32_t k : tgeom::BoxFaceCorners()[face]) dot(Flat(view.ProjectToScreen(corners[k])));
    }
}

void Widget_SceneDimensions::DrawSnapCircles(TVView& view)
{
    TVulkan& painter = view.Device();
    const SceneBox box = BoxOf(painter.activeScene.activeScene);
    if (!box.valid) return;
    std::vector<tvect::V3f> points;
    for (const tvect::V3f& corner : tgeom::BoxCorners(box.min, box.max)) points.push_back(corner);
    // The box's centre joins its eight corners as a ninth point.
    points.push_back((box.min + box.max) * 0.5f);
    const tvect::V2f cursor{view.mouse.currentPosition[0] / view.uiScale, view.mouse.currentPosition[1] / view.uiScale};
    painter.antialias = true;
    painter.lineWidth = 1.25f;
    for (const tvect::V3f& point : points) {
        const tvect::V2f at = Flat(view.ProjectToScreen(point));
        const float dist = (at - cursor).Length();
        // Written as a negation so that a NaN distance, from a point that does not project, is
        // skipped too and gives no NaN opacity.
        if (!(dist < kSnapDistance)) continue;
        // Falls from 0.8 at the pointer to 0 at 100 units. The exponent below 1 makes it drop
        // faster near the pointer: at 50 units it is about 0.32, where a straight line would give
        // 0.4.
        const float alpha = (1.0f - std::pow(dist / kSnapDistance, 0.75f)) * 0.8f;
        painter.fillColor = {1.0f, 1.0f, 1.0f, alpha};
        painter.strokeColor = {0.0f, 0.0f, 0.0f, alpha};
        painter.DrawCircle(true, true, at, 4.0f);
    }
}

}  // namespace tegl
