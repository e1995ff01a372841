// archiCad::ui::UIColor: a colour field, a user item of the host whose background shows the
// bound colour (a float or double array of red, green and blue, 0 to 1); a click opens the
// host's colour picker. Made from zeroed memory (value-initialised): what its constructors
// leave unset is 0.
#pragma once

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIColor : public ControlClass<UIColor, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIColor";
    void CreateItem(UIPage& page) override;
    // Elements 0 to 2 of the first object, whatever the array index; "(mixed)" when any of
    // them disagrees.
    void WriteValue(UIPage& page) override;
    // The picker, starting from the first object's colour; a chosen colour goes into every
    // object, a cancel changes nothing.
    bool ReadValue(UIPage& page) override;
    static constexpr const char* pickerTitle = "Tessaline - Choose Color";
};

}  // namespace archiCad::ui
