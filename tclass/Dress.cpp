// The plain member descriptor: a named slot whose element is copied as raw bytes.
#include "tclass/Dress.h"

#include <cstring>

#include "tclass/Class.h"

namespace tclass {

Dress::~Dress() = default;

uint16_t Dress::GetVersion() const { return 0; }

uint64_t Dress::GetCount(const Class*) const { return 1; }

bool Dress::Equals(const Class* a, const Class* b, uint64_t index) const
{
    // Derived descriptors may report a size per element, so the sizes are compared first and
    // memcmp stays within both elements.
    const uint64_t size = GetElementSize(a, index);
    if (size != GetElementSize(b, index)) return false;
    return std::memcmp(ElementAt(a, index), ElementAt(b, index), size) == 0;
}

uint64_t Dress::GetElementSize(const Class*, uint64_t) const { return elementSize; }

std::string Dress::ToText(const void*) const { return {}; }

// True although nothing is stored: false would make the text reader log the value as refused.
bool Dress::FromText(void*, const std::string&) const { return true; }

uint64_t Dress::WriteBytes(uint8_t* destination, const Class* object, uint64_t index) const
{
    std::memcpy(destination, ElementAt(object, index), elementSize);
    return elementSize;
}

void Dress::ReadBytes(const uint8_t* source, Class* object, uint64_t index, uint64_t expectedSize) const
{
    // A size that differs from the element's leaves the member untouched; 0 skips the check.
    if (expectedSize != 0 && expectedSize != elementSize) return;
    std::memcpy(ElementAt(object, index), source, elementSize);
}

void Dress::CopyMember(const Class* source, Class* destination, uint64_t) const
{
    // Copies element 0 alone, matching the count of 1 that GetCount gives here; VarDress overrides
    // this for arrays, texts and lists.
    std::memcpy(ElementAt(destination, 0), ElementAt(source, 0), elementSize);
}

// With no members, WriteText stops after the member's own line and writes no braces.
uint64_t Dress::GetMemberCount() const { return 0; }

const Dress* Dress::GetMember(uint64_t) const { return nullptr; }

const Dress* Dress::FindMember(const std::string&) const { return nullptr; }

const Dress* Dress::FindByKey(int16_t) const { return nullptr; }

bool Dress::IsKindOf(const Class*) const { return false; }

void Dress::WriteExtraText(const Class*, std::vector<std::string>&, const std::string&) const {}

// The empty handle makes the text reader skip the nested block that follows.
ObjectHandle Dress::CreateChild(Class*, const std::string&, const std::vector<std::string>&) const { return {}; }

// Without a class record, ObjectHandle::CopyFrom cannot use this descriptor to relate two objects.
const ClassInfo* Dress::GetClassInfo() const { return nullptr; }

Dress* Dress::SetSaved(bool saved)
{
    if (saved)
        flags |= savedFlag;
    else
        flags &= ~savedFlag;
    return this;
}

uint64_t Dress::GetElementCount(const Class* object) const { return GetCount(object); }

void Dress::ResizeList(Class*, uint64_t) const {}

const uint8_t* Dress::ElementAt(const Class* object, uint64_t index) const
{
    // Elements lie back to back from `offset`: with offset 16 and size 4, element 2 starts at byte
    // 24. The index is not checked against the count.
    return reinterpret_cast<const uint8_t*>(object) + offset + index * elementSize;
}

}  // namespace tclass
