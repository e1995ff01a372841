// The descriptors of the control classes with properties of their own beyond the edit's:
// the roll-down's start state, the slider's signs and the material pop-up's extra entry.
#include "LIB_ArchiCad/controls/UIAttributePopUps.h"
#include "LIB_ArchiCad/controls/UIRoll.h"
#include "LIB_ArchiCad/controls/UISlider.h"
#include "tclass/MemberOffset.h"

namespace archiCad::ui {

UIRoll::Dress::Dress()
{
    // Made here, not at namespace scope: the add-on registers its classes during its
    // static start, before this file's statics may exist.
    const tclass::EnumTable initStateNames = {
        {"undefined", "Undefined", ""}, {"expanded", "Expanded", ""}, {"collapsed", "Collapsed", ""}};
    AddEnumMember("initState", TCLASS_OFFSET(UIRoll, initState), initStateNames);
}

UISlider::Dress::Dress() { AddInt16Var("numberOfSigns", TCLASS_OFFSET(UISlider, numberOfSigns)); }

UIMaterial::Dress::Dress() { AddStringVar("textForGeneral", TCLASS_OFFSET(UIMaterial, textForGeneral)); }

}  // namespace archiCad::ui
