// tclass::Dress: the plain member descriptor. It says where a member lives inside an
// object, how many elements it has and how an element becomes text and bytes; the
// variable and class descriptors derive from it, so one interface describes both a
// member and a whole object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tclass/ObjectHandle.h"

namespace tclass {

class Class;
class ClassDress;
class ClassInfo;

class Dress {
public:
    // Bits of `flags`.
    static constexpr uint32_t kindMask = 0x07;
    static constexpr uint32_t plainKind = 0;
    static constexpr uint32_t varKind = 1;
    static constexpr uint32_t classKind = 3;
    static constexpr uint32_t listFlag = 0x08;       // a std::vector of elements at `offset`
    static constexpr uint32_t transientFlag = 0x10;  // binding value without storage
    static constexpr uint32_t savedFlag = 0x20;
    static constexpr uint32_t fixedSizeFlag = 0x40;  // every element's bytes are `elementSize`

    const ClassDress* owner = nullptr;
    uint64_t offset = 0;
    uint64_t elementSize = 0;
    std::string name;
    int16_t key = -1;
    uint32_t flags = savedFlag | fixedSizeFlag | plainKind;

    Dress() = default;
    Dress(const Dress&) = delete;
    Dress& operator=(const Dress&) = delete;
    virtual ~Dress();

    virtual uint16_t GetVersion() const;
    virtual uint64_t GetCount(const Class* object) const;
    virtual bool Equals(const Class* a, const Class* b, uint64_t index) const;
    virtual uint64_t GetElementSize(const Class* object, uint64_t index) const;
    virtual std::string ToText(const void* element) const;
    // False, leaving the element as it was, for a text whose value the element cannot
    // hold: a number outside its range or a float that is not finite.
    virtual bool FromText(void* element, const std::string& text) const;
    // Writes the byte form of element `index` at `destination`; returns its size.
    virtual uint64_t WriteBytes(uint8_t* destination, const Class* object, uint64_t index) const;
    // Reads element `index` from `source`, which holds `expectedSize` bytes; 0 means
    // the caller vouches for the element's own size.
    virtual void ReadBytes(const uint8_t* source, Class* object, uint64_t index, uint64_t expectedSize) const;
    virtual void CopyMember(const Class* source, Class* destination, uint64_t count) const;
    virtual uint64_t GetMemberCount() const;
    virtual const Dress* GetMember(uint64_t index) const;
    virtual const Dress* FindMember(const std::string& memberName) const;
    virtual const Dress* FindByKey(int16_t memberKey) const;
    virtual bool IsKindOf(const Class* object) const;
    virtual void WriteExtraText(const Class* object, std::vector<std::string>& lines,
                                const std::string& indentation) const;
    virtual ObjectHandle CreateChild(Class* object, const std::string& childName,
                                     const std::vector<std::string>& values) const;
    virtual const ClassInfo* GetClassInfo() const;

    // Element count of this member in `object`: a list's length, else GetCount.
    virtual uint64_t GetElementCount(const Class* object) const;
    // Gives a list member `count` elements, new ones zero; other members ignore it.
    virtual void ResizeList(Class* object, uint64_t count) const;
    // Address of element `index` inside `object` (inside the vector for a list).
    virtual const uint8_t* ElementAt(const Class* object, uint64_t index) const;
    uint8_t* ElementAt(Class* object, uint64_t index) const
    {
        return const_cast<uint8_t*>(ElementAt(static_cast<const Class*>(object), index));
    }

    // Sets or clears the saved flag; the descriptor, so that a declaration can go on.
    Dress* SetSaved(bool saved);

    bool IsList() const { return flags & listFlag; }
    bool IsFixedSize() const { return flags & fixedSizeFlag; }
    bool IsTransient() const { return flags & transientFlag; }
    // What both formats store: named, saved and backed by storage.
    bool IsStored() const { return !name.empty() && (flags & savedFlag) && !(flags & transientFlag); }
};

}  // namespace tclass
