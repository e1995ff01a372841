// archiCad::ui::Binding: what a bound control shows, the member descriptor of the bound
// variable and the shared list of the objects that hold it (the list the page's registry
// of bindable objects holds, so objects added later are seen at once). The element that a
// control shows (its array index) stays on the control.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tclass/ObjectHandle.h"
#include "tclass/VarDress.h"

namespace archiCad::ui {

struct Binding : tclass::ObjectHandle {
    // The objects disagree at the element: one from the second on differs from the first.
    // False with fewer than two objects or without a descriptor.
    bool IsMixed(uint16_t arrayIndex) const;
    // 0 without a list.
    size_t ObjectCount() const { return objects ? objects->size() : 0; }
    // The descriptor when there is an object list and it describes a plain variable; else null.
    const tclass::VarDress* PlainVariable() const;
};

}  // namespace archiCad::ui
