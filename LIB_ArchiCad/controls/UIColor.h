// archiCad::ui::UIColor: a colour field of the host's user items. Made from zeroed memory
// (value-initialised): what its constructors leave unset is 0.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIColor : public ControlClass<UIColor, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIColor";
};

}  // namespace archiCad::ui
