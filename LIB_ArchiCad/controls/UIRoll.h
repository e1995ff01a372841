// archiCad::ui::UIRoll: the header of a collapsible section (a host roll-down item).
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
    int16_t initState = initUndefined;  // how the section starts when the items are made
};

}  // namespace archiCad::ui
