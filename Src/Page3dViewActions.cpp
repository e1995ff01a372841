// The strip below the 3D view: the options pop-up, the fits, the camera and display-mode
// pop-ups, the debug switches and the capture menu; and the camera the view looks through.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/controls/UIOpenGL.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "Src/Page3dViewCameras.h"
#include "Src/Page3dViewOptions.h"
#include "foundation/DeveloperSwitches.h"
#include "libpart/te3d/Scene.h"
#include "view/Snapshot.h"
#include "view/ViewWindow.h"
#include "vulkan/scene/ActiveScene.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

constexpr float kFitMargin = 5.0f;
constexpr float kFitFlight = 0.6f;  // seconds
// Limits in seconds for the developer camera's flight; the shortest applies only when the field of
// view changes.
constexpr float kLongestCameraFlight = 0.9f;
constexpr float kShortestZoomFlight = 0.3f;
constexpr int32_t kPopUpFrameFlags = 32;

// A control without a descriptor gives -1, which equals none of the page's keys, so
// RunControlAction can still tell it by its idName.
int16_t ActionKey(const archiCad::ui::UIControl& control)
{
    const archiCad::ui::Binding binding = control.GetBinding();
    return binding.descriptor ? binding.descriptor->key : int16_t{-1};
}

// The work record of the developer camera flight turned toward the chosen orientation.
void OrientForFlight(tgl::ViewCamera& work, int16_t viewCam)
{
    switch (viewCam) {
    case tegl::kCameraTop:
    case tegl::kCameraFloor:
        // Turning by the inverse of the current orientation undoes it, which leaves the unrotated
        // view for both top and floor.
        TurnAroundTarget(work, work.transform.m.Inverse());
        work.mode = 0;
        break;
    case tegl::kCameraPerspective: MakePerspective(work); break;
    // Keeps the present orientation; only the projection changes, after the switch.
    case tegl::kCameraOrthographic: break;
    default: {
        // The preset is applied to a copy, from which only the orientation and the mode are taken;
        // the work record keeps its other values.
        tgl::ViewCamera turned = work;
        OrientAsPreset(turned, viewCam, 0.0f);
        // The preset's turns about the work record's own target.
        const tvect::M33<float> orientation = turned.transform.m;
        // The old orientation is undone first; otherwise the preset's turn would be added to it.
        TurnAroundTarget(work, work.transform.m.Inverse());
        TurnAroundTarget(work, orientation);
        work.mode = turned.mode;
        break;
    }
    }
    if (viewCam != tegl::kCameraPerspective) MakeOrthographic(work);
}

}  // namespace

tegl::Window* Page3dView::Window() const
{
    // The control's, not the record's pointer: the control destroys its window when its item goes.
    auto* host = dynamic_cast<archiCad::ui::UIOpenGL*>(const_cast<Page3dView*>(this)->FindControl("GView"));
    return host ? dynamic_cast<tegl::Window*>(host->window.get()) : nullptr;
}

// Null both when nothing is active and when the active scene is of another type.
te3d::Scene* Page3dView::ActiveScene() { return dynamic_cast<te3d::Scene*>(tegl::MainActiveScene().activeScene); }

void Page3dView::Redraw(bool now) const
{
    if (tegl::Window* window = Window()) window->Redraw(now ? 1 : 0);
}

// Does nothing without a window or a scene. A duration of 0 is the immediate fit that ApplyCamera
// uses; the strip's buttons pass kFitFlight.
void Page3dView::FitToScene(float duration, bool selectedOnly)
{
    tegl::Window* window = Window();
    te3d::Scene* scene = ActiveScene();
    if (!window || !scene) return;
    tegl::TVView::FitCameraToItem(window->view3D, scene, selectedOnly, plugin::Globals::Instance().selectionMode,
                                  kFitMargin, duration);
}

