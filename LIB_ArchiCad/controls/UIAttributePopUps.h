// The attribute pop-ups of the host's user controls: archiCad::ui::UIMaterial (surface
// materials, with an extra first entry), UIPen and UIFill.
#pragma once

#include <string>

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIMaterial : public ControlClass<UIMaterial, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIMaterial";
    // The control properties and "textForGeneral".
    struct Dress : UIControl::Dress {
        Dress();
    };
    std::string textForGeneral = "GENERAL";  // the text of the extra entry 0
};

class UIPen : public ControlClass<UIPen, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIPen";
};

class UIFill : public ControlClass<UIFill, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIFill";
};

}  // namespace archiCad::ui
