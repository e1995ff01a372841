// Stepping the number a bound control shows: the step of one unit of movement, the
// modifier keys' effect on it, and setting the value from display units.
#include <algorithm>
#include <cmath>
#include <limits>

#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/DGMouse.h"

namespace archiCad::ui {

namespace {

// Other types, the byte ones included, go on to the unit and magnitude rules of DefaultStep.
bool IsInteger(const tclass::VarDress& member)
{
    return member.valueType == tclass::ValueType::Int16 || member.valueType == tclass::ValueType::Int32;
}

// Custom mode and decimals belong to edits; another bound control steps like an edit
// without custom mode.
bool InCustomMode(const UIBindedControl& control)
{
    const auto* edit = dynamic_cast<const UIEdit*>(&control);
    return edit && edit->isCustomMode;
}

int16_t Decimals(const UIBindedControl& control)
{
    const auto* edit = dynamic_cast<const UIEdit*>(&control);
    // The 0 for other controls has no effect on a step, because callers use the decimals only in
    // custom mode, which needs an edit.
    return edit ? edit->decimalPrec : 0;
}

}  // namespace

void UIBindedControl::SetDisplayValue(double value)
{
    const Binding binding = GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    if (!member) return;
    if (member->valueType != tclass::ValueType::Float && member->valueType != tclass::ValueType::Double) {
        // NaN would pass through clamp unchanged, and converting it to int32 is undefined.
        if (!std::isfinite(value)) return;
        // Cuts toward zero, then limits: 7.9 gives 7, -7.9 gives -7 and 3e9 gives 2147483647.
        const double whole = std::clamp(std::trunc(value), double{std::numeric_limits<int32_t>::min()},
                                        double{std::numeric_limits<int32_t>::max()});
        DGSetItemValLong(DialogId(), itemId, static_cast<int32_t>(whole));
        return;
    }
    auto* edit = dynamic_cast<UIEdit*>(this);
    if (!edit) return;
    // Turns the shown number into the stored one. In custom mode a ratio shown as 50 is stored as
    // 0.5; outside it the ratio passes unchanged.
    if (member->unitCode == UIEdit::subKindAngle)
        value /= UIEdit::degreesPerRadian;
    else if (member->unitCode == UIEdit::subKindRatio && edit->isCustomMode)
        value /= 100.0;
    edit->SetRealValue(value, member->unitCode);
}

double UIBindedControl::DefaultStep() const
{
    const tclass::VarDress* member = GetBinding().PlainVariable();
    if (!member) return 0.0;
    if (IsInteger(*member)) return 1.0;
    if (member->unitCode == UIEdit::subKindRatio) return 0.5;
    if (member->unitCode == UIEdit::subKindAngle) return 0.1;
    const auto* edit = dynamic_cast<const UIEdit*>(this);
    const double value = edit ? edit->DisplayRealValue() : 0.0;
    const bool custom = InCustomMode(*this);
    // Zero has no finite logarithm, so it is handled first. In custom mode with two decimals the
    // step is then 0.01.
    if (value == 0.0 || !std::isfinite(value)) return custom ? std::pow(10.0, -Decimals(*this)) : 0.1;
    // Keeps the step about two decimal places below the leading digit: 1234.5 has exponent 3 - 2 =
    // 1 and steps by 10, while 12.5 steps by 0.1.
    int exponent = static_cast<int>(std::trunc(std::log10(std::fabs(value)))) - 2;
    // With two decimals, 0.05 would get exponent -3; it is raised to -2, a step of 0.01.
    if (custom && exponent < 0) exponent = std::max(exponent, -static_cast<int>(Decimals(*this)));
    const double step = std::pow(10.0, exponent);
    // For the very smallest values the power underflows to 0, which would leave stepping stuck.
    return step == 0.0 ? 0.1 : step;
}

double UIBindedControl::ModifierStep(double step) const
{
    const tclass::VarDress* member = GetBinding().PlainVariable();
    if (!member || IsInteger(*member)) return step;
    DGMousePosData mouse;
    DGGetMousePosition(0, &mouse);
    // Option wins when several keys are down: 0.1 becomes 10 with it and 0.001 with Shift or
    // Command.
    if (mouse.modifiers & DG_MOD_OPTION)
        step *= 100.0;
    else if (mouse.modifiers & (DG_MOD_SHIFT | DG_MOD_COMMAND))
        step /= 100.0;
    if (InCustomMode(*this)) {
        const double finest = std::pow(10.0, -Decimals(*this));
        // In custom mode with two decimals, that 0.001 is raised to 0.01, the last decimal place.
        if (step <= finest) step = finest;
    }
    return step;
}

}  // namespace archiCad::ui
