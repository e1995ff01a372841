// Member descriptors: creators, order by offset, lookup and element forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestClasses.h"
#include "tclass/MemberOffset.h"

using tclass::ClassDress;
using tclass::Dress;
using tclass::ValueType;
using tclass::VarDress;
using namespace tsltest;

namespace {

// Tests either read the registered descriptor of Sample or build a ClassDress of their own, which
// leaves the shared one unchanged.
class Descriptors : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestClasses(); }
    // Initialised anew for each test object, after SetUpTestSuite has run. The descriptor must
    // exist by then, as the pointer is dereferenced here.
    const ClassDress& sample = *Sample::StaticClassInfo().dress;
};

// Storage for descriptors built by hand: TCLASS_OFFSET gives a member's place, and the descriptor
// reads or writes it through a pointer to the whole object.
struct Holder : tclass::Class {
    int16_t a = 0;
    float b = 0;
    std::string c;
};

}  // namespace

TEST_F(Descriptors, CreatorsSetTypeSizeCountAndFlags)
{
    // One descriptor receives every member, all under the same name and offset. Creators accept
    // such duplicates, and the pointers they return stay usable while more members are added.
    ClassDress d;
    // The size is that of one element and the count is the fixed number of elements: Float3 is 4
    // bytes times 3. The vector and list forms have count 1 and differ from the plain ones by flag
    // 0x08. Bindings have element size 0, as no storage stands behind them.
    struct Case {
        VarDress* var;
        ValueType type;
        uint64_t size;
        uint64_t count;
        uint32_t flags;
    } cases[] = {
        {d.AddBoolVar("a", 0), ValueType::UInt8, 1, 1, 0x61},
        {d.AddBool2Var("a", 0), ValueType::UInt8, 1, 2, 0x61},
        {d.AddUInt8x2Var("a", 0), ValueType::UInt8, 1, 2, 0x61},
        {d.AddInt16Var("a", 0), ValueType::Int16, 2, 1, 0x61},
        {d.AddInt16x2Var("a", 0), ValueType::Int16, 2, 2, 0x61},
        {d.AddInt16x4Var("a", 0), ValueType::Int16, 2, 4, 0x61},
        {d.AddInt32Var("a", 0), ValueType::Int32, 4, 1, 0x61},
        {d.AddInt32VectorVar("a", 0), ValueType::Int32, 4, 1, 0x69},
        {d.AddFloatVar("a", 0), ValueType::Float, 4, 1, 0x61},
        {d.AddFloat3Var("a", 0), ValueType::Float, 4, 3, 0x61},
        {d.AddFloat3VarB("a", 0), ValueType::Float, 4, 3, 0x61},
        {d.AddDoubleVar("a", 0), ValueType::Double, 8, 1, 0x61},
        {d.AddDouble2Var("a", 0), ValueType::Double, 8, 2, 0x61},
        {d.AddDoublex2Var("a", 0), ValueType::Double, 8, 2, 0x61},
        {d.AddDouble3Var("a", 0), ValueType::Double, 8, 3, 0x61},
        {d.AddStringVar("a", 0), ValueType::Text, sizeof(std::string), 1, 0x21},
        {d.AddGuidVar("a", 0), ValueType::Guid, 16, 1, 0x61},
        {d.AddEnumMember("a", 0, modeTable), ValueType::Int16, 2, 1, 0x61},
        {d.AddEnumArrayMember("a", 0, modeTable), ValueType::Int16, 2, 4, 0x61},
        {d.AddEnumListMember("a", 0, modeTable), ValueType::Int16, 2, 1, 0x69},
        {d.AddFloatBinding("a"), ValueType::Float, 0, 1, 0x51},
        {d.AddInt16Binding("a"), ValueType::Int16, 0, 1, 0x51},
    };
    for (const Case& c : cases) {
        // The subtraction yields the row index, which names the failing creator since all members
        // are called "a".
        SCOPED_TRACE(::testing::Message() << "creator " << (&c - cases));
        EXPECT_EQ(c.var->valueType, c.type);
        EXPECT_EQ(c.var->elementSize, c.size);
        EXPECT_EQ(c.var->count, c.count);
        EXPECT_EQ(c.var->flags, c.flags);
        // A new member has key -1 until one is assigned.
        EXPECT_EQ(c.var->key, -1);
        EXPECT_EQ(c.var->owner, &d);
    }
    EXPECT_EQ(d.AddSlot("list")->flags, 0x40u);
    // The class descriptor has flags of its own, which differ from those of its members.
    EXPECT_EQ(d.flags, 0x63u);
    // Each enumeration member points at its own copy of the table.
    EXPECT_EQ(d.enumTables.size(), 3u);
    // Row 17 is the AddEnumMember entry, so a row inserted above it shifts this index. The pointer
    // must differ from modeTable while the entries, such as "scale" at 2, stay the same.
    EXPECT_NE(cases[17].var->enumTable, &modeTable);
    EXPECT_EQ((*cases[17].var->enumTable)[2].name, "scale");
}

