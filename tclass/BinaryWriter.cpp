// Schema, object, members and extra block records of the binary object format.
#include "tclass/BinaryWriter.h"

#include "foundation/ByteBuffer.h"
#include "tclass/Class.h"

namespace tclass {

using tutil::ByteBuffer;

// Appends objects to a growing byte vector in the record order the reader expects. For each object
// a caller first uses BinarySchemaIndex, which emits the class's schema if the table does not have
// it yet and then the object record, and next WriteBinaryObject, which adds the members and extra
// records. The members record holds bare values, so it can be read only because it visits the same
// stored members in the same order as the schema. The table must therefore stay with one stream.
uint16_t BinarySchemaIndex(const ClassDress& descriptor, std::vector<uint8_t>& bytes, BinarySchemaTable& table)
{
    // The size is taken before the insertion, so classes are numbered 0, 1, 2 in order of first
    // use. A name already present keeps its index.
    auto [it, added] = table.try_emplace(descriptor.name, static_cast<uint16_t>(table.size()));
    // The schema has to precede the object record, since the reader looks the index up as soon as
    // it meets it.
    if (added) WriteBinarySchema(descriptor, bytes, it->second);
    ByteBuffer::WriteU8(bytes, objectTag);
    ByteBuffer::WriteU16(bytes, it->second);
    return it->second;
}

void WriteBinarySchema(const ClassDress& descriptor, std::vector<uint8_t>& bytes, uint16_t index)
{
    ByteBuffer::WriteU8(bytes, schemaTag);
    ByteBuffer::WriteU16(bytes, index);
    ByteBuffer::WriteU16(bytes, descriptor.GetVersion());
    ByteBuffer::WriteString(bytes, descriptor.name);
    // Kept as an offset because the writes below may reallocate the vector. The zero holds the
    // place until the number of stored members is known.
    const size_t countAt = bytes.size();
    ByteBuffer::WriteU16(bytes, 0);

    uint16_t saved = 0;
    for (uint64_t i = 0; i < descriptor.GetMemberCount(); ++i) {
        const Dress* member = descriptor.GetMember(i);
        // Must remain the same test as in WriteMembersRecord; a member listed in one and left out
        // of the other would shift every value after it.
        if (!member->IsStored()) continue;
        // Asked without an object, since the schema describes the class. Three doubles give count
        // 3, flags 2 and size 8; a single string gives flags 4 and neither number.
        const uint64_t count = member->GetCount(nullptr);
        uint8_t entryFlags = 0;
        if (member->IsList()) entryFlags |= listEntry;
        if (count >= 2) entryFlags |= fixedCountEntry;
        if (!member->IsFixedSize()) entryFlags |= varyingSizeEntry;
        ByteBuffer::WriteU8(bytes, entryFlags);
        if (entryFlags & fixedCountEntry) ByteBuffer::WriteU64(bytes, count);
        if (!(entryFlags & varyingSizeEntry)) ByteBuffer::WriteU64(bytes, member->elementSize);
        ByteBuffer::WriteString(bytes, member->name);
        ++saved;
    }
    ByteBuffer::PutU16(bytes.data() + countAt, saved);
}

namespace {

void WriteMembersRecord(const ClassDress& descriptor, std::vector<uint8_t>& bytes, const Class* object)
{
    ByteBuffer::WriteU8(bytes, membersTag);
    for (uint64_t m = 0; m < descriptor.GetMemberCount(); ++m) {
        const Dress* member = descriptor.GetMember(m);
        if (!member->IsStored()) continue;
        const uint64_t n = member->GetElementCount(object);
        // Only a list's count can differ between objects; for other members the reader takes it
        // from the schema.
        if (member->IsList()) ByteBuffer::WriteU64(bytes, n);
        for (uint64_t i = 0; i < n; ++i) {
            uint64_t length = member->elementSize;
            if (!member->IsFixedSize()) {
                length = member->GetElementSize(object, i);
                ByteBuffer::WriteU64(bytes, length);
            }
            // The room is made first and addressed by offset, because resize may move the buffer.
            // WriteBytes then has to fill exactly the length announced.
            const size_t at = bytes.size();
            bytes.resize(at + length);
            member->WriteBytes(bytes.data() + at, object, i);
        }
    }
}

void WriteExtraRecord(std::vector<uint8_t>& bytes, std::span<const uint8_t> extra)
{
    // An absent record, not one of length 0, stands for no extra bytes; the reader finds another
    // tag, or the end, in its place.
    if (extra.empty()) return;
    ByteBuffer::WriteU8(bytes, extraTag);
    ByteBuffer::WriteU64(bytes, extra.size());
    ByteBuffer::WriteBytes(bytes, extra.data(), extra.size());
}

}  // namespace

bool WriteBinaryObject(const ClassDress& descriptor, std::vector<uint8_t>& bytes, const Class* object,
                       std::vector<std::string>& report)
{
    WriteMembersRecord(descriptor, bytes, object);
    // Collected separately because the record's length goes in front of its bytes.
    std::vector<uint8_t> extra;
    if (!descriptor.WriteExtraBinary(object, extra, report)) return false;
    WriteExtraRecord(bytes, extra);
    return true;
}

void WriteBinaryObject(const ClassDress& descriptor, std::vector<uint8_t>& bytes, const Class* object,
                       std::span<const uint8_t> extra)
{
    WriteMembersRecord(descriptor, bytes, object);
    WriteExtraRecord(bytes, extra);
}

}  // namespace tclass
