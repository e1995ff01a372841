// Member-wise copying between handles and change notices.
#include "tclass/ObjectHandle.h"

#include "tclass/Class.h"

namespace tclass {

namespace {

// True when both objects are of the descriptor's class or derived from it, so that
// each of its members lies at the same offset in both.
bool DescribesBoth(const Dress* descriptor, const Class* a, const Class* b)
{
    const ClassInfo* record = descriptor->GetClassInfo();
    return record && ClassInfo::IsDerivedFrom(a->GetClassInfo(), record) &&
           ClassInfo::IsDerivedFrom(b->GetClassInfo(), record);
}

}  // namespace

bool ObjectHandle::CopyFrom(const ObjectHandle& source) const
{
    Class* to = First();
    const Class* from = source.First();
    if (!descriptor || !source.descriptor || !to || !from) return false;
    // The base class's descriptor names exactly the members both objects have; the
    // classes' own ids are not used, so this holds before numbering too.
    const Dress* shared = DescribesBoth(descriptor, to, from)          ? descriptor
                          : DescribesBoth(source.descriptor, to, from) ? source.descriptor
                                                                       : nullptr;
    if (!shared) return false;
    shared->CopyMember(from, to, shared->GetMemberCount());
    return true;
}

void ObjectHandle::NotifyChanged(size_t index) const
{
    if (!descriptor || !descriptor->owner || !objects || index >= objects->size()) return;
    descriptor->owner->OnMemberChanged(descriptor->name, (*objects)[index]);
}

}  // namespace tclass
