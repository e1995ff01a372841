// The binary object format: exact bytes, round trips, and damaged streams.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "TestClasses.h"
#include "tclass/BinaryReader.h"
#include "tclass/BinaryWriter.h"
#include "tclass/TextFormat.h"

using tclass::BinaryReader;
using tclass::BinaryReadResult;
using tclass::Class;
using namespace tsltest;

namespace {

using Bytes = std::vector<uint8_t>;

class BinaryFormat : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestClasses(); }

    static Bytes Write(const std::vector<const Class*>& objects)
    {
        Bytes bytes;
        tclass::BinarySchemaTable table;
        std::vector<std::string> report;
        for (const Class* object : objects) {
            const tclass::ClassDress& dress = *object->GetClassInfo()->dress;
            tclass::BinarySchemaIndex(dress, bytes, table);
            tclass::WriteBinaryObject(dress, bytes, object, report);
        }
        return bytes;
    }

    static BinaryReadResult Read(const Bytes& bytes, tclass::ClassInfo& root, std::unique_ptr<Class>& object)
    {
        BinaryReader reader(bytes.data(), bytes.size());
        return reader.ReadObject(&root, object);
    }
};

// Builder of little-endian test vectors.
struct Builder {
    Bytes bytes;
    Builder& u8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    Builder& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Builder& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Builder& u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
    Builder& f32(float v)
    {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return u32(u);
    }
    Builder& text(const char* t)
    {
        bytes.insert(bytes.end(), t, t + std::strlen(t) + 1);
        return *this;
    }
    size_t size() const { return bytes.size(); }
};

struct SmallStream {
    Bytes bytes;
    size_t modeSizeAt, sizeCountAt, memberCountAt, nameAt, objectAt, membersAt, labelLengthAt, idsCountAt;
};

// The stream of one Small {mode 2, size 1 2 3, label "abc", ids 5 6 7}, by hand.
SmallStream HandBuiltSmall()
{
    SmallStream s;
    Builder b;
    b.u8(0).u16(0).u16(0);
    s.nameAt = b.size();
    b.text("Small");
    s.memberCountAt = b.size();
    b.u16(4);
    b.u8(0);
    s.modeSizeAt = b.size();
    b.u64(2).text("mode");
    b.u8(2);
    s.sizeCountAt = b.size();
    b.u64(3).u64(4).text("size");
    b.u8(4).text("label");
    b.u8(1).u64(4).text("ids");
    s.objectAt = b.size();
    b.u8(1).u16(0);
    s.membersAt = b.size();
    b.u8(3).u16(2).f32(1).f32(2).f32(3);
    s.labelLengthAt = b.size();
    b.u64(4).text("abc");
    s.idsCountAt = b.size();
    b.u64(3).u32(5).u32(6).u32(7);
    s.bytes = b.bytes;
    return s;
}

void PutU64(Bytes& bytes, size_t at, uint64_t value)
{
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

TEST_F(BinaryFormat, SmallObjectIsWrittenAsTheHandBuiltBytes)
{
    Small small;
    small.mode = 2;
    small.size[0] = 1;
    small.size[1] = 2;
    small.size[2] = 3;
    small.label = "abc";
    small.ids = {5, 6, 7};
    EXPECT_EQ(Write({&small}), HandBuiltSmall().bytes);
}

TEST_F(BinaryFormat, HandBuiltBytesReadBackIntoANewObject)
{
    std::unique_ptr<Class> object;
    ASSERT_EQ(Read(HandBuiltSmall().bytes, Small::StaticClassInfo(), object), BinaryReadResult::ok);
    auto* small = dynamic_cast<Small*>(object.get());
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->mode, 2);
    EXPECT_EQ(small->size[2], 3.0f);
    EXPECT_EQ(small->label, "abc");
    EXPECT_EQ(small->ids, (std::vector<int32_t>{5, 6, 7}));
}

