// The text object format: the exact lines written and what a reader makes of them.
#include <gtest/gtest.h>

#include <cstdio>

#include "TestClasses.h"
#include "tclass/TextFormat.h"
#include "tests/common/TempFolder.h"

using tclass::Class;
using namespace tsltest;

namespace {

// Pins down the text object format from both sides. Write turns an object into lines through
// WriteText and Read feeds lines to ReadText; the tests compare the outcome with golden lines,
// with the defaults of a fresh object, or with a second write of what was read. Tests that need a
// real file go through SaveText and LoadText in the temporary folder. The classes have to be
// registered before the first test, which the suite's set-up does, and the expected values depend
// on the member defaults in TestClasses.h.
class TextFormat : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestClasses(); }

    // GoogleTest makes a new fixture for each test, so files don't carry over from one test to the
    // next.
    tsltest::TempFolder temp;

    // Writes as a root object, with no indentation, into a fresh list.
    static std::vector<std::string> Write(Class& object)
    {
        std::vector<std::string> lines;
        tclass::WriteText(Class::MakeHandle(&object), lines, "");
        return lines;
    }

    // Reads from the first line and drops the index at which reading stopped; a test that needs it
    // calls ReadText itself.
    static void Read(Class& object, const std::vector<std::string>& lines)
    {
        size_t index = 0;
        tclass::ReadText(Class::MakeHandle(&object), lines, index, false);
    }
};

// The text of a default Sample. A changed default or member order there has to be followed here,
// and DamagedValuesReadTheSameAfterEverySave relies on color and text being at indices 11 and 15.
// The members unsaved, zoom and list are absent because they are not written.
const std::vector<std::string> sampleGolden = {
    "Sample=Sample",
    "{",
    "\ttiny=-5",
    "\tflag=1",
    "\tflags2=0,1",
    "\tshortValue=-300",
    "\tpair16=1,2",
    "\tquad16=1,2,3,4",
    "\tnumber=123456",
    "\tnumbers=7,-8,9",
    "\tratio=0.113493",
    "\tcolor=0.9,0.9,0.9",
    "\tlength=0.1",
    "\tpoint2=1.5,-2.25",
    "\tpoint3=0.333333333333333,0,1e-20",
    "\ttext=\"say \\\"hi\\\", then\\nbye\"",
    "\tpaths=\"a.png\",\"b,c.png\"",
    "\tguid=9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d458",
    "\tmode=fix",
    "\tanchors=fix,fix,none,none",
    "\tmodeList=scale,none",
    "\tPart=Part",
    "\t{",
    "\t\tsize=3",
    "\t\tlabel=\"leg\"",
    "\t}",
    "}",
};

}  // namespace

TEST_F(TextFormat, WritesEveryValueTypeInOffsetOrderAsTheGoldenText)
{
    Sample sample;
    const std::vector<std::string> lines = Write(sample);
    // Stops on a length mismatch, since the loop indexes both lists.
    ASSERT_EQ(lines.size(), sampleGolden.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], sampleGolden[i]) << "line " << i;
}

TEST_F(TextFormat, ReadsBackWhatItWrote)
{
    Sample written;
    written.tiny = 100;
    written.flags2[0] = 1;
    written.quad16[3] = -4;
    // Three values, as many as the default has: reading fills a list's existing entries and
    // doesn't lengthen it. The same holds for the two entries of paths and modeList.
    written.numbers = {1, 2, 3};
    written.color[1] = 1.88651f;
    written.point3[0] = -1e300;
    // Holds the characters that need care in a line: a tab, a quote, a comma and a backslash at
    // the very end.
    written.text = "tab\tquote\" comma, backslash\\";
    written.paths = {"x\\y.png", "q\"r,s"};
    written.guid = tutil::GuidFromString("00112233-4455-6677-8899-aabbccddeeff");
    written.mode = 2;
    written.anchors[1] = 2;
    written.modeList = {1, 1};
    written.part.size = -9;
    written.part.label = "";

    Sample read;
    Read(read, Write(written));
    EXPECT_EQ(Write(read), Write(written));
    EXPECT_EQ(read.text, written.text);
    EXPECT_EQ(read.paths, written.paths);
    EXPECT_EQ(read.part.label, "");
    // Still the default, as the member was not in the written text.
    EXPECT_EQ(read.unsaved, 9);
}

TEST_F(TextFormat, WritesNothingForAnUnnamedClass)
{
    Class plain;
    EXPECT_TRUE(Write(plain).empty());
}

