// archiCad::ui::UIRoll: the header of a collapsible section, a host roll-down item with a
// caption, a font and an icon that shows whether the section is open (value 1) or folded
// (0). The section's body is the first group among the children of the roll's owner (the
// roll group whose component it is).
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIRoll : public ControlClass<UIRoll, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIRoll";
    // The control properties and "initState".
    struct Dress : UIControl::Dress {
        Dress();
    };
    enum InitState : int16_t { initUndefined = 0, initExpanded = 1, initCollapsed = 2 };
    static constexpr int16_t iconFieldWidth = 28;

    UIRoll();  // "roll", 16 high
    // Variant 0 while the section is open, 1 while it is folded; an empty or unknown name
    // changes nothing.
    UIControl* SetIcon(const std::string& iconName) override;
    UIControl* ApplyText(const std::string& value) override;
    UIControl* ApplyTextStyle(int16_t style) override;
    // The roll-down item, opened or folded as `initState` says (or as the body shows while
    // the page's dialog is being edited).
    void CreateItem(UIPage& page) override;

    int16_t initState = initUndefined;  // how the section starts when the items are made
};

}  // namespace archiCad::ui
