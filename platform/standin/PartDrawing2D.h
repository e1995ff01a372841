// The stand-in host's 2D drawing of a library part (its '2DDR' section): the line elements
// the add-on created while the part was built. Layout (little-endian):
//   uint32 line count, then per line: int16 pen, int16 colour pen, int32 line type,
//   doubles begin x, begin y, end x, end y (40 bytes a line).
// Reading checks the count against the bytes and refuses a damaged drawing whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

struct DrawingLine {
    int16_t pen = 0, colourPen = 0;
    int32_t lineType = 0;
    double begin[2] = {0, 0}, end[2] = {0, 0};
};

enum class DrawingRead { ok, truncated, countBeyondData, trailingBytes };

std::vector<uint8_t> DrawingToBytes(const std::vector<DrawingLine>& lines);
DrawingRead DrawingFromBytes(const uint8_t* bytes, size_t size, std::vector<DrawingLine>& lines);
// "its line count is cut short" and the like, for a result that is not ok.
const char* DrawingReadReason(DrawingRead result);

}  // namespace host
