// The attribute pop-ups' value: the attribute index of an int16 or int32 member.
#include "LIB_ArchiCad/controls/BoundValues.h"
#include "LIB_ArchiCad/controls/UIAttributePopUps.h"
#include "Src/achost/HostText.h"
#include "platform/dg/DGDialogs.h"
#include "platform/dg/UC257.h"

namespace archiCad::ui {

// Carries an attribute index between the bound objects and a pop-up's host item. Writing shows the
// first object's integer and records in showsMixed whether the objects disagree; reading then
// refuses while that flag is set, so an untouched mixed item cannot overwrite differing objects.
void WriteAttributeValue(UIBindedControl& control)
{
    const Binding binding = control.GetBinding();
    const auto index = static_cast<uint16_t>(control.arrayIndex);
    const std::optional<int32_t> attribute = FirstInteger(binding, index);
    // With no integer to show, the item and showsMixed keep their earlier state, so this test must
    // come before both are touched.
    if (!attribute) return;
    const int16_t dialog = control.DialogId();
    DGSetItemValLong(dialog, control.itemId, *attribute);
    control.showsMixed = binding.IsMixed(index);
    UC257SetVariousState(dialog, control.itemId, control.showsMixed);
    if (control.showsMixed)
        UC257SetVariousText(dialog, control.itemId, achost::ToUniString(UIBindedControl::mixedText));
}

bool ReadAttributeValue(UIBindedControl& control)
{
    const Binding binding = control.GetBinding();
    if (!binding.PlainVariable() || control.showsMixed) return false;
    const int32_t attribute = DGGetItemValLong(control.DialogId(), control.itemId);
    return StoreInteger(binding, static_cast<uint16_t>(control.arrayIndex), attribute);
}

}  // namespace archiCad::ui
