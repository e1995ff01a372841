// archiCad::ui::UIOpenGL: the user item that hosts a 3D view window. A change of resolution
// resizes it; painting and the removal of the items concern the window, which the 3D view
// page creates on the item.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIOpenGL : public ControlClass<UIOpenGL, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIOpenGL";
    static constexpr int32_t notifyResolution = 4;
    void OnNotify(int32_t code, void* data) override;
};

}  // namespace archiCad::ui
