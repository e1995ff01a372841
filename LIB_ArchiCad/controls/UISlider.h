// archiCad::ui::UISlider: a slider with a number of tick signs and the control's limits.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UISlider : public ControlClass<UISlider, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UISlider";
    // The control properties and "numberOfSigns".
    struct Dress : UIControl::Dress {
        Dress();
    };
    void CreateItem(UIPage& page) override;
    int16_t numberOfSigns = 10;
};

}  // namespace archiCad::ui
