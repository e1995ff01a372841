// Registration helpers shared by the scene classes: the factory of a class, and
// creation through the class registry so that replacing classes are made instead.
#pragma once

#include "tclass/Class.h"
#include "tclass/ClassInfo.h"

#include <string>

namespace t3d {

template <class X>
tclass::Class* MakeInstance()
{
    return new X;
}

// A new object of the class that `record` stands for (the replacing class when it was
// replaced); null when that class has no factory or makes nothing of kind X.
template <class X>
X* CreateThroughRegistry(tclass::ClassInfo& record)
{
    const tclass::ClassInfo* final = record.Final();
    tclass::Class* made = final->factory ? final->factory() : nullptr;
    X* item = dynamic_cast<X*>(made);
    if (item == nullptr) {
        delete made;
    }
    return item;
}

// Registration of a class that declares no members of its own: it shares the
// descriptor of its parent when the parent has one, else gets an empty one.
void RegisterSharingDress(tclass::ClassInfo& record, tclass::ClassInfo& parent, const std::string& name,
                          tclass::Factory factory);

}  // namespace t3d
