// Case conversion, four-character codes, percent encoding, Sprintf.
#include "foundation/TextTransforms.h"

#include <gtest/gtest.h>

using namespace tutil;

// The bytes of a UTF-8 letter such as 0xC3 0x84 pass through unchanged.
TEST(TextTransforms, CaseConversionTouchesAsciiLettersOnly)
{
    EXPECT_EQ(ToLower("AbC-\xC3\x84z"), "abc-\xC3\x84z");
    EXPECT_EQ(ToUpper("abc-\xC3\xA4Z9"), "ABC-\xC3\xA4Z9");
    EXPECT_EQ(ToLower(""), "");
}

// The first character ends up in the highest byte used, so "ab" is 0x61 * 256 + 0x62. Characters
// after the fourth are ignored, and 0xFF must count as unsigned or its sign would fill the upper
// bytes.
TEST(TextTransforms, FourCharCode)
{
    EXPECT_EQ(FourCharCode("IPWD"), 0x49505744u);
    EXPECT_EQ(FourCharCode("ab"), 0x6162u);
    EXPECT_EQ(FourCharCode(""), 0u);
    EXPECT_EQ(FourCharCode("CANCEL"), FourCharCode("CANC"));
    EXPECT_EQ(FourCharCode("\xFF"), 0xFFu);
}

// The dot is encoded too, and the hex digits are lower case.
TEST(TextTransforms, PercentEncoding)
{
    EXPECT_EQ(PercentEncodeByte(0x2E), "%2e");
    EXPECT_EQ(PercentEncodeByte(0xFF), "%ff");
    EXPECT_EQ(PercentEncodeByte(0), "%00");
    EXPECT_EQ(UrlEncode("a b"), "a%20b");
    EXPECT_EQ(UrlEncode("x.y"), "x%2ey");
    EXPECT_EQ(UrlEncode("AZaz09-_~"), "AZaz09-_~");
    EXPECT_EQ(UrlEncode("\xC3\xA9/?"), "%c3%a9%2f%3f");
}

// The count leaves out the terminating zero.
TEST(TextTransforms, SprintfReturnsTheCount)
{
    char buffer[64];
    EXPECT_EQ(Sprintf(buffer, "%s-%d", "ab", 42), 5);
    EXPECT_STREQ(buffer, "ab-42");
}