void Page3dView::ApplyCamera()
{
    if (tegl::Window* window = Window()) {
        // Developer mode keeps the user's own camera and does not fit it. In normal mode a viewCam
        // outside the presets leaves the window's camera as it was.
        if (GetDebugLevel() > 0) {
            window->view3D.SetCamera(&camera);
        } else if (variables.viewCam >= 0 && variables.viewCam < tegl::kCameraPresetCount) {
            window->view3D.SetCamera(&presets[variables.viewCam]);
            FitToScene(0.0f, false);
        }
    }
    UpdateDisplayModeEnabled();
    Redraw(false);
}

void Page3dView::UpdateDisplayModeEnabled()
{
    if (SetControlEnabled("displayOptions", variables.viewCam != tegl::kCameraFloor)) RedrawAll();
}

void Page3dView::BeginControlAction(archiCad::ui::UIControl&, int16_t, bool&)
{
    // Held beyond this call, until OnControlAction or EndControlAction releases it, so the
    // framework's write of the value in between is covered.
    actionLock_.emplace(tgl::DeviceLock());
}

// Resetting an empty optional does nothing, so this also suits the path where OnControlAction has
// already let go of the lock.
void Page3dView::EndControlAction(archiCad::ui::UIControl&, int16_t) { actionLock_.reset(); }

void Page3dView::OnControlAction(archiCad::ui::UIControl& control, int16_t, DGMessageData, bool&)
{
    actionLock_.reset();  // the value is written; what follows takes the lock where it needs it
    RunControlAction(control);
    RefreshBoundValues(true);
}

// Carries out the action of a control whose value is already written. Descriptor keys and idNames
// are both tested; a control that matches neither does nothing here, and its caller still
// refreshes the bound values.
void Page3dView::RunControlAction(archiCad::ui::UIControl& control)
{
    const int16_t key = ActionKey(control);
    if (key == kKeyOptions) {
        auto options = std::make_unique<Page3dViewOptions>("", "", *this);
        // Bound before the move, since options may be null by the time the size arguments are
        // evaluated. The page itself stays where it is, so the reference holds. Width is [2] - [0]
        // and height [3] - [1].
        const archiCad::ui::ControlRect& optionsSize = options->root.rectangle;
        archiCad::ui::UIDialog::OpenPopup(std::move(options), true, "", kPopUpFrameFlags, false,
                                          static_cast<int16_t>(optionsSize[2] - optionsSize[0]),
                                          static_cast<int16_t>(optionsSize[3] - optionsSize[1]), 0, 0, 0);
        return;
    }
    if (key == kKeyFitAll) return FitToScene(kFitFlight, false);
    if (key == kKeyFitSelected) return FitToScene(kFitFlight, true);
    if (control.idName == "debug_alwaysRedraw" || control.idName == "debug_3DMultiDraw") return Redraw(true);
    if (key == kKeyViewCam) {
        // Only developer mode flies to the new orientation; in normal mode ApplyCamera switches to
        // the preset and fits it at once.
        if (GetDebugLevel() > 0) StartDeveloperFlight();
        return ApplyCamera();
    }
    if (control.idName == "displayOptions") {
        if (tegl::Window* window = Window()) {
            tutil::ScopedLock lock(tgl::DeviceLock());
            window->view3D.displayMode = nullptr;  // picked again from displayOptions at the next frame
        }
        return Redraw(false);
    }
    if (key == kKeyThumbnail) ShowCaptureMenu();
}

