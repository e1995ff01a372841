// The five parts every reflected control class has, written once: its class record (built
// empty at the first call of StaticClassInfo), the classInfo pointer that start-up sets and
// GetClassInfo answers, the creator Create, and RegisterClass, which links the record under
// the record of the C++ base class (none for the root UIControl) and gives it a descriptor:
// a new one of the class's own Dress type when the class declares one, else the parent's.
#pragma once

#include <new>
#include <type_traits>

#include "tclass/Class.h"

namespace archiCad::ui {

// Registration of one control record: its name, its place under `parent` (replacements
// followed; none for a root), the list of all records, the creator, the descriptor (`own`,
// else the parent's when it has one, else a new control descriptor), the all-zero GUID and
// version 0.
void RegisterControlRecord(tclass::ClassInfo& record, tclass::ClassInfo* parent, const char* name,
                           tclass::Factory factory, tclass::ClassDress* own);

template <class Self, class Base>
class ControlClass : public Base {
public:
    using Base::Base;

    static tclass::ClassInfo& StaticClassInfo()
    {
        static tclass::ClassInfo record;
        return record;
    }
    static inline tclass::ClassInfo* classInfo = &StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return classInfo; }

    // A new default object, owned by the caller; null when memory cannot be had.
    static Self* Create() { return new (std::nothrow) Self(); }

    static void RegisterClass()
    {
        tclass::ClassInfo* parent = nullptr;
        if constexpr (!std::is_same_v<Base, tclass::Class>) parent = &Base::StaticClassInfo();
        tclass::ClassDress* own = nullptr;
        if constexpr (!std::is_same_v<typename Self::Dress, typename Base::Dress>) own = new typename Self::Dress;
        RegisterControlRecord(
            StaticClassInfo(), parent, Self::registeredName, []() -> tclass::Class* { return Self::Create(); }, own);
    }
};

}  // namespace archiCad::ui
