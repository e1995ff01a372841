// archiCad::ui::UIButton: a push button; attached to existing items it owns the first one
// around its children, as a group does.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIButton : public ControlClass<UIButton, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIButton";

    UIButton()
    {
        text = "button";
        isFrame = true;
    }
    // A push button item, framed or not, with the control's colour, icon, text and style.
    void CreateItem(UIPage& page) override;
    int16_t AttachToDialog(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner) override
    {
        return AttachWithOwnItem(reference, firstItem, key, owner);
    }
};

}  // namespace archiCad::ui
