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
    // A text, an integer or a real number into the item, "(mixed)" when the objects disagree;
    // a binding-only member's value the page shows itself.
    void WriteValue(UIPage& page) override;
    // The item's value into every object, or to the page for a binding-only member.
    bool ReadValue(UIPage& page) override;
    int16_t numberOfSigns = 10;
};

}  // namespace archiCad::ui
