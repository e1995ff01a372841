// archiCad::ui::UIGroup: a container that may draw a framed group box, with its caption,
// around its children; without a frame it has no item and only arranges them. Attached to
// existing items it owns the first one around its children.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIGroup : public ControlClass<UIGroup, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIGroup";
    UIGroup();  // framed, 150 x 150
    void CreateItem(UIPage& page) override;
    int16_t AttachToDialog(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner) override
    {
        return AttachWithOwnItem(reference, firstItem, key, owner);
    }
};

}  // namespace archiCad::ui
