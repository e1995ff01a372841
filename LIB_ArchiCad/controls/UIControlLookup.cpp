// Finding a control of a tree by its idName or by its host item, and the kind test of
// bound controls.
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "LIB_ArchiCad/controls/UIControl.h"

namespace archiCad::ui {

UIControl* UIControl::FindByIdName(const std::string& name)
{
    if (idName == name) return this;
    for (auto& child : children)
        if (UIControl* found = child->FindByIdName(name)) return found;
    return nullptr;
}

UIControl* UIControl::FindByItemId(int16_t item, UIControl* owner, bool ownerMode)
{
    if (!ownerMode || !isComponentChild) owner = this;
    if (itemId == item) return owner;
    for (auto& child : children)
        if (UIControl* found = child->FindByItemId(item, owner, ownerMode)) return found;
    return nullptr;
}

bool UIControl::IsBindedControl() const { return dynamic_cast<const UIBindedControl*>(this) != nullptr; }

}  // namespace archiCad::ui
