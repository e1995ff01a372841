// The pop-up controls over a bound enumeration: archiCad::ui::UIPopUp (the host's user
// control pop-up), UIPopUp_Standard (the dialog manager's own pop-up) and UIPopUpButton (a
// split button whose arrow opens the list).
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIPopUp : public ControlClass<UIPopUp, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPopUp";
};

class UIPopUp_Standard : public ControlClass<UIPopUp_Standard, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPopUp_Standard";
};

class UIPopUpButton : public ControlClass<UIPopUpButton, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPopUpButton";
};

}  // namespace archiCad::ui
