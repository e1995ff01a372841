// Parent steps in sub-folder paths and the names that are no single file name.
#include "foundation/PathEscapes.h"

#include <gtest/gtest.h>

namespace {

TEST(PathEscapes, ParentStepsAreFoundAndTakenOutWithTheirSeparator)
{
    const struct {
        const char* path;
        bool has;
        const char* without;
    } cases[] = {
        {"Parts\\%LibObjectName%", false, "Parts\\%LibObjectName%"},
        {"D:\\Parts", false, "D:\\Parts"},
        {"..", true, ""},
        {"..\\Out", true, "Out"},
        {"a/../b", true, "a/b"},
        {"a\\..", true, "a"},
        {"a\\..\\", true, "a\\"},
        {"a\\. .\\b", true, "a\\b"},  // the file system may trim it down to dots
        {"a\\.. \\b", true, "a\\b"},  // trailing spaces are dropped by the file system
        {"a\\....\\b", true, "a\\b"},
        {"..a\\b", false, "..a\\b"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tutil::HasParentStep(c.path), c.has) << c.path;
        EXPECT_EQ(tutil::WithoutParentSteps(c.path), c.without) << c.path;
    }
}

TEST(PathEscapes, ANameThatIsNoSingleFileNameSaysWhy)
{
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"Chair", ""},
        {"Chair 2.5 m", ""},
        {"..Chair", ""},
        {"", "is empty"},
        {"..", "is made of dots and spaces only"},
        {". .", "is made of dots and spaces only"},
        {"../Out", "holds a path separator"},
        {"a\\b", "holds a path separator"},
        {"C:Out", "holds a drive or stream colon"},
        {"tab\there", "holds a control character"},
        {"bell\x07", "holds a control character"},
    };
    for (const auto& c : cases) EXPECT_EQ(tutil::NameEscapeReason(c.name), c.reason) << c.name;
}

}  // namespace
