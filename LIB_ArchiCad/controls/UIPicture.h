// archiCad::ui::UIPicture: a picture item that shows the control's icon, framed or not.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIPicture : public ControlClass<UIPicture, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPicture";
    void CreateItem(UIPage& page) override;
};

}  // namespace archiCad::ui
