// The check box's value: a byte member as the box's state.
#include "LIB_ArchiCad/controls/BoundValues.h"
#include "LIB_ArchiCad/controls/UICheck.h"
#include "platform/dg/DGItemStates.h"

namespace archiCad::ui {

void UICheck::WriteValue(UIPage&)
{
    const Binding binding = GetBinding();
    if (!binding.PlainVariable()) return;
    const auto index = static_cast<uint16_t>(arrayIndex);
    const std::optional<int32_t> state = FirstByte(binding, index);
    if (!state) return;  // a check shows bytes only
    DGSetCheckBoxState(DialogId(), itemId, *state != 0);
    ShowMixed(binding.IsMixed(index), true);
    SetIcon(icon);
}

bool UICheck::ReadValue(UIPage&)
{
    const Binding binding = GetBinding();
    if (!binding.PlainVariable() || showsMixed) return false;
    const uint8_t state = DGGetCheckBoxState(DialogId(), itemId) ? 1 : 0;
    const bool changed = StoreByte(binding, static_cast<uint16_t>(arrayIndex), state);
    if (changed) SetIcon(icon);
    return changed;
}

}  // namespace archiCad::ui
