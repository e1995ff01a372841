// The edit's own properties and its shown value in display units.
#include "LIB_ArchiCad/controls/UIEdit.h"

#include "platform/dg/DGDialogs.h"
#include "tclass/MemberOffset.h"

namespace archiCad::ui {

UIEdit::Dress::Dress()
{
    AddInt16Var("uiEdit_type", TCLASS_OFFSET(UIEdit, uiEdit_type))->key = 32;
    AddBoolVar("isCustomMode", TCLASS_OFFSET(UIEdit, isCustomMode));
    AddInt16Var("decimalPrec", TCLASS_OFFSET(UIEdit, decimalPrec));
    AddBoolVar("isMultiLine", TCLASS_OFFSET(UIEdit, isMultiLine));
    AddBoolVar("isReadOnly", TCLASS_OFFSET(UIEdit, isReadOnly));
    AddBoolVar("isWrapON", TCLASS_OFFSET(UIEdit, isWrapON));
}

double UIEdit::DisplayRealValue() const
{
    const tclass::VarDress* member = GetBinding().PlainVariable();
    if (!member) return 0.0;
    if (member->unitCode == subKindAngle) return shownValue * degreesPerRadian;
    if (member->unitCode == subKindRatio && isCustomMode) return shownValue * 100.0;
    return shownValue;
}

void UIEdit::SetRealValue(double value, uint8_t subKind)
{
    (void)subKind;  // the formatted forms of the sub-kinds come with the edit's values
    shownValue = value;
    DGSetItemValDouble(DialogId(), itemId, value);
}

}  // namespace archiCad::ui
