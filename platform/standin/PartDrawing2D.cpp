// Writing and reading the stand-in's 2D drawing.
#include "platform/standin/PartDrawing2D.h"

#include <cstring>

namespace host {

namespace {

// Turns a list of drawing lines into a compact byte block and back. Writing puts a count before
// fixed records of 40 bytes; reading first proves that the count and the size agree, then takes
// the fields in the same order. The two field sequences must be changed together.
constexpr size_t kLineBytes = 2 + 2 + 4 + 4 * 8;

template <typename T>
void Put(std::vector<uint8_t>& bytes, T value)
{
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// Copying through memcpy allows the field to sit at any address. The cursor moves on without a
// bounds check, so the size has to be verified beforehand.
template <typename T>
T Take(const uint8_t*& at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

}  // namespace

std::vector<uint8_t> DrawingToBytes(const std::vector<DrawingLine>& lines)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(4 + lines.size() * kLineBytes);
    Put(bytes, static_cast<uint32_t>(lines.size()));
    for (const DrawingLine& line : lines) {
        Put(bytes, line.pen);
        Put(bytes, line.colourPen);
        Put(bytes, line.lineType);
        for (double value : {line.begin[0], line.begin[1], line.end[0], line.end[1]}) Put(bytes, value);
    }
    return bytes;
}

DrawingRead DrawingFromBytes(const uint8_t* bytes, size_t size, std::vector<DrawingLine>& lines)
{
    lines.clear();
    if (size < 4 || !bytes) return DrawingRead::truncated;
    const uint8_t* at = bytes;
    const uint32_t count = Take<uint32_t>(at);
    // Dividing the size avoids overflow from multiplying an unchecked count. For 84 bytes the room
    // is 2: a count of 3 goes beyond the data, 1 leaves trailing bytes and 2 reads.
    const size_t room = (size - 4) / kLineBytes;
    if (count > room) return DrawingRead::countBeyondData;
    if ((size - 4) != size_t{count} * kLineBytes) return DrawingRead::trailingBytes;
    // Memory is allocated only after the count has been matched to the bytes.
    lines.resize(count);
    for (DrawingLine& line : lines) {
        line.pen = Take<int16_t>(at);
        line.colourPen = Take<int16_t>(at);
        line.lineType = Take<int32_t>(at);
        for (double* value : {&line.begin[0], &line.begin[1], &line.end[0], &line.end[1]}) *value = Take<double>(at);
    }
    return DrawingRead::ok;
}

const char* DrawingReadReason(DrawingRead result)
{
    switch (result) {
    case DrawingRead::ok: return "it reads";
    case DrawingRead::truncated: return "it is too short to hold its line count";
    case DrawingRead::countBeyondData: return "its line count goes beyond its bytes";
    case DrawingRead::trailingBytes: return "bytes follow its last line";
    }
    // Reached only for a value outside the listed enumerators.
    return "it cannot be read";
}

}  // namespace host