TEST_F(Descriptors, MembersAreOrderedByOffsetAfterLinking)
{
    // Collecting the names first lets one comparison check both count and order, and a failure
    // prints the whole list.
    std::vector<std::string> names;
    for (uint64_t i = 0; i < sample.GetMemberCount(); ++i) names.push_back(sample.GetMember(i)->name);
    const std::vector<std::string> expected = {"zoom",   "list",    "tiny",     "flag",    "flags2", "shortValue",
                                               "pair16", "quad16",  "number",   "numbers", "ratio",  "color",
                                               "length", "point2",  "point3",   "text",    "paths",  "guid",
                                               "mode",   "anchors", "modeList", "unsaved"};
    EXPECT_EQ(names, expected);
}

TEST_F(Descriptors, FindMemberAndFindByKey)
{
    // Index 10 is the position of "ratio" in the offset order that the previous test lists, so a
    // new member of Sample at a lower offset shifts it. Names are compared with case.
    EXPECT_EQ(sample.FindMember("ratio"), sample.GetMember(10));
    EXPECT_EQ(sample.FindMember("Ratio"), nullptr);
    ClassDress d;
    d.AddSlot("");
    EXPECT_EQ(d.FindMember(""), nullptr);

    // Keys are searched through nested class descriptors too: 2 belongs to outer's own member, 7
    // to a member of inner, and 3 to neither.
    ClassDress outer;
    auto* inner = new ClassDress;
    inner->AddInt32Var("deep", 0)->key = 7;
    outer.AddFloatVar("top", 0)->key = 2;
    outer.members.push_back({true, inner});
    EXPECT_EQ(outer.FindByKey(2)->name, "top");
    EXPECT_EQ(outer.FindByKey(7)->name, "deep");
    EXPECT_EQ(outer.FindByKey(3), nullptr);
}

TEST_F(Descriptors, TextElementBytesAreTheTextAndANul)
{
    ClassDress d;
    VarDress* text = d.AddStringVar("c", TCLASS_OFFSET(Holder, c));
    Holder h;
    h.c = "abc";
    // The size depends on the object: three characters plus the NUL.
    EXPECT_EQ(text->GetElementSize(&h, 0), 4u);
    uint8_t bytes[8];
    // The filler shows where writing ends: byte 4 must still be 0x55 after the four bytes of "abc"
    // and its NUL.
    std::memset(bytes, 0x55, sizeof bytes);
    EXPECT_EQ(text->WriteBytes(bytes, &h, 0), 4u);
    EXPECT_EQ(std::memcmp(bytes, "abc\0", 4), 0);
    EXPECT_EQ(bytes[4], 0x55);

    Holder back;
    // Size 0 means that no length is given, so reading stops at the NUL and "tail" is left out.
    text->ReadBytes(reinterpret_cast<const uint8_t*>("xyz\0tail"), &back, 0, 0);
    EXPECT_EQ(back.c, "xyz");
    text->ReadBytes(reinterpret_cast<const uint8_t*>("uvw"), &back, 0, 2);  // bounded, no NUL
    EXPECT_EQ(back.c, "uv");
}

