// The bindable classes and objects of a page. The kind tests walk the parents, so that a
// registry filled before the class tree is numbered orders and lists its classes right.
#include "tclass/InstanceRegistry.h"

#include "tclass/Class.h"

namespace tclass {

void InstanceRegistry::AddClass(const ClassDress* descriptor)
{
    if (!descriptor) return;
    const ClassInfo* added = descriptor->GetClassInfo();
    ObjectHandle entry{descriptor, std::make_shared<ObjectList>()};
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const ClassInfo* record = it->descriptor ? it->descriptor->GetClassInfo() : nullptr;
        if (!record || !added || !ClassInfo::IsDerivedFrom(record, added)) continue;
        if (record == added) return;
        entries.insert(it, entry);
        return;
    }
    entries.push_back(entry);
}

void InstanceRegistry::AddInstance(Class* object)
{
    const ClassInfo* record = object ? object->GetClassInfo() : nullptr;
    for (ObjectHandle& entry : entries)
        if (entry.IsValid() && ClassInfo::IsDerivedFrom(record, entry.descriptor->GetClassInfo()))
            entry.objects->push_back(object);
}

ObjectHandle InstanceRegistry::FindMember(const std::string& className, const std::string& memberName) const
{
    if (memberName.empty()) return {};
    for (const ObjectHandle& entry : entries) {
        if (!entry.descriptor) continue;
        if (!className.empty() && entry.descriptor->name != className) continue;
        const Dress* member = entry.descriptor->FindMember(memberName);
        if (entry.objects && member) return {member, entry.objects};
    }
    return {};
}

}  // namespace tclass