TEST_F(BinaryFormat, EveryValueTypeSurvivesARoundTrip)
{
    Sample written;
    written.tiny = -128;
    written.quad16[2] = -7;
    written.numbers = {};
    written.color[0] = -0.0f;
    written.point3[2] = 6.02e23;
    written.text = "";
    written.paths = {"one", "", "three,with\"quote"};
    written.guid = tutil::GuidFromString("ffeeddcc-bbaa-9988-7766-554433221100");
    written.anchors[3] = 2;
    written.modeList = {1, 2, 0, 1};
    written.unsaved = 1;
    std::unique_ptr<Class> object;
    ASSERT_EQ(Read(Write({&written}), Sample::StaticClassInfo(), object), BinaryReadResult::ok);
    auto* read = dynamic_cast<Sample*>(object.get());
    ASSERT_NE(read, nullptr);
    std::vector<std::string> a, b;
    tclass::WriteText(Class::MakeHandle(&written), a, "");
    tclass::WriteText(Class::MakeHandle(read), b, "");
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::signbit(read->color[0]), true);
    EXPECT_EQ(read->unsaved, 9);  // not saved
}

// A stored byte other than 0 or 1 in a bool member (a damaged or hand-made stream) reads
// as true, so that the member holds a bool; the fuzzer found such a locator's visibility.
TEST_F(BinaryFormat, StoredNonZeroBoolBytesReadAsTrue)
{
    Sample written;
    written.flag = 50;
    written.flags2[0] = 0;
    written.flags2[1] = 200;
    std::unique_ptr<Class> object;
    ASSERT_EQ(Read(Write({&written}), Sample::StaticClassInfo(), object), BinaryReadResult::ok);
    auto* read = dynamic_cast<Sample*>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->flag, 1);
    EXPECT_EQ(read->flags2[0], 0);
    EXPECT_EQ(read->flags2[1], 1);
}

