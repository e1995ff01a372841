// The attribute pop-ups of the host's user controls: archiCad::ui::UIMaterial (surface
// materials, with an extra first entry), UIPen and UIFill. Each item's value is an attribute
// index, exchanged with an int16 or int32 member; the host draws the pop-up and asks the
// class's list callback for its entries.
#pragma once

#include <cstdint>
#include <string>

#include "LIB_ArchiCad/controls/UIBindedControl.h"

struct UC257CallBackRec;

namespace archiCad::ui {

// The value operations the three share: the bound index into the item, "(mixed)" when the
// objects disagree; the item's index into every object.
void WriteAttributeValue(UIBindedControl& control);
bool ReadAttributeValue(UIBindedControl& control);

class UIMaterial : public ControlClass<UIMaterial, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIMaterial";
    // The control properties and "textForGeneral".
    struct Dress : UIControl::Dress {
        Dress();
    };
    static constexpr int32_t listMaximum = 10000;  // the most material indexes examined

    UIMaterial();
    void CreateItem(UIPage& page) override;
    void WriteValue(UIPage&) override { WriteAttributeValue(*this); }
    bool ReadValue(UIPage&) override { return ReadAttributeValue(*this); }
    // The item's list: its user data is the control.
    static void ListCallback(UC257CallBackRec* record);

    std::string textForGeneral = "GENERAL";  // the text of the extra entry 0; empty: none
};

class UIPen : public ControlClass<UIPen, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPen";
    // The most pen indexes examined; the item's user data is its address.
    static constexpr int32_t listMaximum = 1000;

    UIPen();
    void CreateItem(UIPage& page) override;
    void WriteValue(UIPage&) override { WriteAttributeValue(*this); }
    bool ReadValue(UIPage&) override { return ReadAttributeValue(*this); }
    static void ListCallback(UC257CallBackRec* record);
};

class UIFill : public ControlClass<UIFill, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIFill";
    // The most fill indexes examined; the item's user data is its address.
    static constexpr int32_t listMaximum = 1000;

    UIFill();
    void CreateItem(UIPage& page) override;
    void WriteValue(UIPage&) override { WriteAttributeValue(*this); }
    bool ReadValue(UIPage&) override { return ReadAttributeValue(*this); }
    static void ListCallback(UC257CallBackRec* record);
};

}  // namespace archiCad::ui