// For a fixed-size element the last argument must be 0, for no length given, or exactly the
// element size. Any other length leaves the member as it was.
TEST_F(Descriptors, ReadBytesOfAFixedElementNeedsItsOwnSize)
{
    ClassDress d;
    VarDress* b = d.AddFloatVar("b", TCLASS_OFFSET(Holder, b));
    Holder h;
    const float value = 2.5f;
    // The source holds only 4 bytes, so the size of 8 has to be refused before anything is read.
    b->ReadBytes(reinterpret_cast<const uint8_t*>(&value), &h, 0, 8);
    EXPECT_EQ(h.b, 0.0f);
    b->ReadBytes(reinterpret_cast<const uint8_t*>(&value), &h, 0, 0);
    EXPECT_EQ(h.b, 2.5f);
    b->ReadBytes(reinterpret_cast<const uint8_t*>(&value), &h, 0, 4);
    EXPECT_EQ(h.b, 2.5f);
}

// Writing and reading are not symmetric for values outside the table: 5 is written as "5", but
// reading "5" finds no entry of that name and gives 0.
TEST_F(Descriptors, EnumerationsUseEntryNamesAndNumbersOutsideTheTable)
{
    const Dress* mode = sample.FindMember("mode");
    int16_t value = 5;
    EXPECT_EQ(mode->ToText(&value), "5");
    mode->FromText(&value, "5");
    EXPECT_EQ(value, 0);
    mode->FromText(&value, "scale");
    EXPECT_EQ(value, 2);
    EXPECT_EQ(mode->ToText(&value), "scale");
    // A negative value must not be used as an index into the table; it is written as a number.
    value = -1;
    EXPECT_EQ(mode->ToText(&value), "-1");
}

// Leading blanks are skipped, reading stops at the first character that does not fit, and a text
// without a number gives 0. A comma also serves as decimal separator, so "0,25" reads as 0.25.
TEST_F(Descriptors, NumberTextsAreLenient)
{
    struct Case {
        const char* member;
        const char* text;
        const char* written;  // ToText after FromText
    } cases[] = {
        {"number", "  -42xyz", "-42"},
        {"number", "abc", "0"},
        {"number", "2147483647", "2147483647"},
        {"number", "-2147483648", "-2147483648"},
        {"tiny", "-128", "-128"},
        {"flag", "255", "1"},  // a bool: any non-zero value is true
        {"flag", "0", "0"},
        {"ratio", "1.5e2", "150"},
        {"ratio", "3.4e38", "3.4e+38"},
        {"ratio", "0,25", "0.25"},
        {"length", "x", "0"},
    };
    for (const Case& c : cases) {
        const Dress* member = sample.FindMember(c.member);
        // Eight aligned bytes hold the widest number used here, a double, so one buffer serves
        // each member type.
        alignas(8) uint8_t element[8] = {};
        member->FromText(element, c.text);
        EXPECT_EQ(member->ToText(element), c.written) << c.member << " <- " << c.text;
    }
}

// A value that does not fit is refused as a whole, neither cut nor clamped. Cut to 8 bits, 300
// would turn into 44; cut to 16 bits, -32769 would turn into 32767.
TEST_F(Descriptors, NumbersOutOfRangeAndNonFiniteFloatsLeaveTheElementAsItWas)
{
    struct Case {
        const char* member;
        std::string text;
    } cases[] = {
        {"number", "99999999999"},
        {"number", "99999999999999999999"},
        {"number", "-2147483649"},
        {"tiny", "300"},
        {"tiny", "-129"},
        {"flag", "257"},
        {"flag", "-1"},
        {"shortValue", "40000"},
        {"pair16", "-32769"},
        {"ratio", "1e39"},
        {"ratio", "-1e999"},
        {"length", "1e999"},
        {"length", "1" + std::string(400, '0')},
        {"length", "0e999"},  // zero times an infinite scale
    };
    for (const Case& c : cases) {
        const Dress* member = sample.FindMember(c.member);
        alignas(8) uint8_t element[8] = {};
        // A non-zero start value makes an unwanted reset to 0 visible.
        ASSERT_TRUE(member->FromText(element, "7"));
        const std::string before = member->ToText(element);
        // The result matters as much as the element. For "flag", 257 cut to a byte is 1, which
        // reads the same as the earlier value, so only the false answer reveals the refusal.
        EXPECT_FALSE(member->FromText(element, c.text)) << c.member << " <- " << c.text;
        EXPECT_EQ(member->ToText(element), before) << c.member << " <- " << c.text;
    }
}

