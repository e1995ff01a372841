// archiCad::ui::UIRollGroup: a collapsible section, a UIRoll header (a component child)
// over a UIGroup body (an ordinary child) that holds the section's controls. Built with
// components it makes both itself; read from a layout text it gets them from the text.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIGroup;
class UIRoll;

class UIRollGroup : public ControlClass<UIRollGroup, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIRollGroup";
    explicit UIRollGroup(bool withComponents = false);

    UIRoll* header = nullptr;  // the ones it made itself, in its child list; null otherwise
    UIGroup* body = nullptr;
};

}  // namespace archiCad::ui
