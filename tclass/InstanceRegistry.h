// tclass::InstanceRegistry: the classes and live objects a page can bind its controls
// to; bases come before the classes derived from them, and an object is listed under
// its own class and every registered base.
#pragma once

#include <string>
#include <vector>

#include "tclass/ObjectHandle.h"

namespace tclass {

class ClassDress;

class InstanceRegistry {
public:
    std::vector<ObjectHandle> entries;

    void AddClass(const ClassDress* descriptor);
    void AddInstance(Class* object);
    // {member, the entry's shared list}; the empty handle when nothing matches. An
    // empty class name matches every entry.
    ObjectHandle FindMember(const std::string& className, const std::string& memberName) const;
};

}  // namespace tclass