// Builds the end of the flight in a copy of the page's camera, then has the view's animation move
// the camera in use toward it.
void Page3dView::StartDeveloperFlight()
{
    tgl::ViewCamera work = camera;
    const int16_t viewCam = variables.viewCam;
    if (viewCam < 0 || viewCam >= tegl::kCameraPresetCount) return;
    OrientForFlight(work, viewCam);
    tegl::Window* window = Window();
    // The flight starts from the camera the window looks through; without a window or a camera
    // there, the page's own takes the flags below.
    tgl::ViewCamera& looking = window && window->view3D.camera ? *window->view3D.camera : camera;
    {
        // A short lock of its own: the flags are set even when there is no scene to fly to, and it
        // is released before the longer lock below.
        tutil::ScopedLock lock(tgl::DeviceLock());
        looking.secondFlag = work.secondFlag;
        // The orthographic choice always permits rotation; the others follow the work record.
        looking.allowRotation = viewCam == tegl::kCameraOrthographic ? 1 : work.allowRotation;
    }
    te3d::Scene* scene = ActiveScene();
    if (!window || !scene) return;
    tutil::ScopedLock lock(tgl::DeviceLock());
    // The computation comes first because the bounds are read right after it. An empty scene has
    // no centre to fly around, so no flight starts, though the flags above stay changed.
    if (!scene->ComputeBoundingBox(false, 0, 0) || scene->bounds.IsEmpty()) return;
    const t3d::Box& box = scene->bounds;
    // The middle of the box on each axis: a minimum of 2 and a maximum of 6 give 4.
    const tvect::V3<float> centre{static_cast<float>((box.min.x + box.max.x) / 2),
                                  static_cast<float>((box.min.y + box.max.y) / 2),
                                  static_cast<float>((box.min.z + box.max.z) / 2)};
    tegl::TVView& view = window->view3D;
    // Where the centre appears on the window now, before the flight moves the camera; it is passed
    // on as the pivot.
    const tvect::V3f onWindow = view.ProjectToScreen(centre);
    const float pivot[2] = {onWindow.x, onWindow.y};
    // With a changed field of view the flight gets a lower limit of 0.3 s, otherwise 0; the upper
    // limit is 0.9 s in both cases.
    const float shortest = looking.fieldOfView != work.fieldOfView ? kShortestZoomFlight : 0.0f;
    // The turns in OrientForFlight were about the old target; the end record gets the scene's
    // centre before the flight starts.
    work.target = centre;
    view.animation.Start(looking, work, centre, pivot, shortest, kLongestCameraFlight, 1);
    ++view.registry.animationRequests;
}

void Page3dView::ShowCaptureMenu()
{
    te3d::Scene* scene = ActiveScene();
    if (!scene) return;
    archiCad::ui::MenuSet menu;
    menu.AddCommand("updatePreview", "Capture View - to Preview Image", false, true, -1);
    // The browser entries are offered only when the scene has a thumbnail path; the preview entry
    // is always there.
    if (!scene->thumbnailPath.empty()) {
        menu.AddCommand("updateBrowserThumbnail", "Capture View - to Browser Thumbnail", false, true, -1);
        menu.AddCommand("updateBoth", "Capture View - to Both", false, true, -1);
    }
    const std::string chosen = menu.PopupAtMouse(true);
    // "updateBoth" sets both flags. A result that is none of the three commands sets neither, and
    // the method returns without a capture.
    const bool preview = chosen == "updatePreview" || chosen == "updateBoth";
    const bool browser = chosen == "updateBrowserThumbnail" || chosen == "updateBoth";
    tegl::Window* window = Window();
    if (!window || (!preview && !browser)) return;
    plugin::Globals& globals = plugin::Globals::Instance();
    const tegl::ViewDisplayMode* mode =
        globals.FindViewDisplayMode(globals.displayModeGuids[plugin::Globals::kThumbnail]);
    {
        // One lock covers both snapshots, and the block releases it before the events are posted.
        tutil::ScopedLock lock(tgl::DeviceLock());
        if (preview)
            tegl::TVView::RenderSnapshot(window->view3D, *scene, false, tegl::kPicturePreview, true, mode, false, true);
        if (browser)
            tegl::TVView::RenderSnapshot(window->view3D, *scene, false, tegl::kPictureBrowser, true, mode, false, true);
    }
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    // Posted after the rendering, one event for each picture that was asked for, so "updateBoth"
    // posts two.
    if (preview) context.PostEvent("thumbnail_preview_changed", this, nullptr, false, 0);
    if (browser) context.PostEvent("thumbnail_browser_changed", this, nullptr, false, 0);
}

}  // namespace ui
