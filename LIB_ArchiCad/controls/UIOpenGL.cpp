// The 3D view host control: its user item, and the window it owns.
#include "LIB_ArchiCad/controls/UIOpenGL.h"

#include <cstdlib>

#include "LIB_ArchiCad/UIPage.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGPicture.h"
#include "vulkan/ViewFramePicture.h"
#include "vulkan/Window.h"

namespace archiCad::ui {

namespace {

// The view drawn now, which is what its window shows; nothing while the window has no view,
// or while its thread has not yet taken the size the item asked for (a view of the item's
// first 1 x 1 pixel would be stretched over the whole item).
dg::Picture ViewFrame(tgl::Window* window, const int32_t (&size)[2])
{
    dg::Picture picture;
    if (!window || !window->view) return picture;
    const t3d::Image frame = tgl::CaptureViewFrame(*window->view);
    if (frame.channels != 4 || frame.pixels.size() != size_t{frame.width} * frame.height * 4) return picture;
    if (std::abs(static_cast<int32_t>(frame.width) - size[0]) > 1 ||
        std::abs(static_cast<int32_t>(frame.height) - size[1]) > 1)
        return picture;
    picture.width = static_cast<int32_t>(frame.width);
    picture.height = static_cast<int32_t>(frame.height);
    picture.pixels.resize(size_t{frame.width} * frame.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint8_t* rgba = &frame.pixels[4 * i];
        picture.pixels[i] = uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
    }
    return picture;
}

}  // namespace

UIOpenGL::UIOpenGL() = default;

UIOpenGL::~UIOpenGL() { ReleaseWindow(); }

void UIOpenGL::CreateItem(UIPage& page)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_USERITEM, 0, 0, 10, 10, 1, 1);
    frameDialog = DialogId();
    frameItem = itemId;
    dg::SetItemFrameSource(frameDialog, frameItem, [this] { return ViewFrame(window.get(), windowSize); });
    page.OnControlCreated(*this);
}

void UIOpenGL::ReleaseWindow()
{
    // The painter must stop asking before the window it reads goes.
    if (frameItem != 0) dg::SetItemFrameSource(frameDialog, frameItem, nullptr);
    frameItem = 0;
    if (window) window->Destroy();
    window.reset();
}

void UIOpenGL::OnNotify(int32_t code, void*)
{
    if (code == notifyPaint && window) window->Redraw(0);
    if (code == notifyItemsRemoved) ReleaseWindow();
    if (code == notifyResolution) OnResize();
}

void UIOpenGL::OnResize()
{
    if (!window) return;
    const double factor = DGGetItemResolutionFactor(DialogId(), itemId);
    const auto width = static_cast<int16_t>(rectangleCurrent[2] - rectangleCurrent[0]);
    const auto height = static_cast<int16_t>(rectangleCurrent[3] - rectangleCurrent[1]);
    windowSize[0] = static_cast<int32_t>(width * factor);
    windowSize[1] = static_cast<int32_t>(height * factor);
    window->SetSize(windowSize[0], windowSize[1]);
}

}  // namespace archiCad::ui
