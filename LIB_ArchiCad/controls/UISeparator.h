// archiCad::ui::UISeparator: a separator line.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

// A bound control that adds just a default rectangle and the creation of its own host item.
class UISeparator : public ControlClass<UISeparator, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UISeparator";
    UISeparator();
    void CreateItem(UIPage& page) override;
};

}  // namespace archiCad::ui
