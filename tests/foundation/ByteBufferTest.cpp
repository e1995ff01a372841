// tutil::ByteBuffer: value forms, offsets, and reads bounded by the end of data.
#include "foundation/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

using tutil::ByteBuffer;

// Pins the byte layout and the offset arithmetic of the buffer functions. The Write functions
// append to a vector, the Put functions store at a pointer, and the Read functions take a position
// and an end. They return the number of bytes they moved, so a caller steps through a record by
// adding up the results. The later tests fix what comes back when the data ends too early, and
// where text differs from numbers in this.
TEST(ByteBuffer, WriteU16IsLittleEndian)
{
    std::vector<uint8_t> out;
    EXPECT_EQ(ByteBuffer::WriteU16(out, 0x1234), 2u);
    EXPECT_EQ(out, (std::vector<uint8_t>{0x34, 0x12}));
}

TEST(ByteBuffer, WritesAppendAndKeepEarlierBytes)
{
    std::vector<uint8_t> out{0xAA};
    EXPECT_EQ(ByteBuffer::WriteU32(out, 0x01020304), 4u);
    EXPECT_EQ(ByteBuffer::WriteU64(out, 0x0102030405060708ull), 8u);
    EXPECT_EQ(out, (std::vector<uint8_t>{0xAA, 4, 3, 2, 1, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(ByteBuffer, EmptyStringIsOneNul)
{
    std::vector<uint8_t> out;
    EXPECT_EQ(ByteBuffer::WriteString(out, ""), 1u);
    EXPECT_EQ(out, (std::vector<uint8_t>{0}));
    std::string text = "x";
    // The terminator counts as consumed, so an empty text gives 1 and stays distinct from 0, which
    // means that nothing was left.
    EXPECT_EQ(ByteBuffer::ReadString(out.data(), out.data() + out.size(), text), 1u);
    EXPECT_EQ(text, "");
}

TEST(ByteBuffer, U32ArrayOfCountZeroAppendsNothing)
{
    std::vector<uint8_t> out;
    // The null pointer shows that the array is not touched when the count is 0.
    EXPECT_EQ(ByteBuffer::WriteU32Array(out, nullptr, 0), 0u);
    EXPECT_TRUE(out.empty());
}

TEST(ByteBuffer, EveryWidthRoundTripsAtTheReturnedOffsets)
{
    const uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Values with the top bit set would show a sign extension or a lost high byte.
    const uint32_t array[3] = {7, 0xFFFFFFFF, 0x80000000};
    const uint8_t bytes[3] = {0, 0xFF, 0x7F};
    std::vector<uint8_t> out;
    size_t written = 0;
    written += ByteBuffer::WriteU8(out, 0xFE);
    written += ByteBuffer::WriteU16(out, 0xBEEF);
    written += ByteBuffer::WriteU32(out, 0xDEADBEEF);
    written += ByteBuffer::WriteU64(out, 0xFEDCBA9876543210ull);
    written += ByteBuffer::Write128(out, guid);
    written += ByteBuffer::WriteU32Array(out, array, 3);
    written += ByteBuffer::WriteBytes(out, bytes, 3);
    written += ByteBuffer::WriteString(out, "h\xC3\xA4llo");
    ASSERT_EQ(written, out.size());
    // The array takes 3 x 4 = 12 bytes. The text takes 7: four plain letters, two bytes for the
    // UTF-8 letter and the NUL.
    ASSERT_EQ(written, 1u + 2 + 4 + 8 + 16 + 12 + 3 + 7);

    const uint8_t* p = out.data();
    const uint8_t* end = p + out.size();
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    uint64_t u64;
    uint8_t g[16];
    uint32_t a[3];
    uint8_t b[3];
    std::string s;
    p += ByteBuffer::ReadU8(p, end, u8);
    p += ByteBuffer::ReadU16(p, end, u16);
    p += ByteBuffer::ReadU32(p, end, u32);
    p += ByteBuffer::ReadU64(p, end, u64);
    p += ByteBuffer::Read128(p, end, g);
    p += ByteBuffer::ReadU32Array(p, end, a, 3);
    p += ByteBuffer::ReadBytes(p, end, b, 3);
    p += ByteBuffer::ReadString(p, end, s);
    // Holds only if each read consumed as much as its write appended.
    EXPECT_EQ(p, end);
    EXPECT_EQ(u8, 0xFE);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(u64, 0xFEDCBA9876543210ull);
    EXPECT_EQ(std::memcmp(g, guid, 16), 0);
    EXPECT_EQ(std::memcmp(a, array, sizeof a), 0);
    EXPECT_EQ(std::memcmp(b, bytes, 3), 0);
    EXPECT_EQ(s, "h\xC3\xA4llo");
}

TEST(ByteBuffer, PutStoresInsideAReservedArea)
{
    // The Put functions get no end, so the caller must reserve the exact room: 2 + 4 + 8 bytes and
    // 3 for "ab" with its NUL. A filler byte left at 0xCC would show a gap.
    std::vector<uint8_t> area(2 + 4 + 8 + 3, 0xCC);
    uint8_t* p = area.data();
    p += ByteBuffer::PutU16(p, 0x0102);
    p += ByteBuffer::PutU32(p, 0x03040506);
    p += ByteBuffer::PutU64(p, 0x0708090A0B0C0D0Eull);
    p += ByteBuffer::PutString(p, "ab");
    EXPECT_EQ(p, area.data() + area.size());
    EXPECT_EQ(area, (std::vector<uint8_t>{2, 1, 6, 5, 4, 3, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 9, 8, 7, 'a', 'b', 0}));
}

TEST(ByteBuffer, StringWithNulIsCutThereOnReading)
{
    std::vector<uint8_t> out;
    // Writing stores all five characters and a terminator, 6 bytes, but reading stops at the inner
    // NUL after 3. For such a text the read offset no longer matches the written one.
    EXPECT_EQ(ByteBuffer::WriteString(out, std::string("ab\0cd", 5)), 6u);
    std::string s;
    EXPECT_EQ(ByteBuffer::ReadString(out.data(), out.data() + out.size(), s), 3u);
    EXPECT_EQ(s, "ab");
}

// Every fixed-width read of a value that does not fit before the end consumes nothing
// and zeroes its destination.
TEST(ByteBuffer, ShortReadsConsumeNothing)
{
    const std::vector<uint8_t> data(16, 0xAB);
    const uint8_t* p = data.data();
    // Stops at 15 bytes, so the 128-bit read falls short in each round; its success is checked
    // once after the loop.
    for (size_t avail = 0; avail < 16; ++avail) {
        const uint8_t* end = p + avail;
        uint8_t u8 = 1;
        uint16_t u16 = 1;
        uint32_t u32 = 1;
        uint64_t u64 = 1;
        uint8_t g[16];
        std::memset(g, 1, 16);
        EXPECT_EQ(ByteBuffer::ReadU8(p, end, u8), avail >= 1 ? 1u : 0u);
        EXPECT_EQ(ByteBuffer::ReadU16(p, end, u16), avail >= 2 ? 2u : 0u);
        EXPECT_EQ(ByteBuffer::ReadU32(p, end, u32), avail >= 4 ? 4u : 0u);
        EXPECT_EQ(ByteBuffer::ReadU64(p, end, u64), avail >= 8 ? 8u : 0u);
        EXPECT_EQ(ByteBuffer::Read128(p, end, g), 0u);
        if (avail < 1) {
            EXPECT_EQ(u8, 0);
        }
        if (avail < 2) {
            EXPECT_EQ(u16, 0);
        }
        if (avail < 4) {
            EXPECT_EQ(u32, 0u);
        }
        if (avail < 8) {
            EXPECT_EQ(u64, 0u);
        }
        for (uint8_t v : g) EXPECT_EQ(v, 0);
    }
    uint8_t g[16];
    EXPECT_EQ(ByteBuffer::Read128(p, p + 16, g), 16u);
}

TEST(ByteBuffer, ShortArrayAndByteReadsConsumeNothing)
{
    const std::vector<uint8_t> data(10, 0x11);
    const uint8_t* p = data.data();
    const uint8_t* end = p + data.size();
    uint32_t a[3] = {5, 5, 5};
    EXPECT_EQ(ByteBuffer::ReadU32Array(p, end, a, 3), 0u);  // 12 bytes wanted, 10 there
    // Unlike the fixed-width reads, a short array read leaves its destination as it was.
    EXPECT_EQ(a[0], 5u);
    EXPECT_EQ(ByteBuffer::ReadU32Array(p, end, a, 2), 8u);
    // A stored count so large that 4 x count wraps around must not look small.
    EXPECT_EQ(ByteBuffer::ReadU32Array(p, end, a, SIZE_MAX / 4 + 2), 0u);
    uint8_t b[11];
    EXPECT_EQ(ByteBuffer::ReadBytes(p, end, b, 11), 0u);
    EXPECT_EQ(ByteBuffer::ReadBytes(p, end, b, 10), 10u);
    EXPECT_EQ(ByteBuffer::ReadBytes(p, end, b, 0), 0u);
    // Adding such a size to the position would wrap around, so the size has to be compared with
    // the bytes that are left.
    EXPECT_EQ(ByteBuffer::ReadBytes(p, end, b, SIZE_MAX), 0u);
}

TEST(ByteBuffer, ReadPositionPastTheEndConsumesNothing)
{
    const std::vector<uint8_t> data(4, 0);
    // The end lies one byte before the position used below, yet both stay inside the four bytes.
    // Taken as unsigned, the distance of -1 would look like a huge remainder.
    const uint8_t* end = data.data() + 2;
    uint16_t v = 9;
    EXPECT_EQ(ByteBuffer::ReadU16(data.data() + 3, end, v), 0u);  // pos beyond end
    EXPECT_EQ(v, 0);
    std::string s = "x";
    EXPECT_EQ(ByteBuffer::ReadString(data.data() + 3, end, s), 0u);
    EXPECT_EQ(s, "");
}

TEST(ByteBuffer, TextWithoutNulEndsAtTheEnd)
{
    const std::string raw = "abcdef";
    const uint8_t* p = reinterpret_cast<const uint8_t*>(raw.data());
    std::string s;
    // Without a NUL the count is just the characters, 4 here, with nothing added for a terminator.
    EXPECT_EQ(ByteBuffer::ReadString(p, p + 4, s), 4u);
    EXPECT_EQ(s, "abcd");
    EXPECT_EQ(ByteBuffer::ReadString(p, p, s), 0u);  // nothing left
    EXPECT_EQ(s, "");
}

TEST(ByteBuffer, NullReadAddressGivesEmptyTextAndOne)
{
    std::string s = "x";
    // A null address counts as an empty text with its NUL and gives 1, whereas a number read from
    // null gives 0 and a zeroed value.
    EXPECT_EQ(ByteBuffer::ReadString(nullptr, nullptr, s), 1u);
    EXPECT_EQ(s, "");
    uint32_t v = 3;
    EXPECT_EQ(ByteBuffer::ReadU32(nullptr, nullptr, v), 0u);
    EXPECT_EQ(v, 0u);
}
