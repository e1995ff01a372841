// Opening and closing a 3D view page: the one view timer all pages share, which polls the
// host's sun while any page is open, and the camera the view starts with.
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "Src/Page3dViewCameras.h"
#include "foundation/DeveloperSwitches.h"
#include "platform/dg/DGDialogs.h"
#include "platform/host/ProjectionSettings.h"
#include "view/ViewWindow.h"
#include "vulkan/MainDevice.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

namespace {

constexpr int32_t kSunPollPeriod = 1000;  // milliseconds
// The distance of the developer camera's perspective start.
constexpr float kDeveloperPerspectiveDistance = 60.0f;

}  // namespace

Page3dView::Shared& Page3dView::SharedState()
{
    static Shared* shared = new Shared;  // the timer may still be stopped at unload
    return *shared;
}

void Page3dView::OnOpen()
{
    Shared& shared = SharedState();
    if (shared.openPages == 0) {
        shared.timer.Setup(&Page3dView::PollHostSun, this, kSunPollPeriod, true);
        bool keepRunning = true;
        PollHostSun(&shared.timer, &keepRunning);
        shared.timer.Start();
    }
    ++shared.openPages;
    RefreshBoundValues(true);
    if (GetDebugLevel() > 0) {
        tgl::ViewCamera start = DefaultViewCamera();
        if (variables.viewCam == tegl::kCameraOrthographic) {
            SetPreset(start, tegl::kCameraPerspective, kDeveloperPerspectiveDistance);
            MakeOrthographic(start);
            tutil::ScopedLock lock(tgl::DeviceLock());
            camera = start;
        } else if (SetPreset(start, variables.viewCam, kDeveloperPerspectiveDistance)) {
            tutil::ScopedLock lock(tgl::DeviceLock());
            camera = start;
        }
    }
    ApplyCamera();
    FitToScene(0.0f, false);
    if (hostView) DGEnableMessage(hostView->Owner().hostId, 0, kDragDropMessage, false);
    UpdateDisplayModeEnabled();
}

void Page3dView::OnClose()
{
    Shared& shared = SharedState();
    if (shared.openPages <= 0) return;
    if (--shared.openPages == 0) shared.timer.Stop();
}

bool Page3dView::UpdateHostSun()
{
    API_3DProjectionInfo projection{};
    if (ACAPI_Environment(APIEnv_Get3DProjectionSetsID, &projection) != NoError) return false;
    tegl::HostSun& sun = tegl::SharedHostSun();
    tutil::ScopedLock lock(sun.lock);
    if (sun.azimuth == projection.sunAzimuth && sun.altitude == projection.sunAltitude) return false;
    sun.azimuth = projection.sunAzimuth;
    sun.altitude = projection.sunAltitude;
    return true;
}

void Page3dView::PollHostSun(tutil::Timer*, bool*)
{
    if (!UpdateHostSun()) return;
    if (tegl::TVulkan* device = plugin::Globals::Instance().vulkan.get()) device->RedrawWindows();
}

}  // namespace ui
