// The developer switches' debug level file.
#include "foundation/DeveloperSwitches.h"

#include <gtest/gtest.h>

#include "tests/common/TempFolder.h"

namespace {

// Writes each text over the same temporary file, reads its level back with ReadDebugLevelFile and
// compares it with the expected one.
TEST(DebugLevelFile, LastMatchingLineCountsWithItsLowByteCappedAtFour)
{
    // The low byte is taken before the cap: 258 gives 2 and 256 gives 0, while -1 has low byte 255
    // and ends at 4.
    struct Case {
        const char* text;
        uint8_t level;
    } cases[] = {
        {"level=1\r\nlevel=3\r\n", 3},
        {"level = 2\r\n", 0},  // blanks around "=" do not match
        {"level=7", 4},
        {"level=-1", 4},
        {"level=256", 0},
        {"level=258", 2},
        {"  level=  2x  ", 2},
        {"level=", 0},
        {"Level=2\r\nsomething else", 0},
        {"", 0},
    };
    tsltest::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        folder.WriteBytes("level", c.text);
        EXPECT_EQ(ReadDebugLevelFile(folder.Path("level")), c.level);
    }
    EXPECT_EQ(ReadDebugLevelFile(folder.Path("missing")), 0);
}

}  // namespace
