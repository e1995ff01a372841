// The pop-up controls over a bound enumeration: archiCad::ui::UIPopUp (the host's user
// control pop-up), UIPopUp_Standard (the dialog manager's own pop-up) and UIPopUpButton (a
// split button whose arrow opens the list). Their entries are the bound member's enum
// entries, numbered from 1, each with its display text and, when the icon table knows it, its
// icon; `hasItemIcons` tells the value operations that the list shows icons.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIPopUp : public ControlClass<UIPopUp, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPopUp";
    // With icons: kind 0 and button type 0; without: kind 1 and button type 2.
    void CreateItem(UIPage& page) override;
    bool hasItemIcons = false;  // set anew at every item creation
};

class UIPopUp_Standard : public ControlClass<UIPopUp_Standard, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPopUp_Standard";
    void CreateItem(UIPage& page) override;
    bool hasItemIcons = false;  // set anew at every item creation
};

class UIPopUpButton : public ControlClass<UIPopUpButton, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPopUpButton";
    // Every entry shows the control's own icon when it has one, else its own.
    void CreateItem(UIPage& page) override;
    bool hasItemIcons = false;  // once set by an entry's icon, set for good
};

}  // namespace archiCad::ui
