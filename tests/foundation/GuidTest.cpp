// tutil::Guid text and creation.
#include "foundation/Guid.h"

#include <gtest/gtest.h>

#include <set>

using tutil::Guid;
using tutil::GuidFromString;
using tutil::GuidToString;

namespace {
// Checks that Guid text is read without regard to letter case or dashes, that text with anything
// else in it or with a wrong number of digits gives the null Guid, and that new Guids carry their
// version and variant bits. Both constants spell the same value, and the lower-case one is also
// the form GuidToString writes.
const char kUpper[] = "9C4E1A07-5B32-4D8F-A6E1-2F7B0C93D458";
const char kLower[] = "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d458";
}  // namespace

TEST(Guid, UpperAndLowerCaseReadToTheSameBytes)
{
    const Guid a = GuidFromString(kUpper);
    const Guid b = GuidFromString(kLower);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.IsNull());
    // Bytes lie in text order: the first group 9C4E1A07 is stored as 9C 4E 1A 07, not reversed as
    // in the first field of a Windows GUID in memory.
    const uint8_t expected[16] = {0x9C, 0x4E, 0x1A, 0x07, 0x5B, 0x32, 0x4D, 0x8F,
                                  0xA6, 0xE1, 0x2F, 0x7B, 0x0C, 0x93, 0xD4, 0x58};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.bytes[i], expected[i]) << i;
    EXPECT_EQ(GuidToString(a), kLower);
}

TEST(Guid, DashesAnywhereAreIgnored)
{
    const Guid expected = GuidFromString(kLower);
    for (const char* text : {"9c4e1a075b324d8fa6e12f7b0c93d458", "9c4e-1a07-5b32-4d8f-a6e1-2f7b-0c93-d458",
                             "--9c4e1a075b324d8fa6e12f7b0c93d458--", "9-c-4-e1a075b324d8fa6e12f7b0c93d458"}) {
        EXPECT_EQ(GuidFromString(text), expected) << text;
    }
}

TEST(Guid, AnythingButExactly32HexDigitsIsNull)
{
    // Surplus digits are not cut off; they make the whole text null.
    const char* cases[] = {
        "{9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d458}",  // braces
        "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d45",     // 31 digits
        "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d4580",   // 33 digits
        "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d45800",  // 34 digits
        "9c4e1a07-5b32 4d8f-a6e1-2f7b0c93d458",    // blank inside
        "9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d45g",    // not hex
        "",
        "-",
    };
    for (const char* text : cases) EXPECT_TRUE(GuidFromString(text).IsNull()) << '"' << text << '"';
}

TEST(Guid, NullGuidText)
{
    EXPECT_EQ(GuidToString(Guid{}), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid{}.IsNull());
}

TEST(Guid, NewGuidsAreVersion4AndDifferent)
{
    std::set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Guid g = tutil::NewGuid();
        EXPECT_FALSE(g.IsNull());
        EXPECT_EQ(g.bytes[6] >> 4, 4);       // version nibble: text digit 13 is "4"
        // The top two bits must be 10, so this byte's first text digit is 8, 9, a or b.
        EXPECT_EQ(g.bytes[8] & 0xC0, 0x80);  // RFC 4122 variant
        const std::string text = GuidToString(g);
        // Index 14 comes after twelve digits and the dashes at 8 and 13.
        EXPECT_EQ(text[14], '4');
        EXPECT_EQ(GuidFromString(text), g);
        seen.insert(g);
    }
    // The set drops duplicates, so a full count means no Guid came twice.
    EXPECT_EQ(seen.size(), 1000u);
}
