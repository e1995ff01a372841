// tutil::WideText: UTF-8 <-> UTF-16 as code page 65001 converts them.
#include "foundation/WideText.h"

#include <gtest/gtest.h>

using tutil::WideText;

TEST(WideText, EmptyTextIsOneNulUnit)
{
    WideText w;
    // Length counts the closing NUL, so even a new object has one unit.
    EXPECT_EQ(w.Length(), 1u);
    w.FromUtf8("");
    EXPECT_EQ(w.Length(), 1u);
    EXPECT_EQ(w.Data()[0], u'\0');
    EXPECT_EQ(w.ToUtf8(), "");
    // FromUtf8 is also called with a std::string in these tests; the cast states that a null char
    // pointer is meant. It acts like empty text.
    w.FromUtf8(static_cast<const char*>(nullptr));
    EXPECT_EQ(w.Length(), 1u);
}

TEST(WideText, TwoByteCharacterKeepsItsBytes)
{
    WideText w;
    w.FromUtf8("\xC3\xA4");  // U+00E4
    ASSERT_EQ(w.Length(), 2u);
    EXPECT_EQ(w.Data()[0], u'\u00E4');
    EXPECT_EQ(w.ToUtf8(), "\xC3\xA4");
}

TEST(WideText, AllLengthsRoundTrip)
{
    const std::string text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a, U+E4, U+20AC, U+1F600, z
    WideText w;
    w.FromUtf8(text);
    ASSERT_EQ(w.Length(), 7u);  // 1 + 1 + 1 + 2 (surrogate pair) + 1 + NUL
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    EXPECT_EQ(w.Data()[3], 0xD83D);
    EXPECT_EQ(w.Data()[4], 0xDE00);
    EXPECT_EQ(w.ToUtf8(), text);
    EXPECT_EQ(tutil::WideToUtf8(w.Data()), text);
    EXPECT_EQ(tutil::Utf16ToUtf8(tutil::Utf8ToUtf16(text)), text);
}

TEST(WideText, SetCopiesUnitsAndNul)
{
    const char16_t units[] = u"Gr\u00FC\u00DFe";
    WideText w;
    w.Set(units);
    EXPECT_EQ(w.Length(), 6u);
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // letter e is one.
    EXPECT_EQ(w.ToUtf8(),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    w.Set(nullptr);
    EXPECT_EQ(w.Length(), 1u);
    EXPECT_EQ(tutil::WideToUtf8(nullptr), "");
}

TEST(WideText, InvalidUtf8BecomesReplacementCharacters)
{
    struct Case {
        const char* utf8;
        std::u16string units;
    };
    // A sequence that is merely cut short gives one U+FFFD for all its bytes. Where the second
    // byte can never follow the first, as in E0 80 80, each byte is replaced by itself, giving
    // three.
    const Case cases[] = {
        {"\xFF", u"\uFFFD"},
        {"a\x80"
         "b",
         u"a\uFFFD"
         "b"},
        {"\xC3", u"\uFFFD"},  // cut two-byte sequence
        {"a\xE2\x82"
         "b",
         u"a\uFFFD"
         "b"},                                              // cut three-byte sequence: one U+FFFD
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xF0\x9F\x98", u"\uFFFD"},                        // cut four-byte sequence
        {"\xC3\xC3\xA4", u"\uFFFD\u00E4"},                  // the bad byte starts the next sequence
    };
    for (const Case& c : cases) {
        WideText w;
        w.FromUtf8(c.utf8);
        // Building the string stops at the first NUL, so the length check after it is what catches
        // surplus units.
        EXPECT_EQ(std::u16string(w.Data()), c.units) << c.utf8;
        EXPECT_EQ(w.Length(), c.units.size() + 1);
    }
}

TEST(WideText, LoneSurrogatesBecomeReplacementCharacters)
{
    const char16_t high[] = {u'a', 0xD800, u'b', 0};
    const char16_t low[] = {0xDC00, 0};
    // The unit after this high surrogate is the closing NUL, which must end the text and not be
    // taken as the second half of a pair.
    const char16_t highAtEnd[] = {0xDBFF, 0};
    EXPECT_EQ(tutil::WideToUtf8(high),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(tutil::WideToUtf8(low), "\xEF\xBF\xBD");
    EXPECT_EQ(tutil::WideToUtf8(highAtEnd), "\xEF\xBF\xBD");
}
