// Whole files read into memory: their bytes as they are, and files that cannot be read or
// are larger than the caller's bound refused with nothing kept.
#include "foundation/FileBytes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/TempFolder.h"

namespace {

using tutil::FileBytesResult;

TEST(FileBytes, TheBytesAsTheyAreOrARefusal)
{
    const tsltest::TempFolder temp;
    const std::string binary("a\0b\r\nc\xff", 7);
    temp.WriteBytes("f.bin", binary);
    temp.WriteBytes("empty.bin", "");
    std::string bytes = "stale";
    EXPECT_EQ(tutil::ReadFileBytes(temp.Path("f.bin"), 7, bytes), FileBytesResult::Read);
    EXPECT_EQ(bytes, binary);
    EXPECT_EQ(tutil::ReadFileBytes(temp.Path("empty.bin"), 7, bytes), FileBytesResult::Read);
    EXPECT_EQ(bytes, "");

    bytes = "stale";
    EXPECT_EQ(tutil::ReadFileBytes(temp.Path("f.bin"), 6, bytes), FileBytesResult::TooLarge);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(tutil::ReadFileBytes(temp.Path("missing.bin"), 100, bytes), FileBytesResult::NotOpened);
    EXPECT_EQ(tutil::ReadFileBytes(temp.Path(), 100, bytes), FileBytesResult::NotOpened) << "a folder";
    EXPECT_EQ(tutil::ReadFileBytes("", 100, bytes), FileBytesResult::NotOpened);
}

}  // namespace
