// archiCad::ui::UIRadio, a radio button, and UIRadioButton, one drawn as a push button; the
// icon follows the item's state.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIRadio : public ControlClass<UIRadio, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIRadio";
    // Variant 0 while the item is chosen, 1 while it is not.
    UIControl* SetIcon(const std::string& iconName) override;
};

class UIRadioButton : public ControlClass<UIRadioButton, UIRadio> {
public:
    static constexpr const char* registeredName = "UIRadioButton";
};

}  // namespace archiCad::ui
