// The mixed state and the plain variable of a binding.
#include "LIB_ArchiCad/controls/Binding.h"

namespace archiCad::ui {

bool Binding::IsMixed(uint16_t arrayIndex) const
{
    if (!descriptor || !objects || objects->size() < 2) return false;
    // An element past a member's end is never read: an object without it differs from one with it.
    const tclass::Class* first = objects->front();
    const bool firstHasIt = arrayIndex < descriptor->GetElementCount(first);
    for (size_t i = 1; i < objects->size(); ++i) {
        const tclass::Class* other = (*objects)[i];
        const bool otherHasIt = arrayIndex < descriptor->GetElementCount(other);
        if (firstHasIt != otherHasIt) return true;
        if (firstHasIt && !descriptor->Equals(first, other, arrayIndex)) return true;
    }
    return false;
}

const tclass::VarDress* Binding::PlainVariable() const
{
    if (!objects || !descriptor || (descriptor->flags & tclass::Dress::kindMask) != tclass::Dress::varKind)
        return nullptr;
    return dynamic_cast<const tclass::VarDress*>(descriptor);
}

}  // namespace archiCad::ui