TEST_F(Descriptors, CopyMemberCopiesOnlyTheFirstMembersInOffsetOrder)
{
    Sample from, to;
    from.tiny = 1;
    from.flag = 0;
    from.number = 77;
    from.paths = {"x"};
    // The count is a number of members in offset order, not of bytes, so number at index 8 keeps
    // its default 123456.
    sample.CopyMember(&from, &to, 4);  // zoom, list, tiny, flag
    EXPECT_EQ(to.tiny, 1);
    EXPECT_EQ(to.flag, 0);
    EXPECT_EQ(to.number, 123456);
    sample.CopyMember(&from, &to, sample.GetMemberCount());
    EXPECT_EQ(to.number, 77);
    // Members that hold containers are copied by value through the descriptor as well.
    EXPECT_EQ(to.paths, from.paths);
}

TEST_F(Descriptors, EqualsComparesTextsByValue)
{
    Sample a, b;
    const Dress* text = sample.FindMember("text");
    // The two texts are separate string objects with the same default content, so this holds only
    // if contents are compared.
    EXPECT_TRUE(text->Equals(&a, &b, 0));
    b.text += "!";
    EXPECT_FALSE(text->Equals(&a, &b, 0));
    const Dress* color = sample.FindMember("color");
    // The last argument of Equals picks one element: after this change index 1 still matches and
    // index 2 does not.
    b.color[2] = 0;
    EXPECT_TRUE(color->Equals(&a, &b, 1));
    EXPECT_FALSE(color->Equals(&a, &b, 2));
}

// Both creators give the same type, size, count and flags, so only the conversion tells them
// apart: the bool form stores 2 as 1, the number form keeps it.
TEST_F(Descriptors, UInt8PairKeepsNumbersThatABoolPairWouldFold)
{
    ClassDress d;
    const VarDress* numbers = d.AddUInt8x2Var("numbers", 0);
    const VarDress* flags = d.AddBool2Var("flags", 0);
    uint8_t number = 0, flag = 0;
    ASSERT_TRUE(numbers->FromText(&number, "2"));
    ASSERT_TRUE(flags->FromText(&flag, "2"));
    EXPECT_EQ(number, 2);
    EXPECT_EQ(numbers->ToText(&number), "2");
    EXPECT_EQ(flag, 1);
    // 256 is one above the range of a byte; cut to 8 bits it would store 0, so the old 2 must
    // survive.
    EXPECT_FALSE(numbers->FromText(&number, "256"));
    EXPECT_EQ(number, 2);
}

TEST_F(Descriptors, SetSavedTogglesOnlyTheSavedFlagAndAnswersTheDescriptor)
{
    ClassDress d;
    VarDress* rectangle = d.AddInt16x4Var("rectangle", 0);
    // The descriptor itself is returned, so the call can be chained to a creator. The saved flag
    // is 0x20: 0x61 becomes 0x41 and back.
    EXPECT_EQ(rectangle->SetSaved(false), rectangle);
    EXPECT_EQ(rectangle->flags, 0x41u);
    EXPECT_FALSE(rectangle->IsStored());
    EXPECT_EQ(rectangle->SetSaved(true), rectangle);
    EXPECT_EQ(rectangle->flags, 0x61u);
    EXPECT_TRUE(rectangle->IsStored());
    // A binding declaration stays without storage whatever its saved flag says.
    VarDress* binding = d.AddInt16Binding("rectXYWH");
    // This adds 0x20 to the binding's 0x51, so IsStored must look at more than the saved flag.
    binding->SetSaved(true);
    EXPECT_FALSE(binding->IsStored());
}
