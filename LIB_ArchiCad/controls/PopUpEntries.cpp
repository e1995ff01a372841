// The pop-up controls' entries and icons.
#include "LIB_ArchiCad/controls/PopUpEntries.h"

#include <algorithm>

#include "LIB_ArchiCad/UIContext.h"

namespace archiCad::ui {

const tclass::EnumTable* BoundEntries(const UIControl& control)
{
    const Binding binding = control.GetBinding();
    const tclass::VarDress* member = binding.PlainVariable();
    // The list can be dereferenced here because a non-null member implies one. A member without an
    // enum table also gives null.
    return member && !binding.objects->empty() ? member->enumTable : nullptr;
}

// Accepts the null that BoundEntries may return and answers false for it, as for an empty table.
bool AnyEntryIcon(const tclass::EnumTable* entries)
{
    return entries && std::any_of(entries->begin(), entries->end(),
                                  [](const tclass::EnumEntry& entry) { return !entry.extra.empty(); });
}

bool FindIcon(const std::string& name, DG::Icon& icon)
{
    if (name.empty()) return false;
    const int16_t resourceId = UIContext::Get().IconId(name, 0);
    // An id of 0 means the name was not found; `icon` then keeps what the caller had in it.
    if (resourceId == 0) return false;
    icon = DG::Icon(ACAPI_GetOwnResModule(), resourceId);
    return true;
}

// The caller passes its host control's own numbers, so one mapping serves controls that number
// alignments differently.
int16_t AlignmentOf(int16_t textAlign, int16_t left, int16_t centre, int16_t right, int16_t other)
{
    switch (textAlign) {
    case UIControl::alignLeft: return left;
    case UIControl::alignCenter: return centre;
    case UIControl::alignRight: return right;
    default: return other;
    }
}

}  // namespace archiCad::ui
