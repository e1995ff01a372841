// archiCad::ui::UIButton: a push button, framed or flat; attached to existing items it owns
// the first one around its children, as a group does. It may make a host button object for
// its item.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIButton : public ControlClass<UIButton, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIButton";
    UIButton();
    // A push button item, framed or not, with the control's colour, icon, text and style.
    void CreateItem(UIPage& page) override;
    int16_t AttachToDialog(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner) override
    {
        return AttachWithOwnItem(reference, firstItem, key, owner);
    }
    // A DG::Button for the item, once; later calls keep the first.
    void CreateItemObject(DG::Panel& panel) override;
};

}  // namespace archiCad::ui
