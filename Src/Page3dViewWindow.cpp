// The 3D view page's window: made on the "GView" control's user item as a child window of
// the item's own window, and told of resolution changes.
#include "LIB_ArchiCad/UIDialog.h"
#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/UIOpenGL.h"
#include "Src/Globals.h"
#include "Src/Page3dView.h"
#include "foundation/DeveloperSwitches.h"
#include "platform/dg/DGUserItems.h"
#include "platform/win/WinGdi.h"
#include "platform/win/WinWindow.h"
#include "view/ViewWindow.h"
#include "vulkan/MainDevice.h"

namespace ui {

void Page3dView::OnControlCreated(archiCad::ui::UIControl& control)
{
    auto* host = dynamic_cast<archiCad::ui::UIOpenGL*>(&control);
    tegl::TVulkan* device = plugin::Globals::Instance().vulkan.get();
    if (!host || !device) return;  // without the device the palette makes no view pages
    const win::HWND itemWindow = win::WindowFromDC(DGUserGetControl(host->DialogId(), host->itemId));
    if (itemWindow) {
        const win::LONG_PTR style = win::GetWindowLongPtrW(itemWindow, win::GWL_STYLE);
        win::SetWindowLongPtrW(itemWindow, win::GWL_STYLE, style | static_cast<win::LONG_PTR>(win::WS_CLIPCHILDREN));
    }
    const bool developer = GetDebugLevel() > 0;
    tgl::ViewCamera& looking = developer || variables.viewCam < 0 || variables.viewCam >= tegl::kCameraPresetCount
                                   ? camera
                                   : presets[variables.viewCam];
    auto window = std::make_unique<tegl::Window>(device, variables, looking);
    tegl::Window* made = window.get();
    host->window = std::move(window);  // the control owns it from now on
    variables.window = made;
    made->Create(itemWindow, 0, 1);
    int32_t actual = 0;
    made->SetSampleCount(SampleCountFromIndex(), actual);
}

void Page3dView::OnResolutionChanged()
{
    if (tegl::Window* window = Window()) window->view3D.OnScaleChanged();
}

}  // namespace ui