TEST_F(TextFormat, NestedBlocksAreReadThroughCreateChild)
{
    Part part;
    // The outer label follows the nested block, which shows that reading resumes in the outer part
    // after the inner brace.
    Read(part, {"Part=Part", "{", "\tsize=1", "\tPart=Part", "\t{", "\t\tsize=2", "\t\tPart=Part", "\t\t{",
                "\t\t\tlabel=\"deep\"", "\t\t}", "\t}", "\tlabel=\"top\"", "}"});
    EXPECT_EQ(part.size, 1);
    EXPECT_EQ(part.label, "top");
    ASSERT_EQ(part.Depth(), 2);
    EXPECT_EQ(part.inner->size, 2);
    EXPECT_EQ(part.inner->inner->label, "deep");
    // The innermost block gives only a label, so size keeps the default of 3.
    EXPECT_EQ(part.inner->inner->size, 3);
    std::vector<std::string> lines;
    tclass::WriteText(Class::MakeHandle(&part), lines, "");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[6], "\t\tsize=2");
    EXPECT_EQ(lines[9], "\t\t{");
    EXPECT_EQ(lines[10], "\t\t\tsize=3");
}

TEST_F(TextFormat, ANestedBlockNoObjectTakesIsSkippedWhole)
{
    Part part;
    // Skipping has to count braces. If it ended at the first closing brace, that of Deeper,
    // label="inside" would land in part, the next brace would end the block and "after" would
    // never be read.
    Read(part, {"Part=Part", "{", "\tsize=1", "\tOther=Kind", "\t{", "\t\tsize=7", "\t\tDeeper=Kind", "\t\t{",
                "\t\t\tlabel=\"deep\"", "\t\t}", "\t\tlabel=\"inside\"", "\t}", "\tlabel=\"after\"", "}"});
    EXPECT_EQ(part.size, 1);
    EXPECT_EQ(part.label, "after");
    EXPECT_EQ(part.Depth(), 0);
}

