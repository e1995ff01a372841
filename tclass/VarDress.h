// tclass::VarDress: a member variable of one of the eight value types, a fixed array
// of them or a std::vector of them, with its text and byte forms; and
// tclass::EnumEntry, one entry of an enumeration table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tclass/Dress.h"

namespace tclass {

enum class ValueType : uint8_t {
    Int8 = 0,
    UInt8 = 1,  // booleans too
    Int16 = 2,  // enumerations too
    Int32 = 3,
    Float = 4,
    Double = 5,
    Text = 6,  // std::string
    Guid = 7,  // tutil::Guid
};

struct EnumEntry {
    std::string name;   // what the formats store
    std::string label;  // what the UI shows
    std::string extra;  // not read by tclass
};

using EnumTable = std::vector<EnumEntry>;

class VarDress : public Dress {
public:
    uint64_t count = 1;                    // elements per object; 1 for a list
    const EnumTable* enumTable = nullptr;  // a copy owned by the class descriptor
    ValueType valueType = ValueType::Int32;
    uint8_t unitCode = 0;  // 0 plain, 1 angle, 2 percentage, 3 position
    // A bool member (UInt8): any stored non-zero value reads as true, so that the
    // member never holds a byte that is not a bool.
    bool boolean = false;

    VarDress() { flags = savedFlag | fixedSizeFlag | varKind; }

    uint64_t GetCount(const Class* object) const override;
    bool Equals(const Class* a, const Class* b, uint64_t index) const override;
    uint64_t GetElementSize(const Class* object, uint64_t index) const override;
    std::string ToText(const void* element) const override;
    bool FromText(void* element, const std::string& text) const override;
    uint64_t WriteBytes(uint8_t* destination, const Class* object, uint64_t index) const override;
    void ReadBytes(const uint8_t* source, Class* object, uint64_t index, uint64_t expectedSize) const override;
    void CopyMember(const Class* source, Class* destination, uint64_t count) const override;

    uint64_t GetElementCount(const Class* object) const override;
    void ResizeList(Class* object, uint64_t newCount) const override;
    const uint8_t* ElementAt(const Class* object, uint64_t index) const override;
    using Dress::ElementAt;
};

}  // namespace tclass
