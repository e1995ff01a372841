// Tests of the path texts: joining, normalising, parents, file names and extensions.
#include "foundation/Paths.h"

#include <gtest/gtest.h>

namespace {

// One text in, one text out; the tables below share it, while joining needs a struct of its own
// for two inputs.
struct Case {
    const char* input;
    const char* expected;
};

// Either slash counts as the separator at the seam. The left part is kept as it is, while slashes
// in the right part become backslashes: "C:\a/" and "b/c" give "C:\a/b\c". If both sides bring a
// separator, both stay.
TEST(Paths, JoinPathAddsOneSeparatorAtTheSeamOnly)
{
    struct Join {
        const char *left, *right, *expected;
    };
    for (const Join& c : {Join{"C:\\a", "b", "C:\\a\\b"}, Join{"C:\\a\\", "b", "C:\\a\\b"}, Join{"", "b", "b"},
                          Join{"C:\\a", "", "C:\\a"}, Join{"C:\\a/", "b/c", "C:\\a/b\\c"},
                          Join{"C:\\a\\", "\\b", "C:\\a\\\\b"}, Join{"a", "/b", "a\\b"}}) {
        EXPECT_EQ(tutil::JoinPath(c.left, c.right), c.expected) << c.left << " + " << c.right;
    }
}

// The first flag resolves dot steps; the second keeps parent steps that have nothing left to
// remove, which are otherwise dropped. With both off the dots stay, but slashes are still turned
// into backslashes. A leading double backslash also collapses to one.
TEST(Paths, NormalizePathResolvesDotsAndCollapsesSeparators)
{
    for (const Case& c : {Case{"C:/a/./b/../c", "C:\\a\\c"}, Case{"a\\..", ""}, Case{"a\\\\b", "a\\b"},
                          Case{"\\\\server\\x", "\\server\\x"}, Case{"a\\b\\", "a\\b\\"}, Case{"../x", "x"},
                          Case{".", ""}, Case{"\\a", "\\a"}}) {
        EXPECT_EQ(tutil::NormalizePath(c.input, true, false), c.expected) << c.input;
    }
    EXPECT_EQ(tutil::NormalizePath("../x", true, true), "..\\x");
    EXPECT_EQ(tutil::NormalizePath("..\\..\\x", true, true), "..\\..\\x");
    EXPECT_EQ(tutil::NormalizePath("a/./../b", false, false), "a\\.\\..\\b");
}

TEST(Paths, ParentOfDropsTheLastNameAndTrailingSeparators)
{
    for (const Case& c : {Case{"C:\\a\\b\\", "C:\\a"}, Case{"C:\\a", "C:"}, Case{"\\a", ""}, Case{"a", ""},
                          Case{"a/b", "a"}, Case{"a\\\\b", "a"}, Case{"", ""}, Case{"\\\\", ""}}) {
        EXPECT_EQ(tutil::ParentOf(c.input), c.expected) << c.input;
    }
    // The number counts how many names to take off: 2 removes "c.txt" and "b", 0 returns the path
    // untouched, and running out of names ends in an empty text.
    EXPECT_EQ(tutil::ParentFolder("C:\\a\\b\\c.txt", 2), "C:\\a");
    EXPECT_EQ(tutil::ParentFolder("C:\\a\\b\\c.txt", 0), "C:\\a\\b\\c.txt");
    EXPECT_EQ(tutil::ParentFolder("C:\\a", 5), "");
}

// Only the last dot of the last name counts, so "b.tar.gz" loses just "gz" and the dot in the
// folder "a.d" is ignored. A name that begins with its only dot is all extension: ".cfg" gives
// "cfg".
TEST(Paths, FileNameAndExtensionLookAfterTheLastSeparator)
{
    EXPECT_EQ(tutil::FileName("C:\\a\\b.tar.gz", true), "b.tar");
    EXPECT_EQ(tutil::FileName("C:\\a\\b.tar.gz", false), "b.tar.gz");
    EXPECT_EQ(tutil::FileName("C:\\a.d/b", true), "b");
    EXPECT_EQ(tutil::FileName("C:\\a\\", false), "");
    EXPECT_EQ(tutil::FileName("name", false), "name");
    for (const Case& c : {Case{"a.b\\c", ""}, Case{".cfg", "cfg"}, Case{"C:\\x\\y.tar.gz", "gz"}, Case{"C:\\x\\y.", ""},
                          Case{"C:\\x/y", ""}}) {
        EXPECT_EQ(tutil::FileExtension(c.input), c.expected) << c.input;
    }
}

}  // namespace
