// Tests of tutil::TextFile and the line files: CR LF storage, lines without a final
// break, bytes passed through, and lines longer than the line buffer.
#include "foundation/TextLines.h"

#include <gtest/gtest.h>

#include "foundation/TextFile.h"
#include "tests/common/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Gives each test its own folder and a Read that stores raw bytes, so the line breaks on disk are
// exactly those in the test.
class TextLinesTest : public ::testing::Test {
protected:
    Lines Read(const std::string& bytes)
    {
        temp.WriteBytes("in.txt", bytes);
        Lines lines;
        // An EXPECT because the ASSERT macros return without a value, which does not compile in a
        // function that returns one.
        EXPECT_TRUE(tutil::ReadTextLines(temp.Path("in.txt"), lines));
        return lines;
    }
    tsltest::TempFolder temp;
};

// The break stands between lines and not after the last one. Reading appends, so a caller that
// reuses a list has to clear it first.
TEST_F(TextLinesTest, WriteStoresCrLfBetweenLinesAndReadGivesThemBack)
{
    ASSERT_TRUE(tutil::WriteTextLines(temp.Path("out.txt"), {"a", "b"}));
    EXPECT_EQ(temp.ReadBytes("out.txt"), "a\r\nb");
    Lines lines{"kept"};
    ASSERT_TRUE(tutil::ReadTextLines(temp.Path("out.txt"), lines));
    EXPECT_EQ(lines, (Lines{"kept", "a", "b"}));  // appended
}

// A break at the very end does not open another empty line, but a blank line in between is kept. A
// lone CR is ordinary text, and a UTF-8 byte order mark stays at the front of the first line.
TEST_F(TextLinesTest, ReadPassesBytesThroughLineByLine)
{
    struct Case {
        const char* bytes;
        Lines lines;
    };
    for (const Case& c : {Case{"", {}}, Case{"x", {"x"}}, Case{"x\r\n", {"x"}}, Case{"x\r\n\r\ny", {"x", "", "y"}},
                          Case{"a\rb\n", {"a\rb"}}, Case{"a\n\nb", {"a", "", "b"}},
                          Case{"\xEF\xBB\xBFhead\r\n\xC3\xA4", {"\xEF\xBB\xBFhead", "\xC3\xA4"}}}) {
        EXPECT_EQ(Read(c.bytes), c.lines) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST_F(TextLinesTest, WritingTwiceTruncatesAndEmptyListGivesEmptyFile)
{
    ASSERT_TRUE(tutil::WriteTextLines(temp.Path("out.txt"), {"a long first line", "x"}));
    ASSERT_TRUE(tutil::WriteTextLines(temp.Path("out.txt"), {}));
    EXPECT_EQ(temp.ReadBytes("out.txt"), "");
}

// Writing does not create missing folders, and a folder cannot be read as a file.
TEST_F(TextLinesTest, MissingFileOrFolderFails)
{
    Lines lines;
    EXPECT_FALSE(tutil::ReadTextLines(temp.Path("missing.txt"), lines));
    EXPECT_FALSE(tutil::WriteTextLines(temp.Path("no\\such\\folder.txt"), {"a"}));
    EXPECT_FALSE(tutil::ReadTextLines(temp.Path(), lines));
}

// On Linux this device can be opened, but storing to it fails for lack of space, so the error
// shows up only when the data is written out.
TEST_F(TextLinesTest, WriteThatCannotBeStoredFails) { EXPECT_FALSE(tutil::WriteTextLines("/dev/full", {"a", "b"})); }

// A line beyond the 1023-byte buffer is read whole, and the lines after it are still read.
TEST_F(TextLinesTest, LineLongerThanTheBufferIsReadWhole)
{
    // The lengths lie on both sides of one full buffer and of two, where a missing or doubled byte
    // at the seam would show.
    for (size_t length : {1022u, 1023u, 1024u, 1025u, 2046u, 2047u, 5000u}) {
        SCOPED_TRACE(length);
        const std::string longLine(length, 'x');
        EXPECT_EQ(Read("a\r\n" + longLine + "\r\nb"), (Lines{"a", longLine, "b"}));
        EXPECT_EQ(Read(longLine), (Lines{longLine}));
    }
}

// The size includes the terminating zero: 5 holds "1234" but not "12345". A null result can
// therefore mean a line that is too long as well as the end of the file.
TEST_F(TextLinesTest, ReadLineGivesNullForALineThatDoesNotFit)
{
    temp.WriteBytes("in.txt", "1234\r\n12345\r\n");
    tutil::TextFile file;
    ASSERT_TRUE(file.OpenRead(temp.Path("in.txt"), false));
    const char* line = file.ReadLine(5);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line, "1234");
    EXPECT_EQ(file.ReadLine(5), nullptr);
}

// In binary mode only the LF is taken off, so the CR of a Windows line break stays at the end of
// the line.
TEST_F(TextLinesTest, BinaryReadKeepsCarriageReturns)
{
    temp.WriteBytes("in.txt", "a\r\nb");
    tutil::TextFile file;
    ASSERT_TRUE(file.OpenRead(temp.Path("in.txt"), true));
    EXPECT_STREQ(file.ReadLine(16), "a\r");
    EXPECT_STREQ(file.ReadLine(16), "b");
    EXPECT_EQ(file.ReadLine(16), nullptr);
}

// Text mode stores "\n" as CR LF. The content is compared while the file is still open, so it must
// have reached the disk without Close.
TEST_F(TextLinesTest, AppendAddsToTheEndInTextMode)
{
    temp.WriteBytes("log.txt", "one\r\n");
    tutil::TextFile file;
    ASSERT_TRUE(file.OpenWrite(temp.Path("log.txt"), true, true));
    EXPECT_TRUE(file.Write("two\n"));
    EXPECT_EQ(temp.ReadBytes("log.txt"), "one\r\ntwo\r\n");  // flushed after the write
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Write("closed"));
}

}  // namespace
