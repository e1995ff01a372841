// The root class and its own registration as the parentless "Class".
#include "tclass/Class.h"

namespace tclass {

// Gives the root class its class record, its parentless registration and the handles, a descriptor
// plus a list of one object, through which CopyFrom works.
const ClassInfo* Class::GetClassInfo() const { return &StaticClassInfo(); }

Class::~Class() = default;

bool Class::CopyFrom(const Class& other) { return MakeHandle(this).CopyFrom(MakeHandle(const_cast<Class*>(&other))); }

ClassInfo& Class::StaticClassInfo()
{
    // Built on the first call, so registration code may use it during static initialization,
    // whatever the order.
    static ClassInfo record;
    return record;
}

void Class::RegisterClass()
{
    ClassInfo::RegisterUnder(StaticClassInfo(), nullptr, "Class", "", 0, new Dress, false,
                             []() -> Class* { return new Class; });
}

ObjectHandle Class::MakeHandle(Class* object)
{
    ObjectHandle handle;
    // Null gives a default handle, before any class record is asked for.
    if (!object) return handle;
    handle.descriptor = object->GetClassInfo()->dress;
    handle.objects = std::make_shared<ObjectList>(1, object);
    return handle;
}

}  // namespace tclass
