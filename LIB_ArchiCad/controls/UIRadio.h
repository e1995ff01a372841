// archiCad::ui::UIRadio, a radio button, and UIRadioButton, one drawn as a push button; the
// icon follows the item's state. The radios under one parent form one host radio group.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIRadio : public ControlClass<UIRadio, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIRadio";
    UIRadio();
    // Variant 0 while the item is chosen, 1 while it is not.
    UIControl* SetIcon(const std::string& iconName) override;
    void CreateItem(UIPage& page) override;

protected:
    // The host's radio group of the item: the parent's creation index + 1 (1 without one).
    int32_t RadioGroup() const;
};

class UIRadioButton : public ControlClass<UIRadioButton, UIRadio> {
public:
    static constexpr const char* registeredName = "UIRadioButton";
    UIRadioButton();
    void CreateItem(UIPage& page) override;
};

}  // namespace archiCad::ui
