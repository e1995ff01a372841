// The stand-in's 2D drawing of a part: its lines read back as written, and a damaged
// drawing refused whole with its reason, never read past its bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/standin/PartDrawing2D.h"

namespace {

// Turns drawing lines into bytes and back, then feeds the reader buffers whose line count and
// length disagree. The reader reports its result as a DrawingRead value and fills a vector
// supplied by the caller, whose earlier content must not survive, whether the read succeeds or
// fails.
TEST(PartDrawing2D, LinesReadBackAsWritten)
{
    host::DrawingLine a;
    a.pen = 7;
    a.colourPen = 8;
    a.lineType = 1;
    a.begin[0] = -0.5;
    a.begin[1] = 0.25;
    a.end[0] = 1e9;
    a.end[1] = -3;
    const std::vector<uint8_t> bytes = host::DrawingToBytes({a, host::DrawingLine{}});
    // A count of 4 bytes is followed by 40 bytes a line, 84 for two lines.
    EXPECT_EQ(bytes.size(), 4u + 2 * 40);
    std::vector<host::DrawingLine> lines;
    ASSERT_EQ(host::DrawingFromBytes(bytes.data(), bytes.size(), lines), host::DrawingRead::ok);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen, 7);
    EXPECT_EQ(lines[0].colourPen, 8);
    EXPECT_EQ(lines[0].lineType, 1);
    EXPECT_EQ(lines[0].begin[0], -0.5);
    EXPECT_EQ(lines[0].begin[1], 0.25);
    EXPECT_EQ(lines[0].end[0], 1e9);
    EXPECT_EQ(lines[0].end[1], -3);
    EXPECT_EQ(lines[1].pen, 0);

    const std::vector<uint8_t> empty = host::DrawingToBytes({});
    // The vector still holds the two lines read above, so a drawing without lines has to clear it.
    ASSERT_EQ(host::DrawingFromBytes(empty.data(), empty.size(), lines), host::DrawingRead::ok);
    EXPECT_TRUE(lines.empty());
}

TEST(PartDrawing2D, ADamagedDrawingIsRefusedWhole)
{
    host::DrawingLine line;
    line.pen = 3;
    const std::vector<uint8_t> good = host::DrawingToBytes({line, line});
    std::vector<uint8_t> huge = good;
    // The largest 32-bit count, over a buffer that has bytes for two lines.
    const uint32_t count = 0xFFFFFFFFu;
    std::memcpy(huge.data(), &count, 4);
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    // Two bytes cannot hold the count, so that case is truncated. Cutting one byte off 84 leaves
    // 79 for two lines of 40: the count is readable but claims too much.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        host::DrawingRead result;
    } cases[] = {
        {"no count", {1, 2}, host::DrawingRead::truncated},
        {"cut line", std::vector<uint8_t>(good.begin(), good.end() - 1), host::DrawingRead::countBeyondData},
        {"count beyond the bytes", huge, host::DrawingRead::countBeyondData},
        {"bytes after the last line", longer, host::DrawingRead::trailingBytes},
    };
    for (const auto& c : cases) {
        // Starts with one line, so an empty vector afterwards shows that the refusal cleared it.
        std::vector<host::DrawingLine> lines(1);
        EXPECT_EQ(host::DrawingFromBytes(c.bytes.data(), c.bytes.size(), lines), c.result) << c.name;
        EXPECT_TRUE(lines.empty()) << c.name;
        EXPECT_STRNE(host::DrawingReadReason(c.result), "it reads") << c.name;
    }
}

}  // namespace
