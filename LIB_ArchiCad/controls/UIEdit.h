// archiCad::ui::UIEdit: an edit field. Bound to a number it shows the value in display
// units (degrees for angles, percent for ratios in custom mode); unbound, `uiEdit_type`
// says what it holds.
#pragma once

#include <cstdint>
#include <string>

#include "LIB_ArchiCad/controls/UIBindedControl.h"

namespace archiCad::ui {

class UIEdit : public ControlClass<UIEdit, UIBindedControl> {
public:
    static constexpr const char* registeredName = "UIEdit";

    // The control properties and the edit's own, after them.
    struct Dress : UIControl::Dress {
        Dress();
    };

    // Sub-kinds of a bound number member.
    static constexpr uint8_t subKindAngle = 1;  // stored in radians, shown in degrees
    static constexpr uint8_t subKindRatio = 2;  // stored as a fraction, shown as percent in custom mode
    static constexpr uint8_t subKindPosition = 3;
    // `uiEdit_type` values of an edit that is not bound to a plain value.
    enum EditType : int16_t { textEdit = 0, integerEdit = 1, realEdit = 2 };
    // The program's radians-to-degrees factor, kept as this value (not 180 / pi).
    static constexpr double degreesPerRadian = 57.29577951308283;

    UIEdit();  // framed, 22 high, with a top margin of 2
    // The edit item of the kind the binding (or, unbound, `uiEdit_type`) asks for, with its
    // flags, then its limits and font.
    void CreateItem(UIPage& page) override;

    // The shown value in display units; 0 without a plain-variable binding.
    double DisplayRealValue() const;
    // Shows a value in the member's own unit: keeps it as the shown value and puts it into
    // the item. (How a sub-kind formats it comes with the edit's values.)
    void SetRealValue(double value, uint8_t subKind);

    int16_t uiEdit_type = 0;  // unbound: 0 text, 1 integer, 2 real
    bool isCustomMode = true;
    double shownValue = 0.0;  // the value last shown, in the member's own unit
    std::string shownText;
    int16_t decimalPrec = 2;
    bool isMultiLine = false;
    bool isReadOnly = false;
    bool isWrapON = false;
};

}  // namespace archiCad::ui
