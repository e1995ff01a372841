// tclass::ClassDress: the class descriptor. It lists a class's member descriptors,
// sorted by their offset inside the object once the class registers, and offers the
// member creators that the X::Dress constructors call and the hooks through which a
// class adds nested objects and extra bytes to the formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tclass/Dress.h"
#include "tclass/VarDress.h"

namespace tclass {

struct DressSlot {
    bool owned = false;
    Dress* member = nullptr;
};

class ClassDress : public Dress {
public:
    std::vector<DressSlot> members;  // offset order after Link
    ClassInfo* classInfo = nullptr;
    std::vector<std::unique_ptr<EnumTable>> enumTables;
    bool linked = false;

    ClassDress() { flags = savedFlag | fixedSizeFlag | classKind; }
    ~ClassDress() override;

    // Called by ClassInfo::Register; only the first call has an effect.
    void Link(ClassInfo* record);

    // Member creators: each appends an owned, saved variable with key -1.
    VarDress* AddBoolVar(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddBool2Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    // Two numbers of 0 to 255, not booleans: a stored 2 reads back as 2.
    VarDress* AddUInt8x2Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddInt16Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddInt16x2Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddInt16x4Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddInt32Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddInt32VectorVar(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddFloatVar(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddFloat3Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddFloat3VarB(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddDoubleVar(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddDouble2Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddDoublex2Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddDouble3Var(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddStringVar(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    VarDress* AddGuidVar(const std::string& memberName, uint64_t memberOffset, uint8_t unit = 0);
    // Enumerations: int16 indexes into the descriptor's own copy of `table`.
    VarDress* AddEnumMember(const std::string& memberName, uint64_t memberOffset, const EnumTable& table);
    VarDress* AddEnumArrayMember(const std::string& memberName, uint64_t memberOffset, const EnumTable& table);
    VarDress* AddEnumListMember(const std::string& memberName, uint64_t memberOffset, const EnumTable& table);

    // Binding declarations: no storage in the object, never saved.
    Dress* AddSlot(const std::string& memberName);
    VarDress* AddFloatBinding(const std::string& memberName, uint8_t unit = 0);
    VarDress* AddInt16Binding(const std::string& memberName);

    uint64_t GetCount(const Class* object) const override;
    // The class name of the object at `element`.
    std::string ToText(const void* element) const override;
    bool FromText(void* element, const std::string& text) const override;
    void CopyMember(const Class* source, Class* destination, uint64_t count) const override;
    uint64_t GetMemberCount() const override;
    const Dress* GetMember(uint64_t index) const override;
    const Dress* FindMember(const std::string& memberName) const override;
    const Dress* FindByKey(int16_t memberKey) const override;
    bool IsKindOf(const Class* object) const override;
    const ClassInfo* GetClassInfo() const override;

    // Class-specific bytes of the binary format; nothing by default. False when the
    // bytes could not be made, with a line in `report` saying why.
    virtual bool WriteExtraBinary(const Class* object, std::vector<uint8_t>& bytes,
                                  std::vector<std::string>& report) const;
    // False when the bytes are not acceptable; the reader then drops the object.
    virtual bool ReadExtraBinary(Class* object, const uint8_t* bytes, uint64_t size, uint16_t classVersion,
                                 uint16_t streamVersion) const;
    // True when the two hooks above touch nothing but the object (and, reading, its own
    // members), so that the extra bytes of different objects may be made or read on
    // several threads at once, and before or after the objects' other records.
    virtual bool ExtraBinaryIsIndependent() const { return false; }
    virtual void OnMemberChanged(const std::string& memberName, Class* object) const;

private:
    VarDress* AddVar(const std::string& memberName, uint64_t memberOffset, ValueType type, uint64_t size,
                     uint64_t elements, uint32_t extraFlags, uint8_t unit);
    VarDress* AddEnum(const std::string& memberName, uint64_t memberOffset, const EnumTable& table, uint64_t elements,
                      uint32_t extraFlags);
};

}  // namespace tclass
