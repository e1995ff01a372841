// The class descriptor: member list, member creators and whole-object operations.
#include "tclass/ClassDress.h"

#include <algorithm>

#include "foundation/Guid.h"
#include "tclass/Class.h"
#include "tclass/ClassInfo.h"

namespace tclass {

// Builds and serves the list of member descriptors through which generic code reaches into an
// object. The creators, called from descriptor constructors, funnel into AddVar or AddSlot and
// append in order of declaration. Link then sorts the list by offset, once, so members should be
// declared before it runs. Lookup, copying and the binary writer all walk that list. The hooks at
// the end are neutral defaults for classes that add nothing of their own.
ClassDress::~ClassDress()
{
    // Owned variables are deleted here in the body, while the enumTables they may point into still
    // exist; those are destroyed after it.
    for (DressSlot& slot : members)
        if (slot.owned) delete slot.member;
}

// From here on an index into members means offset order: members declared at offsets 16, 0 and 8
// become 0, 8, 16.
void ClassDress::Link(ClassInfo* record)
{
    if (linked) return;
    linked = true;
    classInfo = record;
    // Stable, so that binding declarations (all at offset 0) keep their declared order.
    std::stable_sort(members.begin(), members.end(),
                     [](const DressSlot& a, const DressSlot& b) { return a.member->offset < b.member->offset; });
}

// The size is that of one element, so three doubles are 8 and 3, not 24. The extra flags are added
// to those a new VarDress starts with, and the slot owns the variable.
VarDress* ClassDress::AddVar(const std::string& memberName, uint64_t memberOffset, ValueType type, uint64_t size,
                             uint64_t elements, uint32_t extraFlags, uint8_t unit)
{
    auto* var = new VarDress;
    var->owner = this;
    var->name = memberName;
    var->offset = memberOffset;
    var->elementSize = size;
    var->count = elements;
    var->valueType = type;
    var->unitCode = unit;
    var->flags |= extraFlags;
    members.push_back({true, var});
    return var;
}

VarDress* ClassDress::AddEnum(const std::string& memberName, uint64_t memberOffset, const EnumTable& table,
                              uint64_t elements, uint32_t extraFlags)
{
    // Each table copy has its own allocation, so the pointer kept in the variable survives growth
    // of the vector, and the caller's table may be a temporary.
    enumTables.push_back(std::make_unique<EnumTable>(table));
    VarDress* var = AddVar(memberName, memberOffset, ValueType::Int16, 2, elements, extraFlags, 0);
    var->enumTable = enumTables.back().get();
    return var;
}

VarDress* ClassDress::AddBoolVar(const std::string& n, uint64_t o, uint8_t u)
{
    VarDress* var = AddVar(n, o, ValueType::UInt8, 1, 1, 0, u);
    // The storage is a plain byte; this mark is what sets the member apart from a small number.
    var->boolean = true;
    return var;
}
VarDress* ClassDress::AddBool2Var(const std::string& n, uint64_t o, uint8_t u)
{
    VarDress* var = AddVar(n, o, ValueType::UInt8, 1, 2, 0, u);
    var->boolean = true;
    return var;
}
VarDress* ClassDress::AddUInt8x2Var(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::UInt8, 1, 2, 0, u);
}
VarDress* ClassDress::AddInt16Var(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Int16, 2, 1, 0, u);
}
VarDress* ClassDress::AddInt16x2Var(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Int16, 2, 2, 0, u);
}
VarDress* ClassDress::AddInt16x4Var(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Int16, 2, 4, 0, u);
}
VarDress* ClassDress::AddInt32Var(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Int32, 4, 1, 0, u);
}
VarDress* ClassDress::AddInt32VectorVar(const std::string& n, uint64_t o, uint8_t u)
{
    // The size and count describe one element; the list flag says that the real number comes from
    // the object.
    return AddVar(n, o, ValueType::Int32, 4, 1, listFlag, u);
}
VarDress* ClassDress::AddFloatVar(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Float, 4, 1, 0, u);
}
VarDress* ClassDress::AddFloat3Var(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Float, 4, 3, 0, u);
}
VarDress* ClassDress::AddFloat3VarB(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Float, 4, 3, 0, u);
}
VarDress* ClassDress::AddDoubleVar(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Double, 8, 1, 0, u);
}
VarDress* ClassDress::AddDouble2Var(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Double, 8, 2, 0, u);
}
// The controls' name for the same member kind.
VarDress* ClassDress::AddDoublex2Var(const std::string& n, uint64_t o, uint8_t u) { return AddDouble2Var(n, o, u); }
VarDress* ClassDress::AddDouble3Var(const std::string& n, uint64_t o, uint8_t u)
{
    return AddVar(n, o, ValueType::Double, 8, 3, 0, u);
}
VarDress* ClassDress::AddGuidVar(const std::string& n, uint64_t o, uint8_t u)
{
    // This size goes into the schema, and the reader refuses a stored member of another size, so
    // changing the layout of Guid affects existing data.
    return AddVar(n, o, ValueType::Guid, sizeof(tutil::Guid), 1, 0, u);
}

