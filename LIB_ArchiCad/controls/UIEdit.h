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
    static constexpr double percentPerRatio = 100.0;

    UIEdit();  // framed, 22 high, with a top margin of 2
    // The edit item of the kind the binding (or, unbound, `uiEdit_type`) asks for, with its
    // flags, then its limits and font.
    void CreateItem(UIPage& page) override;

    // The bound value into the item: a text, a GUID's text, an integer or a real number
    // (through SetRealValue); "(mixed)" when the objects disagree. A binding-only member's
    // value the page shows itself.
    void WriteValue(UIPage& page) override;
    // The item's value into every bound object (or to the page for a binding-only member).
    // A custom-mode text the user did not touch gives the shown value again, at its full
    // precision. A text without digits and a GUID text that is not one change nothing: the
    // edit shows the bound value again. Real numbers keep to the limits.
    bool ReadValue(UIPage& page) override;

    // The shown value in display units; 0 without a plain-variable binding.
    double DisplayRealValue() const;
    // Shows a value in the member's own unit: limits it, keeps it as the shown value and puts
    // it into the item, as text in custom mode, else as a number (degrees for an angle).
    // Always true.
    bool SetRealValue(double value, uint8_t subKind);
    // The custom-mode text of a value in the member's own unit: degrees with the degree sign
    // for an angle, percent with "%" for a ratio, at `decimalPrec` decimals with the host's
    // decimal character.
    std::string FormatRealValue(double value, uint8_t subKind) const;
    // The value within the limits that are set: below the lower one it becomes that, else
    // above the upper one that (a NaN stays NaN).
    double Limited(double value) const;
    // The host's decimal character is taken once, at the first formatting; after this the
    // next one asks the host again (for tests that change the host's language).
    static void ForgetDecimalCharacter();

    int16_t uiEdit_type = 0;  // unbound: 0 text, 1 integer, 2 real
    bool isCustomMode = true;
    double shownValue = 0.0;  // the value last shown or read, in the member's own unit
    std::string shownText;    // the text last put into the item in custom mode
    int16_t decimalPrec = 2;
    bool isMultiLine = false;
    bool isReadOnly = false;
    bool isWrapON = false;
};

}  // namespace archiCad::ui
