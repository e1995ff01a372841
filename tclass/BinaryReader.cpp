// Bounded reading of schema, object, members and extra block records.
#include "tclass/BinaryReader.h"

#include "foundation/ByteBuffer.h"
#include "tclass/BinaryWriter.h"
#include "tclass/Class.h"

namespace tclass {

using tutil::ByteBuffer;

// Turns a byte range back into objects, moving one cursor, pos, through tagged records. ReadSchema
// files the stored layout of a class under its index in schemas; an object record then names such
// an index, and the entry found there tells ReadMembers how to walk bytes that carry no names of
// their own. So a schema has to be read before the first object that uses it. ReadObject runs the
// sequence for one object, while the record methods serve callers that read the tags themselves.
// Stored entries meet the class's members by name, so the two lists may differ.
const char* BinaryReadResultText(BinaryReadResult result)
{
    switch (result) {
    case BinaryReadResult::ok: return "ok";
    case BinaryReadResult::truncated: return "the data ends inside a record";
    case BinaryReadResult::badSchema: return "a class schema record is damaged";
    case BinaryReadResult::unknownSchema: return "an object names a class index without schema";
    case BinaryReadResult::unknownClass: return "an object's class is not registered";
    case BinaryReadResult::wrongMemberSize: return "a stored member does not have the class's element size";
    case BinaryReadResult::extraRejected: return "an object's extra block is damaged";
    case BinaryReadResult::unexpectedRecord: return "a record stands where it does not belong";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "unknown";
}

namespace {

// Needs pos at or before end: a negative difference would turn into a huge size and defeat the
// bounds checks built on it.
size_t Remaining(const uint8_t* pos, const uint8_t* end) { return static_cast<size_t>(end - pos); }

// A NUL-terminated text that ends before `end`.
bool ReadText(const uint8_t*& pos, const uint8_t* end, std::string& text)
{
    // The reported length has to be the text plus its NUL; any other length fails and leaves pos
    // where it was.
    const size_t used = ByteBuffer::ReadString(pos, end, text);
    if (used != text.size() + 1) return false;
    pos += used;
    return true;
}

// The ByteBuffer function is a template argument, and a read counts as whole when it used
// sizeof(T) bytes. pos moves by the reported length before that is judged, so a caller that must
// stay put on failure reads through a copy of pos.
template <class T, size_t (*Read)(const uint8_t*, const uint8_t*, T&)>
bool ReadValue(const uint8_t*& pos, const uint8_t* end, T& value)
{
    const size_t used = Read(pos, end, value);
    pos += used;
    return used == sizeof(T);
}

bool ReadU8(const uint8_t*& p, const uint8_t* e, uint8_t& v) { return ReadValue<uint8_t, ByteBuffer::ReadU8>(p, e, v); }
bool ReadU16(const uint8_t*& p, const uint8_t* e, uint16_t& v)
{
    return ReadValue<uint16_t, ByteBuffer::ReadU16>(p, e, v);
}
bool ReadU64(const uint8_t*& p, const uint8_t* e, uint64_t& v)
{
    return ReadValue<uint64_t, ByteBuffer::ReadU64>(p, e, v);
}

// The class's member of a stored entry's name, when it has storage to receive it.
const Dress* Receiver(const ClassDress* descriptor, const BinarySchemaMember& stored)
{
    if (!descriptor) return nullptr;
    const Dress* member = descriptor->FindMember(stored.name);
    // Without storage there is nothing to write to, so a transient member is treated like an
    // unknown name and its stored bytes are passed over.
    return member && !member->IsTransient() ? member : nullptr;
}

const ClassDress* DescriptorOf(const Class* object) { return object ? object->GetClassInfo()->dress : nullptr; }

}  // namespace

// Parses through the copy p and commits at the end: on any failure pos and schemas stay as they
// were.
BinaryReadResult BinaryReader::ReadSchema()
{
    const uint8_t* p = pos;
    uint16_t index = 0, memberCount = 0;
    BinarySchemaEntry entry;
    if (!ReadU16(p, end, index) || !ReadU16(p, end, entry.version) || !ReadText(p, end, entry.name) ||
        !ReadU16(p, end, memberCount))
        return BinaryReadResult::truncated;
    // Each entry takes at least its flags byte and its name's NUL.
    if (memberCount > Remaining(p, end) / 2) return BinaryReadResult::truncated;
    entry.members.resize(memberCount);
    for (BinarySchemaMember& member : entry.members) {
        uint8_t entryFlags = 0;
        if (!ReadU8(p, end, entryFlags)) return BinaryReadResult::truncated;
        member.isList = entryFlags & listEntry;
        // Without this flag the count keeps its default of 1; for a list, each members record
        // brings its own count instead.
        if ((entryFlags & fixedCountEntry) && !ReadU64(p, end, member.count)) return BinaryReadResult::truncated;
        if (!(entryFlags & varyingSizeEntry)) {
            if (!ReadU64(p, end, member.elementSize)) return BinaryReadResult::truncated;
            // An elementSize of 0 marks varying elements in BinarySchemaMember, so a fixed size of
            // 0 would later be walked as length-prefixed data.
            if (member.elementSize == 0) return BinaryReadResult::badSchema;
        }
        if (!ReadText(p, end, member.name)) return BinaryReadResult::truncated;
    }
    schemas[index] = std::move(entry);
    pos = p;
    return BinaryReadResult::ok;
}

// The entry points into schemas. Adding other indexes leaves it valid, but a later schema record
// with the same index overwrites what it points to.
BinaryReadResult BinaryReader::ReadObjectRecord(const BinarySchemaEntry*& entry)
{
    uint16_t index = 0;
    if (!ReadU16(pos, end, index)) return BinaryReadResult::truncated;
    auto it = schemas.find(index);
    entry = it == schemas.end() ? nullptr : &it->second;
    return entry ? BinaryReadResult::ok : BinaryReadResult::unknownSchema;
}

BinaryReadResult BinaryReader::ReadMembers(const BinarySchemaEntry& entry, Class* object)
{
    // Without an object there is no descriptor, so no entry finds a receiver: both passes walk the
    // record and change nothing.
    const ClassDress* descriptor = DescriptorOf(object);

    // Check pass: every count and length within the data, every stored size matching
    // the member that will receive it. Nothing is changed yet.
    const uint8_t* p = pos;
    // A mismatch is noted rather than returned at once, because the rest of the record must still
    // be measured to find its end.
    bool sizesMatch = true;
    for (const BinarySchemaMember& stored : entry.members) {
        uint64_t count = stored.count;
        if (stored.isList && !ReadU64(p, end, count)) return BinaryReadResult::truncated;
        if (const Dress* member = Receiver(descriptor, stored)) {
            const bool storedFixed = stored.elementSize != 0;
            // Both sides must agree on fixed or varying, and fixed sizes must be equal: a stored
            // 4-byte element is not converted for an 8-byte member.
            if (storedFixed != member->IsFixedSize() || (storedFixed && stored.elementSize != member->elementSize))
                sizesMatch = false;
        }
        if (stored.elementSize != 0) {
            // Dividing avoids the overflow that count * elementSize could have. With 20 bytes left
            // and 8-byte elements, 20 / 8 gives 2, so a count of 3 is refused.
            if (count > Remaining(p, end) / stored.elementSize) return BinaryReadResult::truncated;
            p += count * stored.elementSize;
            continue;
        }
        // Each varying element has at least its 8-byte length, so 24 bytes left allow at most 3.
        // This also bounds the loop below before it starts.
        if (count > Remaining(p, end) / sizeof(uint64_t)) return BinaryReadResult::truncated;
        for (uint64_t i = 0; i < count; ++i) {
            uint64_t length = 0;
            if (!ReadU64(p, end, length) || length > Remaining(p, end)) return BinaryReadResult::truncated;
            p += length;
        }
    }
    const uint8_t* recordEnd = p;
    // A well-formed record that does not fit the class is passed over whole, so that a
    // framing stream can go on with the records after it.
    if (!sizesMatch) {
        pos = recordEnd;
        return BinaryReadResult::wrongMemberSize;
    }

    // Apply pass over the checked bytes.
    p = pos;
    for (const BinarySchemaMember& stored : entry.members) {
        uint64_t count = stored.count;
        if (stored.isList) ReadU64(p, end, count);
        const Dress* member = Receiver(descriptor, stored);
        // A list takes on the stored count, which the check pass has limited by the bytes present.
        // This has to come before GetElementCount, which sets how many elements are accepted.
        if (member && member->IsList()) member->ResizeList(object, count);
        // Surplus stored elements are skipped: if 4 are stored and the member holds 3, the fourth
        // only moves p. If fewer are stored, the remaining elements of a member that is no list
        // keep their values.
        const uint64_t receivable = member ? member->GetElementCount(object) : 0;
        for (uint64_t i = 0; i < count; ++i) {
            uint64_t length = stored.elementSize;
            if (length == 0) ReadU64(p, end, length);
            // A text needs at least its NUL; an empty length carries no value.
            if (i < receivable && length != 0) member->ReadBytes(p, object, i, length);
            p += length;
        }
    }
    pos = recordEnd;
    return BinaryReadResult::ok;
}

BinaryReadResult BinaryReader::ReadExtra(const BinarySchemaEntry& entry, Class* object)
{
    std::span<const uint8_t> block;
    if (BinaryReadResult result = TakeExtra(block); result != BinaryReadResult::ok) return result;
    return ReadExtraFrom(entry.version, object, block);
}

// The block is a view into the reader's data, not a copy, so that data must outlive any later
// ReadExtraFrom call.
BinaryReadResult BinaryReader::TakeExtra(std::span<const uint8_t>& block)
{
    uint64_t length = 0;
    if (!ReadU64(pos, end, length) || length > Remaining(pos, end)) return BinaryReadResult::truncated;
    block = {pos, static_cast<size_t>(length)};
    pos += length;
    return BinaryReadResult::ok;
}

BinaryReadResult BinaryReader::ReadExtraFrom(uint16_t classVersion, Class* object, std::span<const uint8_t> block) const
{
    const ClassDress* descriptor = DescriptorOf(object);
    // The hook gets the version from the stored schema as well as the stream's, so it can tell
    // older layouts apart. Without a descriptor the block is ignored and the result is ok.
    if (descriptor && !descriptor->ReadExtraBinary(object, block.data(), block.size(), classVersion, streamVersion))
        return BinaryReadResult::extraRejected;
    return BinaryReadResult::ok;
}

// The object is built in a local owner and handed over at the very end, so every early return
// destroys the partly filled object and leaves the caller's pointer empty. A wrongMemberSize from
// ReadMembers also ends the read here.
BinaryReadResult BinaryReader::ReadObject(ClassInfo* searchRoot, std::unique_ptr<Class>& object)
{
    object.reset();
    uint8_t tag = 0;
    // Takes in any number of schema records; the loop ends holding the first other tag, or when
    // the data runs out.
    while (ReadU8(pos, end, tag) && tag == schemaTag)
        if (BinaryReadResult result = ReadSchema(); result != BinaryReadResult::ok) return result;
    if (tag != objectTag) return AtEnd() ? BinaryReadResult::truncated : BinaryReadResult::unexpectedRecord;

    const BinarySchemaEntry* entry = nullptr;
    if (BinaryReadResult result = ReadObjectRecord(entry); result != BinaryReadResult::ok) return result;
    ClassInfo* record = ClassInfo::FindByName(searchRoot, entry->name);
    // A registered class without a factory cannot be instantiated and ends as unknownClass, just
    // like a missing one.
    std::unique_ptr<Class> made(record && record->factory ? record->factory() : nullptr);
    if (!made) return BinaryReadResult::unknownClass;

    if (!ReadU8(pos, end, tag)) return BinaryReadResult::truncated;
    if (tag != membersTag) return BinaryReadResult::unexpectedRecord;
    if (BinaryReadResult result = ReadMembers(*entry, made.get()); result != BinaryReadResult::ok) return result;
    // The tag is only peeked at: any other byte belongs to the next record and must stay unread
    // for the next call.
    if (!AtEnd() && *pos == extraTag) {
        ++pos;
        if (BinaryReadResult result = ReadExtra(*entry, made.get()); result != BinaryReadResult::ok) return result;
    }
    object = std::move(made);
    return BinaryReadResult::ok;
}

}  // namespace tclass