TEST_F(TextFormat, LenientReadingKeepsDefaultsForWhatDoesNotFit)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        void (*check)(const Sample&);
    } cases[] = {
        {"unknown names and bad numbers",
         {"Sample=Sample", "{", "\tnosuch=1", "\tnumber=abc", "\tratio=2.5", "}"},
         [](const Sample& s) {
             // Text that is no number reads as 0 and does not keep the default 123456, unlike a
             // number out of range.
             EXPECT_EQ(s.number, 0);
             EXPECT_EQ(s.ratio, 2.5f);
         }},
        {"unclosed block",
         {"Sample=Sample", "{", "\tshortValue=7", "\tmode=scale"},
         [](const Sample& s) {
             // The end of the lines closes the block; what was read before it stays.
             EXPECT_EQ(s.shortValue, 7);
             EXPECT_EQ(s.mode, 2);
         }},
        {"no block at all", {"Sample=Sample", "number=5"}, [](const Sample& s) { EXPECT_EQ(s.number, 123456); }},
        {"byte-order mark on the object line",
         {"\xEF\xBB\xBFSample=Sample", "{", "\tnumber=5", "}"},
         [](const Sample& s) { EXPECT_EQ(s.number, 5); }},
        {"fewer values than elements",
         {"{", "color=0.5,0.25", "}"},
         [](const Sample& s) {
             EXPECT_EQ(s.color[0], 0.5f);
             EXPECT_EQ(s.color[1], 0.25f);
             // Only two values were given, so the third element keeps its default.
             EXPECT_EQ(s.color[2], 0.9f);
         }},
        {"surplus values and a list keeping its length",
         {"{", "pair16=5,6,7", "numbers=1,2,3,4,5", "modeList=fix", "}"},
         [](const Sample& s) {
             EXPECT_EQ(s.pair16[1], 6);
             // The default list has three entries, so 4 and 5 are dropped.
             EXPECT_EQ(s.numbers, (std::vector<int32_t>{1, 2, 3}));
             // The default is {2, 0}; the one value given replaces the first entry.
             EXPECT_EQ(s.modeList, (std::vector<int16_t>{1, 0}));
         }},
        {"a decimal comma splits a single float",
         {"{", "ratio=1,5", "length=2.5e3", "}"},
         [](const Sample& s) {
             // The comma separates values, so "1,5" is 1 and a surplus 5.
             EXPECT_EQ(s.ratio, 1.0f);
             EXPECT_EQ(s.length, 2500.0);
         }},
        {"quoted and unquoted GUIDs, and a text with a comma",
         {"{", "guid=\"00112233-4455-6677-8899-aabbccddeeff\"", "text=\"a,b\"", "}"},
         [](const Sample& s) {
             EXPECT_EQ(tutil::GuidToString(s.guid), "00112233-4455-6677-8899-aabbccddeeff");
             EXPECT_EQ(s.text, "a,b");
         }},
        {"empty values",
         {"{", "text=", "paths=\"\"", "}"},
         [](const Sample& s) {
             EXPECT_EQ(s.text, "");
             // A quoted empty string counts as one value: it replaces the first entry and leaves
             // the second.
             EXPECT_EQ(s.paths, (std::vector<std::string>{"", "b,c.png"}));
         }},
        {"a line without = ends the block early",
         {"{", "Part=Part", "{", "size=1", "garbage", "size=2", "number=1", "}"},
         [](const Sample& s) {
             // "garbage" ends the Part block, so size=2 is read against Sample, which has no such
             // member, and number=1 reaches the Sample.
             EXPECT_EQ(s.part.size, 1);
             EXPECT_EQ(s.number, 1);
         }},
        {"binding declarations and unsaved members",
         {"{", "zoom=12345", "list=1", "unsaved=4", "}"},
         [](const Sample& s) {
             // A binding and a slot have no offset in Sample. A value stored at offset 0 would
             // damage the start of the object, which this call and the check of tiny would show.
             EXPECT_EQ(s.GetClassInfo(), &Sample::StaticClassInfo());  // object intact
             EXPECT_EQ(s.tiny, -5);
             EXPECT_EQ(s.unsaved, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sample sample;
        Read(sample, c.lines);
        c.check(sample);
    }
}

// A preferences-like text damaged in three ways: a number beyond every integer, colours
// beyond any float and a text whose quote is never closed.
const std::vector<std::string> damagedLines = {
    "Sample=Sample", "{", "\tnumber=99999999999999999999", "\tcolor=1e999,0.5,-1e39", "\ttext=\"unterminated", "}",
};

TEST_F(TextFormat, OutOfRangeValuesKeepTheMemberAndAreLoggedWithFileAndLine)
{
    const std::string path = temp.Host() + "/damaged.txt";
    std::string bytes;
    for (const std::string& line : damagedLines) bytes += line + "\r\n";
    temp.WriteBytes("damaged.txt", bytes);

    Sample read;
    testing::internal::CaptureStderr();
    // Values that don't fit do not make the load fail.
    ASSERT_TRUE(read.LoadText(path));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read.number, 123456);
    // Elements are judged one by one: 1e999 and -1e39 are beyond a float and leave 0.9, while the
    // 0.5 between them is taken.
    EXPECT_EQ(read.color[0], 0.9f);
    EXPECT_EQ(read.color[1], 0.5f);
    EXPECT_EQ(read.color[2], 0.9f);
    EXPECT_EQ(read.text, "unterminated");
    EXPECT_NE(log.find(path + ": line 3: \"number=99999999999999999999\""), std::string::npos) << log;
    EXPECT_NE(log.find(path + ": line 4: \"color=1e999,0.5,-1e39\""), std::string::npos) << log;
    EXPECT_EQ(log.find("line 5"), std::string::npos) << log;
}

TEST_F(TextFormat, DamagedValuesReadTheSameAfterEverySave)
{
    // Captured only to keep the expected messages out of the test output.
    testing::internal::CaptureStderr();
    Sample first;
    Read(first, damagedLines);
    const std::vector<std::string> written = Write(first);
    Sample second;
    Read(second, written);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Write(second), written);
    EXPECT_EQ(written[11], "\tcolor=0.9,0.5,0.9");
    EXPECT_EQ(written[15], "\ttext=\"unterminated\"");

    // A quote never closed is the opening quote, not a character of the text.
    struct Case {
        // What follows "text=", with its quotes and any raw line breaks.
        const char* value;
        const char* text;
    } cases[] = {
        {"\"", ""},
        {"\"a,b", "a,b"},
        {"\"ends in an escaped quote\\\"", "ends in an escaped quote\""},
        {"\"a\",\"b", "a"},
        {"stray\"", "stray\""},
        // Raw line breaks inside a line read as the one line break each is written as; the
        // first found by the preferences fuzz target.
        {"\"\"\rignCreatedMaterials=1", "\"\"\nignCreatedMaterials=1"},
        {"\"a\r\rb\"", "a\n\nb"},
        {"\"a\r\\nb\"", "a\nb"},
        {"\"a\\n\rb\"", "a\nb"},
    };
    // The first read takes the hand-made form and the second what was written for it, so a text
    // that changes with each save would show. For example, a raw carriage return followed by an
    // escaped \n counts as one line break, not two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Sample once;
        Read(once, {"{", std::string("text=") + c.value, "}"});
        EXPECT_EQ(once.text, c.text);
        Sample twice;
        Read(twice, Write(once));
        EXPECT_EQ(twice.text, c.text);
        EXPECT_EQ(Write(twice), Write(once));
    }
}

