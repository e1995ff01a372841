// archiCad::ui::UIGroup: a container that may draw a framed group box, with its caption,
// around its children; without a frame it has no item and only arranges them. Attached to
// existing items it owns the first one around its children. Bound to a variable, its
// component children are one compound control over it: value members (the elements of an
// array, one member each) or radio buttons that stand for one value, the checked one's place.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIGroup : public ControlClass<UIGroup, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIGroup";
    UIGroup();  // framed, 150 x 150
    void CreateItem(UIPage& page) override;
    // The labels get their own colour back, then the members show the value.
    void WriteValue(UIPage& page) override;
    // The members read the value; true when one changed an object.
    bool ReadValue(UIPage& page) override;
    int16_t AttachToDialog(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner) override
    {
        return AttachWithOwnItem(reference, firstItem, key, owner);
    }
};

}  // namespace archiCad::ui
