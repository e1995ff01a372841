// String utilities.
#include "foundation/StringUtilities.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tutil;
using Parts = std::vector<std::string>;

// The set is space, tab, CR and LF; blanks inside the text stay.
TEST(StringUtilities, TrimRemovesOnlyOuterBlanks)
{
    EXPECT_EQ(Trim(" \t\n\r "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(Trim("x"), "x");
    EXPECT_EQ(Trim("\va\v"), "\va\v");  // vertical tab is not in the set
}

// The flag decides whether empty parts are kept. An empty text gives one empty part with it and no
// parts without it. The search goes from left to right and resumes after each separator, so in
// "b:::c" the first two colons are used up and the third belongs to the last part.
TEST(StringUtilities, Split)
{
    EXPECT_EQ(Split("a,,b,", ",", true), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(Split("a,,b,", ",", false), (Parts{"a", "b"}));
    EXPECT_EQ(Split("", ",", true), (Parts{""}));
    EXPECT_EQ(Split("", ",", false), (Parts{}));
    EXPECT_EQ(Split(",a", ",", true), (Parts{"", "a"}));
    EXPECT_EQ(Split("a::b:::c", "::", true), (Parts{"a", "b", ":c"}));  // no overlap
    EXPECT_EQ(Split("abc", "", false), (Parts{"abc"}));                 // implementer's choice
}

// Empty parts are dropped, even when they are written as a quoted empty text. The quotes are
// removed only if they enclose the whole part, so x="y" keeps them. A quote that is never closed
// hides the separators up to the end of the text.
TEST(StringUtilities, SplitQuoted)
{
    EXPECT_EQ(SplitQuoted("a,\"b,c\",,d", ",", '"'), (Parts{"a", "b,c", "d"}));
    EXPECT_EQ(SplitQuoted("x=\"y\",z", ",", '"'), (Parts{"x=\"y\"", "z"}));
    EXPECT_EQ(SplitQuoted("\"\",\"q\"", ",", '"'), (Parts{"q"}));
    EXPECT_EQ(SplitQuoted("\"unclosed,a,b", ",", '"'), (Parts{"\"unclosed,a,b"}));
    EXPECT_EQ(SplitQuoted("a\\\"b,c", ",", '"'), (Parts{"a\\\"b,c"}));  // backslash means nothing
    EXPECT_EQ(SplitQuoted("", ",", '"'), (Parts{}));
}

// CR LF and LF CR both count as one break, and so does a lone CR or LF. Pairs are taken from the
// left: CR LF CR is one pair and one single, hence two breaks. The kind of break is lost, so
// unescaping gives back LF only.
TEST(StringUtilities, Escape)
{
    EXPECT_EQ(Escape("a\r\nb"), "a\\nb");
    EXPECT_EQ(Escape("a\n\rb"), "a\\nb");
    EXPECT_EQ(Escape("a\n\nb"), "a\\n\\nb");
    EXPECT_EQ(Escape("a\rb"), "a\\nb");
    // Consecutive pairs are separate line breaks: a blank line survives the round trip.
    EXPECT_EQ(Escape("a\r\n\r\nb"), "a\\n\\nb");
    EXPECT_EQ(Escape("a\r\n\rb"), "a\\n\\nb");
    EXPECT_EQ(Unescape(Escape("a\r\n\r\nb")), "a\n\nb");
    EXPECT_EQ(Escape("\t\"'\\"), "\\t\\\"\\'\\\\");
    EXPECT_EQ(Escape("\xC3\xA4"), "\xC3\xA4");
    EXPECT_EQ(Unescape(Escape("a\r\nb")), "a\nb");
}

TEST(StringUtilities, Unescape)
{
    EXPECT_EQ(Unescape("\\\"\\'\\\\\\n\\t"), "\"'\\\n\t");
    EXPECT_EQ(Unescape("a\\qb"), "ab");  // unknown escape: both dropped
    EXPECT_EQ(Unescape("ab\\"), "ab");   // trailing backslash dropped
    EXPECT_EQ(Unescape("plain"), "plain");
}

// The last argument of Quote decides whether inner quotes get a backslash. StripPair needs two
// separate characters: a lone quote is not both opening and closing, and a text with one side
// missing comes back unchanged.
TEST(StringUtilities, QuoteAndStripPair)
{
    EXPECT_EQ(Quote("a\"b", '"', true), "\"a\\\"b\"");
    EXPECT_EQ(Quote("a\"b", '"', false), "\"a\"b\"");
    EXPECT_EQ(StripPair("\"abc\"", '"', '"'), "abc");
    EXPECT_EQ(StripPair("[x]", '[', ']'), "x");
    EXPECT_EQ(StripPair("\"", '"', '"'), "\"");
    EXPECT_EQ(StripPair("\"\"", '"', '"'), "");
    EXPECT_EQ(StripPair("\"abc", '"', '"'), "\"abc");
}

TEST(StringUtilities, Replace)
{
    EXPECT_EQ(Replace("a-b-c", "-", "--"), "a--b--c");  // replacements are not searched again
    // Matches do not overlap: the first two letters become "b" and the third has no partner left.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "x", "y"), "abc");
    EXPECT_EQ(Replace("abc", "", "y"), "abc");
    EXPECT_EQ(Replace("%Name%", "%Name%", ""), "");
}

// A star ends at the first place where the text after it fits and is not stretched further. For
// "a.fbx.fbx" it takes just "a", the second ".fbx" is left over and the match fails, so "*.fbx" is
// not a general test for an ending. A star may also stand for nothing, as in "ac".
TEST(StringUtilities, WildcardMatch)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"Version 2.1", "Version *", true},
        {"Versions", "Version *", false},
        {"", "*", true},
        {"anything", "*", true},
        {"a.fbx", "*.fbx", true},
        {"a.fbx.fbx", "*.fbx", false},
        {"a.obj", "*.fbx", false},
        {"abc", "abc", true},
        {"abcd", "abc", false},
        {"abc", "a*c", true},
        {"ac", "a*c", true},
        {"ab", "a*c", false},
        {"", "", true},
        {"x", "", false},
        {"move_up", "move_*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.text, c.pattern, '*'), c.match) << c.text << " ~ " << c.pattern;
}

// The texts under all stars are joined without a separator: "1" and "22" give "122". Without a
// match the whole text comes back, so a caller that must tell the two apart has to ask
// WildcardMatch first.
TEST(StringUtilities, WildcardCapture)
{
    EXPECT_EQ(WildcardCapture("move_up", "move_*", '*'), "up");
    EXPECT_EQ(WildcardCapture("a1b22c", "a*b*c", '*'), "122");
    EXPECT_EQ(WildcardCapture("x.fbx", "*.fbx", '*'), "x");
    EXPECT_EQ(WildcardCapture("nomatch", "move_*", '*'), "nomatch");
}

// Only the sign of CompareText has a meaning. StrEquals takes a null pointer as an empty text.
TEST(StringUtilities, CompareAndEquals)
{
    EXPECT_LT(CompareText("abc", "abd"), 0);
    EXPECT_GT(CompareText("b", "abc"), 0);
    EXPECT_LT(CompareText("ab", "abc"), 0);  // shorter first on a common prefix
    EXPECT_EQ(CompareText("x", "x"), 0);
    EXPECT_GT(CompareText("\xC3", "a"), 0);  // bytes compare unsigned
    EXPECT_TRUE(StrEquals("", nullptr));
    EXPECT_FALSE(StrEquals("a", nullptr));
    EXPECT_TRUE(StrEquals("abc", "abc"));
    EXPECT_FALSE(StrEquals("abc", "ab"));
}

// A start equal to the length is still valid and gives an empty text; one past it throws. A count
// that is too large is cut to what remains, which makes the largest size_t mean "to the end".
TEST(StringUtilities, SubString)
{
    EXPECT_EQ(SubString("abcdef", 2, 3), "cde");
    EXPECT_EQ(SubString("abcdef", 2, static_cast<size_t>(-1)), "cdef");
    EXPECT_EQ(SubString("abcdef", 4, 10), "ef");
    EXPECT_EQ(SubString("abc", 3, 1), "");
    EXPECT_THROW(SubString("abc", 4, 1), std::out_of_range);
}

// A valid version has digits between single dots, and no number may have a leading zero unless it
// is 0 itself.
TEST(StringUtilities, VersionTexts)
{
    for (const char* good : {"0", "1", "1.10", "2.0.13", "10.0"}) EXPECT_TRUE(IsVersionText(good)) << good;
    for (const char* bad : {"", "01", "1.", ".1", "1..2", "1.a", "1.01", " 1"}) EXPECT_FALSE(IsVersionText(bad)) << bad;

    // The question is whether the second version is newer than the first. Parts compare as
    // numbers, so 10 beats 9 although it sorts before it as text. The first difference decides,
    // and if one version merely continues the other, the longer is newer, even when the extra part
    // is 0.
    EXPECT_TRUE(IsNewerVersion("1.9", "1.10"));
    EXPECT_TRUE(IsNewerVersion("1.2", "1.2.0"));
    EXPECT_FALSE(IsNewerVersion("2.0", "1.99"));
    EXPECT_FALSE(IsNewerVersion("1.2", "1.2"));
    EXPECT_FALSE(IsNewerVersion("1.10", "1.9"));
    EXPECT_TRUE(IsNewerVersion("1.2.3", "1.3"));
    EXPECT_FALSE(IsNewerVersion("1.2.0", "1.2"));
}

// The last argument tells a single name from a whole path. For a path the separators stay, and so
// does the drive colon if a backslash follows it. A null or empty replacement removes the
// forbidden characters instead of replacing them.
TEST(StringUtilities, SanitizeFileName)
{
    EXPECT_EQ(SanitizeFileName("a/b:c", "_", true), "a_b_c");
    EXPECT_EQ(SanitizeFileName("a/b:c", nullptr, true), "abc");
    // Twelve forbidden characters give twelve dashes: runs are replaced one by one and not merged.
    EXPECT_EQ(SanitizeFileName("\\/:*?\"<>|\n\t\r", "-", true), "------------");
    EXPECT_EQ(SanitizeFileName("C:\\dir\\x:y", "_", false), "C:\\dir\\x_y");
    EXPECT_EQ(SanitizeFileName("C:/dir", "_", false), "C_/dir");  // the drive needs a backslash
    EXPECT_EQ(SanitizeFileName("C:", "_", false), "C_");
    EXPECT_EQ(SanitizeFileName("a\\b/c*?", nullptr, false), "a\\b/c");
    // The literal is split because a hex escape takes in all hex digits that follow, and the "e"
    // would become part of it.
    EXPECT_EQ(SanitizeFileName("gr\xC3\xBC\xC3\x9F"
                               "e",
                               "_", true),
              "gr\xC3\xBC\xC3\x9F"
              "e");
    EXPECT_EQ(SanitizeFileName("a|b", "xyz", true), "axb");  // first character only
    EXPECT_EQ(SanitizeFileName("a|b", "", true), "ab");
}

TEST(StringUtilities, HexDigits)
{
    for (char c : std::string("0123456789abcdefABCDEF")) EXPECT_TRUE(IsHexDigit(c)) << c;
    // Several of these are the direct neighbours of the digit ranges: "/" and ":" around 0 to 9,
    // "@" and "G" around A to F, and the backtick and "g" around a to f.
    for (char c : std::string("gG-x /:@`")) EXPECT_FALSE(IsHexDigit(c)) << c;
    // The first character is the high half: 9 * 16 + 12 = 156.
    EXPECT_EQ(HexPairToByte('9', 'C'), 0x9C);
    EXPECT_EQ(HexPairToByte('f', 'F'), 0xFF);
    EXPECT_EQ(HexPairToByte('z', '5'), 0x05);  // invalid digits count as 0
}

// The last two inputs need more than one 64-byte block: 62 characters leave no room for the
// padding and the length, and 80 are over a block by themselves.
TEST(StringUtilities, Md5HexMatchesRfc1321)
{
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.text), c.digest) << c.text;
}

// One function serves both directions, so applying it twice must give the text back. Spaces, line
// breaks and bytes from 0x7F up are left alone, which keeps UTF-8 sequences whole.
TEST(StringUtilities, UnscrambleIsItsOwnInverse)
{
    const std::string link = "https://www.example.com/contact?x=1";
    const std::string scrambled = Unscramble(link);
    EXPECT_NE(scrambled, link);
    EXPECT_EQ(Unscramble(scrambled), link);
    EXPECT_EQ(Unscramble(" \xC3\xA4\x7F\n"), " \xC3\xA4\x7F\n");  // outside the bands
    // Goes through all 256 byte values one at a time, since the link above covers only a few of
    // them.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Unscramble(Unscramble(one)), one);
        const unsigned char s = static_cast<unsigned char>(Unscramble(one)[0]);
        EXPECT_EQ(b >= 0x21 && b <= 0x7E, s >= 0x21 && s <= 0x7E);  // printable stays printable
    }
}