// The format keeps 6 significant digits of a float and 15 of a double: a value with more
// reads as its written text does, so that it is the same after the next save and read
// (the float case found by the preferences fuzz target).
TEST_F(TextFormat, NumbersWithMoreDigitsThanTheFormatKeepsReadAsTheirWrittenText)
{
    const struct {
        const char* line;
        // Both members are checked in each case; the one the line doesn't name must show its
        // default, 0.113493f or 0.1.
        float ratio;
        double length;
    } cases[] = {
        {"\tratio=7.0000012e34", 7e34f, 0.1},
        {"\tratio=0.123456789", 0.123457f, 0.1},
        {"\tratio=3.402825e38", 0.113493f, 0.1},  // written as 3.40283e+38, which is not a float
        {"\tlength=0.1234567890123456789", 0.113493f, 0.123456789012346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Sample once;
        Read(once, {"{", c.line, "}"});
        // 7.0000012e34 is 7e+34 at six digits and must read as that at once. 3.402825e38 would be
        // written as a number too large for a float, so the default stays already at the first
        // read.
        EXPECT_EQ(once.ratio, c.ratio);
        EXPECT_EQ(once.length, c.length);
        Sample twice;
        Read(twice, Write(once));
        EXPECT_EQ(twice.ratio, once.ratio);
        EXPECT_EQ(twice.length, once.length);
        EXPECT_EQ(Write(twice), Write(once));
    }
}

TEST_F(TextFormat, ReadAdvancesThePastConsumedLines)
{
    Part part;
    const std::vector<std::string> lines = {"Part=Part", "{", "size=8", "}", "Part=Part", "{", "size=9", "}"};
    size_t index = 0;
    tclass::ReadText(Class::MakeHandle(&part), lines, index, false);
    // One past the first closing brace, where the next object starts, so calls can follow each
    // other on one list.
    EXPECT_EQ(index, 4u);
    EXPECT_EQ(part.size, 8);
    tclass::ReadText(Class::MakeHandle(&part), lines, index, false);
    EXPECT_EQ(index, 8u);
    EXPECT_EQ(part.size, 9);
}

TEST_F(TextFormat, DeepNestingStopsAtALimitInsteadOfExhaustingTheStack)
{
    std::vector<std::string> lines;
    // No block is ever closed, so each pair of lines asks for one more level.
    for (int i = 0; i < 200000; ++i) {
        lines.push_back("Part=Part");
        lines.push_back("{");
    }
    Part part;
    Read(part, lines);
    // Checks only that a limit exists, not its exact value. Depth recurses once per level too, so
    // it relies on the chain being short.
    EXPECT_LT(part.Depth(), 100);
}

TEST_F(TextFormat, SaveTextWritesCrLfLinesWithoutFinalBreakAndLoadTextReadsThem)
{
    const std::string path = temp.Host() + "/tclass_sample.txt";
    Sample written;
    written.number = -17;
    written.text = "two\nlines";
    ASSERT_TRUE(written.SaveText(path));

    // Binary mode, so that the line breaks arrive as the bytes in the file.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string bytes;
    for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(file);
    // 13 characters of object line, two of line break and the brace make 16.
    EXPECT_EQ(bytes.substr(0, 16), "Sample=Sample\r\n{");
    EXPECT_EQ(bytes.back(), '}');
    EXPECT_NE(bytes.find("\r\n\tnumber=-17\r\n"), std::string::npos);

    Sample read;
    ASSERT_TRUE(read.LoadText(path));
    EXPECT_EQ(read.number, -17);
    EXPECT_EQ(read.text, "two\nlines");
    // Removed so that the next load meets a missing file, which must fail and leave the defaults
    // alone.
    std::remove(path.c_str());

    Sample untouched;
    EXPECT_FALSE(untouched.LoadText(path));
    EXPECT_EQ(untouched.number, 123456);
    // SaveText reports failure for a folder that doesn't exist.
    EXPECT_FALSE(untouched.SaveText(temp.Host() + "/no/such/folder/x.txt"));
}