VarDress* ClassDress::AddStringVar(const std::string& n, uint64_t o, uint8_t u)
{
    VarDress* var = AddVar(n, o, ValueType::Text, sizeof(std::string), 1, 0, u);
    // With the flag cleared, the writer puts a length before each text. The sizeof given above is
    // the in-memory size of the string object and is not written to the schema.
    var->flags &= ~fixedSizeFlag;
    return var;
}

VarDress* ClassDress::AddEnumMember(const std::string& n, uint64_t o, const EnumTable& t)
{
    return AddEnum(n, o, t, 1, 0);
}
VarDress* ClassDress::AddEnumArrayMember(const std::string& n, uint64_t o, const EnumTable& t)
{
    return AddEnum(n, o, t, 4, 0);
}
VarDress* ClassDress::AddEnumListMember(const std::string& n, uint64_t o, const EnumTable& t)
{
    return AddEnum(n, o, t, 1, listFlag);
}

Dress* ClassDress::AddSlot(const std::string& memberName)
{
    auto* slot = new Dress;
    slot->owner = this;
    slot->name = memberName;
    // Assigned rather than added, so savedFlag is absent.
    slot->flags = fixedSizeFlag | plainKind;
    members.push_back({true, slot});
    return slot;
}

VarDress* ClassDress::AddFloatBinding(const std::string& memberName, uint8_t unit)
{
    VarDress* var = AddVar(memberName, 0, ValueType::Float, 0, 1, 0, unit);
    // Replaces the flags from AddVar, dropping the saved state. The transient flag also keeps a
    // stored entry of the same name from being written at offset 0, where the binding has no
    // storage.
    var->flags = fixedSizeFlag | transientFlag | varKind;
    return var;
}

VarDress* ClassDress::AddInt16Binding(const std::string& memberName)
{
    VarDress* var = AddVar(memberName, 0, ValueType::Int16, 0, 1, 0, 0);
    var->flags = fixedSizeFlag | transientFlag | varKind;
    return var;
}

uint64_t ClassDress::GetCount(const Class*) const { return 1; }

std::string ClassDress::ToText(const void* element) const
{
    // The element must be a non-null pointer to a Class, since the cast from void* cannot check
    // it.
    const ClassInfo* record = static_cast<const Class*>(element)->GetClassInfo();
    return record ? record->name : std::string();
}

// Reports success and ignores the text, as a class name is nothing to assign.
bool ClassDress::FromText(void*, const std::string&) const { return true; }

// Here count limits members, not elements: a count of 2 copies the first two in list order, each
// with its own full element count. A count beyond the list stops at its end.
void ClassDress::CopyMember(const Class* source, Class* destination, uint64_t count) const
{
    for (uint64_t i = 0; i < count && i < members.size(); ++i)
        members[i].member->CopyMember(source, destination, members[i].member->GetCount(source));
}

uint64_t ClassDress::GetMemberCount() const { return members.size(); }

const Dress* ClassDress::GetMember(uint64_t index) const
{
    return index < members.size() ? members[index].member : nullptr;
}

const Dress* ClassDress::FindMember(const std::string& memberName) const
{
    // Keeps an empty name from matching a member that has none.
    if (memberName.empty()) return nullptr;
    for (const DressSlot& slot : members)
        if (slot.member->name == memberName) return slot.member;
    return nullptr;
}

// Searches depth first, looking inside each member before going on to the next. Creators leave the
// key at -1, so only members given a key of their own can be told apart this way.
const Dress* ClassDress::FindByKey(int16_t memberKey) const
{
    for (const DressSlot& slot : members) {
        if (slot.member->key == memberKey) return slot.member;
        if (const Dress* found = slot.member->FindByKey(memberKey)) return found;
    }
    return nullptr;
}

bool ClassDress::IsKindOf(const Class* object) const
{
    // classInfo is null until Link has run, so an unregistered descriptor matches no object.
    if (!classInfo || !object) return false;
    const ClassInfo* record = object->GetClassInfo();
    return record && ClassInfo::IsKindOf(*classInfo, *record);
}

const ClassInfo* ClassDress::GetClassInfo() const { return classInfo; }

bool ClassDress::WriteExtraBinary(const Class*, std::vector<uint8_t>& bytes, std::vector<std::string>&) const
{
    // An empty block makes the writer leave out the extra record.
    bytes.clear();
    return true;
}

bool ClassDress::ReadExtraBinary(Class*, const uint8_t*, uint64_t, uint16_t, uint16_t) const { return true; }

void ClassDress::OnMemberChanged(const std::string&, Class*) const {}

}  // namespace tclass