TEST_F(BinaryFormat, OneSchemaPerClassInOrderOfFirstUse)
{
    Small a, b;
    Part part;
    const Bytes bytes = Write({&a, &part, &b});
    BinaryReader reader(bytes.data(), bytes.size());
    std::vector<uint16_t> schemaIndexes;
    std::vector<std::string> created;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<Class> object;
        const size_t before = reader.schemas.size();
        ASSERT_EQ(reader.ReadObject(&Small::StaticClassInfo(), object),
                  i == 1 ? BinaryReadResult::unknownClass : BinaryReadResult::ok);
        if (reader.schemas.size() > before) schemaIndexes.push_back(reader.schemas.rbegin()->first);
        if (i == 1) break;  // "Part" is not below Small; a framing stream would read past it
    }
    EXPECT_EQ(schemaIndexes, (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(reader.schemas.at(1).name, "Part");

    BinaryReader again(bytes.data(), bytes.size());
    int objects = 0;
    for (tclass::ClassInfo* root : {&Small::StaticClassInfo(), &Part::StaticClassInfo(), &Small::StaticClassInfo()}) {
        std::unique_ptr<Class> object;
        ASSERT_EQ(again.ReadObject(root, object), BinaryReadResult::ok);
        ++objects;
    }
    EXPECT_EQ(objects, 3);
    EXPECT_TRUE(again.AtEnd());
    EXPECT_EQ(again.schemas.size(), 2u);
}

TEST_F(BinaryFormat, ExtraBlockIsWrittenOnlyWhenTheClassGivesBytes)
{
    Blob empty;
    Blob full;
    full.payload = "ok-data";
    Bytes bytes;
    tclass::BinarySchemaTable table;
    std::vector<std::string> report;
    const tclass::ClassDress& dress = *Blob::StaticClassInfo().dress;
    tclass::BinarySchemaIndex(dress, bytes, table);
    const size_t start = bytes.size();
    EXPECT_TRUE(tclass::WriteBinaryObject(dress, bytes, &empty, report));
    EXPECT_EQ(bytes.size() - start, 1u + 4u);  // tag 3 and the int32, no tag 4
    EXPECT_TRUE(report.empty());
    tclass::BinarySchemaIndex(dress, bytes, table);
    EXPECT_TRUE(tclass::WriteBinaryObject(dress, bytes, &full, report));
    EXPECT_EQ(report, (std::vector<std::string>{"payload 7"}));

    BinaryReader reader(bytes.data(), bytes.size());
    std::unique_ptr<Class> first, second;
    ASSERT_EQ(reader.ReadObject(&Blob::StaticClassInfo(), first), BinaryReadResult::ok);
    ASSERT_EQ(reader.ReadObject(&Blob::StaticClassInfo(), second), BinaryReadResult::ok);
    EXPECT_EQ(static_cast<Blob*>(first.get())->payload, "");
    EXPECT_EQ(static_cast<Blob*>(second.get())->payload, "ok-data");
}

TEST_F(BinaryFormat, ExtraBytesThatCannotBeMadeFailTheObjectAndAddNoExtraRecord)
{
    Blob refused;
    refused.payload = "ok-data";
    refused.refuseExtra = true;
    Bytes bytes;
    tclass::BinarySchemaTable table;
    std::vector<std::string> report;
    const tclass::ClassDress& dress = *Blob::StaticClassInfo().dress;
    tclass::BinarySchemaIndex(dress, bytes, table);
    const size_t start = bytes.size();
    EXPECT_FALSE(tclass::WriteBinaryObject(dress, bytes, &refused, report));
    EXPECT_EQ(bytes.size() - start, 1u + 4u);  // the members record only
    EXPECT_EQ(report, (std::vector<std::string>{"payload refused"}));
}

TEST_F(BinaryFormat, StoredMembersTheClassDoesNotDeclareAreSkipped)
{
    Builder b;
    b.u8(0).u16(0).u16(0).text("Small").u16(4);
    b.u8(0).u64(4).text("gone");
    b.u8(5).text("goneList");  // list of texts
    b.u8(4).text("label");
    b.u8(1).u64(4).text("ids");
    b.u8(1).u16(0);
    b.u8(3).u32(99).u64(2).u64(2).text("x").u64(1).text("").u64(3).text("ab").u64(0);
    std::unique_ptr<Class> object;
    ASSERT_EQ(Read(b.bytes, Small::StaticClassInfo(), object), BinaryReadResult::ok);
    auto* small = static_cast<Small*>(object.get());
    EXPECT_EQ(small->label, "ab");
    EXPECT_TRUE(small->ids.empty());
    EXPECT_EQ(small->mode, 0);
}

TEST_F(BinaryFormat, DamagedStreamsAreRejectedWithoutLeavingAnObject)
{
    const SmallStream s = HandBuiltSmall();
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        BinaryReadResult expected;
    } cases[] = {
        {"object names a class index without schema", [&](Bytes& b) { b[s.objectAt + 1] = 1; },
         BinaryReadResult::unknownSchema},
        {"schema names an unknown class", [&](Bytes& b) { b[s.nameAt + 4] = 'x'; }, BinaryReadResult::unknownClass},
        {"member stored larger than the class holds it, past the data", [&](Bytes& b) { PutU64(b, s.modeSizeAt, 4); },
         BinaryReadResult::truncated},
        {"member stored with a fixed size of zero", [&](Bytes& b) { PutU64(b, s.modeSizeAt, 0); },
         BinaryReadResult::badSchema},
        {"fixed count larger than the data", [&](Bytes& b) { PutU64(b, s.sizeCountAt, uint64_t{1} << 62); },
         BinaryReadResult::truncated},
        {"list count larger than the data", [&](Bytes& b) { PutU64(b, s.idsCountAt, ~uint64_t{0}); },
         BinaryReadResult::truncated},
        {"list count one more than the data", [&](Bytes& b) { PutU64(b, s.idsCountAt, 4); },
         BinaryReadResult::truncated},
        {"text length larger than the data", [&](Bytes& b) { PutU64(b, s.labelLengthAt, uint64_t{1} << 40); },
         BinaryReadResult::truncated},
        {"member count larger than the data", [&](Bytes& b) { b[s.memberCountAt] = b[s.memberCountAt + 1] = 0xFF; },
         BinaryReadResult::truncated},
        {"members record replaced by another tag", [&](Bytes& b) { b[s.membersAt] = 5; },
         BinaryReadResult::unexpectedRecord},
        {"stream starting with an unknown tag", [&](Bytes& b) { b[0] = 9; }, BinaryReadResult::unexpectedRecord},
        {"class name without its NUL", [&](Bytes& b) { b.resize(s.nameAt + 3); }, BinaryReadResult::truncated},
        {"empty stream", [&](Bytes& b) { b.clear(); }, BinaryReadResult::truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = s.bytes;
        c.damage(bytes);
        std::unique_ptr<Class> object;
        EXPECT_EQ(Read(bytes, Small::StaticClassInfo(), object), c.expected);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(Small::alive, 0);
    }
}

TEST_F(BinaryFormat, EveryTruncationIsRejected)
{
    const Bytes full = HandBuiltSmall().bytes;
    for (size_t length = 0; length < full.size(); ++length) {
        // A copy of exactly `length` bytes, so that a read past its end is caught.
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        std::unique_ptr<Class> object;
        EXPECT_NE(Read(cut, Small::StaticClassInfo(), object), BinaryReadResult::ok) << "length " << length;
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(Small::alive, 0);
}

TEST_F(BinaryFormat, DamagedMembersRecordLeavesAnExistingObjectUnchanged)
{
    SmallStream s = HandBuiltSmall();
    s.bytes.pop_back();  // the last id loses a byte
    BinaryReader reader(s.bytes.data(), s.bytes.size());
    reader.pos += 1;  // each record body is read after its tag
    ASSERT_EQ(reader.ReadSchema(), BinaryReadResult::ok);
    const tclass::BinarySchemaEntry* entry = nullptr;
    reader.pos += 1;
    ASSERT_EQ(reader.ReadObjectRecord(entry), BinaryReadResult::ok);
    ASSERT_EQ(*reader.pos++, tclass::membersTag);
    Small small;
    small.mode = 1;
    small.label = "keep";
    small.ids = {1};
    EXPECT_EQ(reader.ReadMembers(*entry, &small), BinaryReadResult::truncated);
    EXPECT_EQ(small.mode, 1);
    EXPECT_EQ(small.label, "keep");
    EXPECT_EQ(small.ids, (std::vector<int32_t>{1}));
}

TEST_F(BinaryFormat, RejectedExtraBlockDropsTheObject)
{
    Blob blob;
    blob.payload = "no";
    Bytes bytes = Write({&blob});
    std::unique_ptr<Class> object;
    EXPECT_EQ(Read(bytes, Blob::StaticClassInfo(), object), BinaryReadResult::extraRejected);
    EXPECT_EQ(object, nullptr);
    bytes.pop_back();
    EXPECT_EQ(Read(bytes, Blob::StaticClassInfo(), object), BinaryReadResult::truncated);
    EXPECT_EQ(Blob::alive, 1);  // only the written one
}

TEST_F(BinaryFormat, MemberOfAnotherSizeIsReadPastAndChangesNothing)
{
    // "mode" stored as 4 bytes where the class holds 2: a whole record of another class
    // layout, passed over so that a framing stream could go on after it.
    Builder b;
    b.u8(0).u16(0).u16(0).text("Small").u16(2);
    b.u8(0).u64(4).text("mode");
    b.u8(4).text("label");
    b.u8(1).u16(0);
    b.u8(3).u32(2).u64(4).text("abc");
    std::unique_ptr<Class> object;
    EXPECT_EQ(Read(b.bytes, Small::StaticClassInfo(), object), BinaryReadResult::wrongMemberSize);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(Small::alive, 0);

    BinaryReader reader(b.bytes.data(), b.bytes.size());
    reader.pos += 1;
    ASSERT_EQ(reader.ReadSchema(), BinaryReadResult::ok);
    const tclass::BinarySchemaEntry* entry = nullptr;
    reader.pos += 1;
    ASSERT_EQ(reader.ReadObjectRecord(entry), BinaryReadResult::ok);
    reader.pos += 1;
    const uint8_t* members = reader.pos;
    Small small;
    small.label = "keep";
    EXPECT_EQ(reader.ReadMembers(*entry, &small), BinaryReadResult::wrongMemberSize);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(small.mode, 0);
    EXPECT_EQ(small.label, "keep");
    // Without an object the same record is simply read past.
    reader.pos = members;
    EXPECT_EQ(reader.ReadMembers(*entry, nullptr), BinaryReadResult::ok);
    EXPECT_TRUE(reader.AtEnd());
}
