// What a bound control's binding holds: whether it (or a bound descendant) has objects,
// and the number it shows in display units.
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/controls/UIEdit.h"
#include "platform/dg/DGDialogs.h"

namespace archiCad::ui {

bool UIBindedControl::HasBoundObjects(bool recursive) const
{
    if (boundObjects && !boundObjects->empty()) return true;
    if (!recursive) return false;
    for (const auto& child : children)
        if (const auto* bound = dynamic_cast<const UIBindedControl*>(child.get());
            bound && bound->HasBoundObjects(true))
            return true;
    return false;
}

double UIBindedControl::GetDisplayValue() const
{
    const tclass::VarDress* member = GetBinding().PlainVariable();
    if (!member) return 0.0;
    if (member->valueType != tclass::ValueType::Float && member->valueType != tclass::ValueType::Double)
        return DGGetItemValLong(DialogId(), itemId);
    // Only an edit caches the real value it shows.
    const auto* edit = dynamic_cast<const UIEdit*>(this);
    return edit ? edit->DisplayRealValue() : 0.0;
}

}  // namespace archiCad::ui
