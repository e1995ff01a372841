// archiCad::ui::UICheck, a check box, and UICheckButton, a check box drawn as a button (made
// from a check with a frame). The icon follows the item's state; the box is always 18 x 18.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UICheck : public ControlClass<UICheck, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UICheck";
    UICheck();
    // Variant 0 while the item is checked, 1 while it is not.
    UIControl* SetIcon(const std::string& iconName) override;
    // `rectangle` = x, y, x + 18, y + 18 whatever the size asked for.
    UIControl* SetRect(int16_t x, int16_t y, int16_t width, int16_t height) override;
    void CreateItem(UIPage& page) override;
    // A byte member's value as the box's state, "(mixed)" when the objects disagree; the
    // icon follows the state.
    void WriteValue(UIPage& page) override;
    // The box's state (0 or 1) into every object's byte member; the icon follows a change.
    bool ReadValue(UIPage& page) override;
};

class UICheckButton : public ControlClass<UICheckButton, UICheck> {
public:
    static constexpr const char* registeredName = "UICheckButton";
    // A check whose class is the check button's, with a frame.
    static UICheckButton* Create();
    void CreateItem(UIPage& page) override;
};

}  // namespace archiCad::ui
