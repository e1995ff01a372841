// The 3D view host control's notifications.
#include "LIB_ArchiCad/controls/UIOpenGL.h"

namespace archiCad::ui {

void UIOpenGL::OnNotify(int32_t code, void*)
{
    if (code == notifyResolution) OnResize();
}

}  // namespace archiCad::ui
