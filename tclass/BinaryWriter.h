// Writer of the binary object format: a schema record per class on its first use in a
// stream, then per object an object record, a members record and, when the class
// gives any, an extra block record. Integers are little-endian, texts end in a NUL.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tclass {

class Class;
class ClassDress;

// Record tags of the format.
enum BinaryTag : uint8_t {
    schemaTag = 0,
    objectTag = 1,
    membersTag = 3,
    extraTag = 4,
};

// Bits of a schema member entry's flags.
enum BinaryMemberFlag : uint8_t {
    listEntry = 1,         // each members record stores the element count
    fixedCountEntry = 2,   // the schema stores a count of 2 or more
    varyingSizeEntry = 4,  // each element's length precedes it; the schema stores no size
};

// Class name to class index, one per stream.
using BinarySchemaTable = std::map<std::string, uint16_t>;

// The class index of the descriptor's class in this stream, writing its schema record
// on first use; then appends the object record.
uint16_t BinarySchemaIndex(const ClassDress& descriptor, std::vector<uint8_t>& bytes, BinarySchemaTable& table);

void WriteBinarySchema(const ClassDress& descriptor, std::vector<uint8_t>& bytes, uint16_t index);

// Appends the members record of `object` and its extra block record, if any. The
// class's extra-bytes hook may append lines to `report`. False when that hook failed:
// the bytes then end after the members record, and the caller discards them.
bool WriteBinaryObject(const ClassDress& descriptor, std::vector<uint8_t>& bytes, const Class* object,
                       std::vector<std::string>& report);
// The same records with an extra block the class's hook made beforehand (none when empty).
void WriteBinaryObject(const ClassDress& descriptor, std::vector<uint8_t>& bytes, const Class* object,
                       std::span<const uint8_t> extra);

}  // namespace tclass
