// The 3D view host control: its user item, and the window it owns.
#include "LIB_ArchiCad/controls/UIOpenGL.h"

#include "LIB_ArchiCad/UIPage.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGItemStates.h"
#include "vulkan/Window.h"

namespace archiCad::ui {

UIOpenGL::UIOpenGL() = default;

UIOpenGL::~UIOpenGL()
{
    if (window) window->Destroy();
}

void UIOpenGL::CreateItem(UIPage& page)
{
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_USERITEM, 0, 0, 10, 10, 1, 1);
    page.OnControlCreated(*this);
}

void UIOpenGL::OnNotify(int32_t code, void*)
{
    if (code == notifyPaint && window) window->Redraw(0);
    if (code == notifyItemsRemoved && window) {
        window->Destroy();
        window.reset();
    }
    if (code == notifyResolution) OnResize();
}

void UIOpenGL::OnResize()
{
    if (!window) return;
    const double factor = DGGetItemResolutionFactor(DialogId(), itemId);
    const auto width = static_cast<int16_t>(rectangleCurrent[2] - rectangleCurrent[0]);
    const auto height = static_cast<int16_t>(rectangleCurrent[3] - rectangleCurrent[1]);
    window->SetSize(static_cast<int32_t>(width * factor), static_cast<int32_t>(height * factor));
}

}  // namespace archiCad::ui
