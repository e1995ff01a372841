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
    // The entry of the bound value (value + 1), "(mixed)" when the objects disagree; with
    // icons the button shows the entry's icon and text.
    void WriteValue(UIPage& page) override;
    // The chosen entry's value into every object; no entry chosen changes nothing.
    bool ReadValue(UIPage& page) override;
    bool hasItemIcons = false;  // set anew at every item creation
    // Lists the bound enumeration's entries when the item was made while no object was bound
    // (a page whose objects follow a selection makes its items before anything is selected).
    void ListMissingEntries();

private:
    void ListEntries();
    int16_t listedEntries = 0;
    // The button shows the entry's (or the control's) icon, text and the control's font.
    void ShowOnButton(const tclass::EnumEntry& entry);
};

class UIPopUp_Standard : public ControlClass<UIPopUp_Standard, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPopUp_Standard";
    void CreateItem(UIPage& page) override;
    // The entry of the bound value; no mixed state.
    void WriteValue(UIPage& page) override;
    // The chosen entry's value into every object; no entry chosen changes nothing.
    bool ReadValue(UIPage& page) override;
    bool hasItemIcons = false;  // set anew at every item creation
};

class UIPopUpButton : public ControlClass<UIPopUpButton, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPopUpButton";
    // Every entry shows the control's own icon when it has one, else its own.
    void CreateItem(UIPage& page) override;
    // The entry of the bound value, its text (and icon) on the button; no mixed state.
    void WriteValue(UIPage& page) override;
    // The chosen entry's value into every object, its text (and icon) on the button; no
    // entry chosen (value 0) changes nothing.
    bool ReadValue(UIPage& page) override;
    bool hasItemIcons = false;  // once set by an entry's icon, set for good

private:
    void ShowOnButton(const tclass::EnumEntry& entry);
};

}  // namespace archiCad::ui
