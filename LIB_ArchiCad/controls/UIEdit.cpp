// The edit's own properties, its item and its shown value in display units; its values are
// UIEditValues.cpp's.
#include "LIB_ArchiCad/controls/UIEdit.h"

#include "platform/dg/DGDialogs.h"
#include "tclass/MemberOffset.h"

namespace archiCad::ui {

// Registers the edit's properties, sets its defaults and turns its binding or `uiEdit_type` into a
// host edit item. CreateItem picks the kind, adds the flags, appends the item, and only then
// applies limits and text style, because those calls need the new item's id. DisplayRealValue
// converts the shown value, which is kept in the member's own unit.
UIEdit::Dress::Dress()
{
    AddInt16Var("uiEdit_type", TCLASS_OFFSET(UIEdit, uiEdit_type))->key = 32;
    AddBoolVar("isCustomMode", TCLASS_OFFSET(UIEdit, isCustomMode));
    AddInt16Var("decimalPrec", TCLASS_OFFSET(UIEdit, decimalPrec));
    AddBoolVar("isMultiLine", TCLASS_OFFSET(UIEdit, isMultiLine));
    AddBoolVar("isReadOnly", TCLASS_OFFSET(UIEdit, isReadOnly));
    AddBoolVar("isWrapON", TCLASS_OFFSET(UIEdit, isWrapON));
}

UIEdit::UIEdit()
{
    isFrame = true;
    margins = {0, 2, 0, 0};
    rectangle[3] = 22;
}

namespace {

// The edit item's kind, before the flags are added.
int16_t EditKind(const UIEdit& edit)
{
    const Binding binding = edit.GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    // A binding that has a plain variable but no objects is treated like an unbound edit, so
    // `uiEdit_type` decides.
    if (member && !binding.objects->empty()) {
        switch (member->valueType) {
        case tclass::ValueType::Int16:
        case tclass::ValueType::Int32: return DG_ET_INTEGER;
        case tclass::ValueType::Float:
        case tclass::ValueType::Double:
            if (edit.isCustomMode) return DG_ET_TEXT;  // the edit formats the number itself
            if (member->unitCode == UIEdit::subKindAngle) return DG_ET_ANGLE;
            if (member->unitCode == UIEdit::subKindPosition) return DG_ET_REAL;
            return DG_ET_REALNUMBER;
        default: return DG_ET_TEXT;  // texts, bytes and GUIDs
        }
    }
    switch (edit.uiEdit_type) {
    case UIEdit::integerEdit: return DG_ET_INTEGER;
    case UIEdit::realEdit: return DG_ET_REALNUMBER;
    default: return DG_ET_TEXT;
    }
}

int16_t EditFlags(const UIEdit& edit)
{
    int16_t flags = 0;
    if (!edit.isFrame) flags |= DG_ET_NOFRAME;
    if (edit.isReadOnly) flags |= DG_ET_READONLY;
    // One `updateMode` can match at most one of these two tests; a mode that is neither adds no
    // flag.
    if (edit.updateMode == UIControl::updateAtEnd) flags |= DG_ET_UPDATEATEND;
    if (edit.updateMode == UIControl::updateNoDelay) flags |= DG_ET_NODELAY;
    return flags;
}

}  // namespace

void UIEdit::CreateItem(UIPage&)
{
    const int16_t kind = EditKind(*this);
    int16_t variant = kind;
    // Only a text edit can have several lines, and `isWrapON` counts only together with
    // `isMultiLine`; a number edit ignores both.
    if (kind == DG_ET_TEXT && isMultiLine) variant = isWrapON ? DG_ET_MULTILINEWRAP : DG_ET_MULTILINE;
    variant = static_cast<int16_t>(variant + EditFlags(*this));
    itemId = DGAppendDialogItem(DialogId(), DG_ITM_EDITTEXT, variant, 0, -100, -100, 0, 0);
    // The tests from here on use `kind`, because `variant` may now carry flags and no longer equal
    // a plain kind.
    if (kind == DG_ET_INTEGER) ApplyLongLimits();
    // A length edit (sub-kind 3) and the text edits take no limits.
    if (kind == DG_ET_REALNUMBER || kind == DG_ET_ANGLE) {
        // Each limit is set on its own, so an edit may have just a lower or just an upper one.
        if (hasLimitValue[0]) DGSetItemMinDouble(DialogId(), itemId, limitValue[0]);
        if (hasLimitValue[1]) DGSetItemMaxDouble(DialogId(), itemId, limitValue[1]);
    }
    ApplyTextStyle(textStyle);
}

double UIEdit::DisplayRealValue() const
{
    const tclass::VarDress* member = GetBinding().PlainVariable();
    if (!member) return 0.0;
    if (member->unitCode == subKindAngle) return shownValue * degreesPerRadian;
    // A stored 0.25 gives 25 in custom mode; otherwise it falls through and is returned as 0.25.
    if (member->unitCode == subKindRatio && isCustomMode) return shownValue * 100.0;
    return shownValue;
}

}  // namespace archiCad::ui
