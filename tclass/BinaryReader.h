// Reader of the binary object format. Every read is bounded by the end of the data; a
// record that is cut off, inconsistent or larger than the data is reported, never read
// past, and a whole-object read that fails leaves no object behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tclass {

class Class;
class ClassInfo;

struct BinarySchemaMember {
    std::string name;
    bool isList = false;
    uint64_t count = 1;        // the stored count, else 1
    uint64_t elementSize = 0;  // 0: elements vary in size
};

struct BinarySchemaEntry {
    uint16_t version = 0;
    std::string name;
    std::vector<BinarySchemaMember> members;
};

enum class BinaryReadResult : uint8_t {
    ok,
    truncated,         // a record runs past the end of the data
    badSchema,         // a schema record that no writer makes (a fixed element size of 0)
    unknownSchema,     // an object record whose class index has no schema record
    unknownClass,      // the schema's class is not registered or has no factory
    wrongMemberSize,   // a stored member whose element size differs from the class's
    extraRejected,     // the class refused its extra block
    unexpectedRecord,  // a tag that does not belong where it stands
};

// Short English description of a result, for messages and logs.
const char* BinaryReadResultText(BinaryReadResult result);

class BinaryReader {
public:
    const uint8_t* pos;
    const uint8_t* end;
    uint16_t streamVersion;
    std::map<uint16_t, BinarySchemaEntry> schemas;  // a later record replaces an earlier one

    BinaryReader(const uint8_t* data, size_t size, uint16_t version = 0)
        : pos(data), end(data + size), streamVersion(version)
    {
    }

    bool AtEnd() const { return pos >= end; }

    // Record bodies, each read after its tag byte.
    BinaryReadResult ReadSchema();
    BinaryReadResult ReadObjectRecord(const BinarySchemaEntry*& entry);
    // Applies the members record to `object` (none: reads past it). The record is
    // checked whole before any member is changed; a record that is whole but stores a
    // member in another size than the class's is read past and changes nothing.
    BinaryReadResult ReadMembers(const BinarySchemaEntry& entry, Class* object);
    BinaryReadResult ReadExtra(const BinarySchemaEntry& entry, Class* object);
    // The two halves of ReadExtra, for a reader that expands extra blocks later: the
    // record's bytes, read past; then the class's reading of them. ReadExtraFrom changes
    // nothing but `object`, so blocks of different objects may be read at once.
    BinaryReadResult TakeExtra(std::span<const uint8_t>& block);
    BinaryReadResult ReadExtraFrom(uint16_t classVersion, Class* object, std::span<const uint8_t> block) const;

    // One object: any schema records, its object record, its members record and an
    // optional extra block. The class is looked up by name below `searchRoot`.
    BinaryReadResult ReadObject(ClassInfo* searchRoot, std::unique_ptr<Class>& object);
};

}  // namespace tclass
