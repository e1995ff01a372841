// tclass::ObjectHandle: a descriptor (a class or one member) paired with a shared list
// of objects, the currency of the text format, member-wise copying and UI bindings.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tclass {

class Class;
class Dress;

using ObjectList = std::vector<Class*>;

class ObjectHandle {
public:
    const Dress* descriptor = nullptr;
    std::shared_ptr<ObjectList> objects;

    bool IsValid() const { return descriptor && objects; }
    // The object the formats and copying work on; none for an empty handle or list.
    Class* First() const { return objects && !objects->empty() ? objects->front() : nullptr; }

    // Copies the members shared by the two first objects' classes from `source` into
    // this handle's first object. Classes that are not related (neither derived from
    // the other) share no members: nothing is copied and the result is false.
    bool CopyFrom(const ObjectHandle& source) const;

    // Tells the class owning this member descriptor that the member of the object at
    // `index` changed.
    void NotifyChanged(size_t index) const;
};

}  // namespace tclass
