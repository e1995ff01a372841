// What the scene dimensions widget changes, on the UI thread: the rescale asked for by a
// label, and the up axis turned by a face button or a slider. The scene is changed under
// the device lock, which the view threads draw under; the number box is open outside it.
#include <cmath>

#include "foundation/BoxFaces.h"
#include "foundation/Mutex.h"
#include "foundation/UserInterface.h"
#include "import/SceneOperations.h"
#include "t3d/CoordConversion.h"
#include "t3d/Scene.h"
#include "view/OverlayWidgetView.h"
#include "view/SceneCommands.h"
#include "view/SceneDimensionsWidget.h"
#include "vulkan/MainDevice.h"
#include "vulkan/Window.h"
#include "vulkan/scene/DeviceLock.h"

namespace tegl {

namespace {

constexpr int32_t kActionDrag = 2;
constexpr int32_t kPhaseDragStarts = 0;
constexpr float kAxisThreshold = 0.9f;
constexpr const char* kRescaleTitle = "Re-Scale Object";

void Repaint(TVView& view)
{
    if (view.window) view.window->Redraw(0);
}

}  // namespace

int16_t UpAxisAfterTurn(const t3d::CoordConversion& conversion, const tvect::V3f& direction)
{
    // Back through the rotation alone: with the scale in it a rescaled scene would give a
    // shortened direction that points along no axis within the threshold.
    const tvect::M33<double> back = conversion.GetRotation().Inverse();
    const tvect::V3<double> w = tvect::M33<double>::Apply({direction.x, direction.y, direction.z}, back);
    if (w.x > kAxisThreshold) return 2;
    if (w.x < -kAxisThreshold) return 5;
    if (w.y > kAxisThreshold) return 1;
    if (w.y < -kAxisThreshold) return 4;
    if (w.z > kAxisThreshold) return 0;
    if (w.z < -kAxisThreshold) return 3;
    return conversion.orient;
}

int16_t ReversedUpAxis(int16_t orient) { return static_cast<int16_t>(orient < 3 ? orient + 3 : orient - 3); }

RescaleResult RescaleConversion(t3d::CoordConversion& conversion, double current, double typed)
{
    if (!(current > 0.0) || !std::isfinite(current)) return RescaleResult::kNoExtent;
    if (!(typed > 0.0) || !std::isfinite(typed)) return RescaleResult::kBadLength;
    const double scale = conversion.scale * typed / current;
    if (!(scale > 0.0) || !std::isfinite(scale)) return RescaleResult::kBadLength;
    conversion.scale = scale;
    return RescaleResult::kRescaled;
}

bool Widget_SceneDimensions::OnChildAction(tgl::Widget* sender, int32_t, uint64_t)
{
    if (!sender) return true;
    const bool slider = sender == &heightSlider || sender == &ySlider || sender == &xSlider;
    if (slider) {
        // A slider reports its click and every step of its drag: one drag turns the axis once.
        const TVView* view = OverlayViewOf(*this);
        if (view && view->mouse.action == kActionDrag && view->mouse.phase != kPhaseDragStarts) return true;
    }
    PostSelfEventAbout(*sender);
    return true;
}

void Widget_SceneDimensions::OnSelfEvent(uint64_t value)
{
    const auto* sender = reinterpret_cast<const tgl::Widget*>(static_cast<uintptr_t>(value));
    for (const Widget_UIEditBox* label : Labels())
        if (sender == label) return Rescale(*label);
    TurnUp(*sender);
}

void Widget_SceneDimensions::Rescale(const Widget_UIEditBox& label)
{
    TVView* view = OverlayViewOf(*this);
    const SceneCommands& commands = InstalledSceneCommands();
    if (!view || !commands.askNumber) return;
    t3d::Scene* scene = nullptr;
    double current = 0.0;
    {
        tutil::ScopedLock lock(tgl::DeviceLock());
        scene = view->Device().activeScene.activeScene;
        // Without a conversion the scene has no scale to change.
        if (!scene || !FindCoordConversion(*scene) || !scene->ComputeBoundingBox(false, 0, 0)) return;
        const t3d::Box& box = scene->bounds;
        current = &label == &heightLabel ? box.max.z - box.min.z
                  : &label == &xLabel    ? box.max.x - box.min.x
                                         : box.max.y - box.min.y;
    }
    const char* prompt = &label == &heightLabel ? "Set Height"
                         : &label == &xLabel    ? "Set Dimension 1"
                                                : "Set Dimension 2";
    if (!(current > 0.0) || !std::isfinite(current)) {
        tutil::ShowAlert(tutil::AlertKind::warning, kRescaleTitle, "The scene has no extent along this side.",
                         "A flat side cannot be rescaled to a length; choose another dimension.", "OK");
        return;
    }
    double typed = current;
    if (!commands.askNumber(kRescaleTitle, "", prompt, typed)) return;
    RescaleResult result = RescaleResult::kRescaled;
    {
        tutil::ScopedLock lock(tgl::DeviceLock());
        // The scene may have gone while the box was open.
        if (view->Device().activeScene.activeScene != scene) return;
        t3d::CoordConversion* conversion = FindCoordConversion(*scene);
        if (!conversion) return;
        result = RescaleConversion(*conversion, current, typed);
    }
    if (result != RescaleResult::kRescaled) {
        tutil::ShowAlert(tutil::AlertKind::warning, kRescaleTitle, "The length must be a number greater than 0.",
                         "The scene keeps its size.", "OK");
        return;
    }
    tutil::PostEvent("itemValueBasicChanged", nullptr, nullptr, false, 0);
}

void Widget_SceneDimensions::TurnUp(const tgl::Widget& sender)
{
    TVView* view = OverlayViewOf(*this);
    if (!view) return;
    bool fit = false;
    {
        tutil::ScopedLock lock(tgl::DeviceLock());
        t3d::Scene* scene = view->Device().activeScene.activeScene;
        t3d::CoordConversion* conversion = scene ? FindCoordConversion(*scene) : nullptr;
        if (!conversion) return;
        if (&sender == &heightSlider) {
            conversion->orient = ReversedUpAxis(conversion->orient);
        } else if (&sender == &ySlider || &sender == &xSlider) {
            const tvect::V3f direction = &sender == &ySlider ? tvect::V3f{0, 1, 0} : tvect::V3f{1, 0, 0};
            conversion->orient = UpAxisAfterTurn(*conversion, direction);
        } else {
            bool found = false;
            for (uint32_t face = 0; face < faceButtons.size() && !found; ++face) {
                if (&sender != &faceButtons[face]) continue;
                conversion->orient = UpAxisAfterTurn(*conversion, tgeom::BoxFaceDirection(face));
                found = fit = true;
            }
            if (!found) return;
        }
    }
    Repaint(*view);
    if (fit) tutil::PostEvent("camera_fitToAll", nullptr, nullptr, false, 0);
}

}  // namespace tegl
