// archiCad::ui::UIColor: a colour field, a user item of the host. Made from zeroed memory
// (value-initialised): what its constructors leave unset is 0.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIColor : public ControlClass<UIColor, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIColor";
    void CreateItem(UIPage& page) override;
};

}  // namespace archiCad::ui
