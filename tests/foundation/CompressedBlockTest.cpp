// tutil::LzmaCompress / LzmaDecompress: block layout, round trips, a compression that
// cannot get its memory, and damaged blocks that must neither crash nor allocate beyond
// what the stream can produce; the stream encoder against the one-call one, and the
// block reader against LzmaDecompress.
#include "foundation/CompressedBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>

#include "tests/common/AddressSpaceLimit.h"

using tutil::BlockStatus;
using tutil::LzmaCompress;
using tutil::LzmaDecompress;

namespace {

// Exercises the block format of five property bytes, an LZMA stream and an eight-byte plain size.
// Generated inputs are compressed, and the blocks are then expanded intact or after deliberate
// damage, with the status, the output and its allocation checked. The stream encoder must give the
// same bytes as the one-call function, and the block reader the same verdict as LzmaDecompress.
// Generators with fixed seeds make the runs repeatable.
std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

std::vector<uint8_t> RepetitiveBytes(size_t n)
{
    std::vector<uint8_t> v(n);
    const char pattern[] = "vertex 1.0 2.0 3.0\n";
    // The pattern has 19 characters; sizeof counts its NUL as well, which the - 1 keeps out of the
    // data.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(pattern[i % (sizeof pattern - 1)]);
    return v;
}

// Reads the last eight bytes as a little-endian number: E8 03 followed by six zeros gives 232 + 3
// x 256 = 1000. The block must have at least eight bytes, as the index would wrap below that.
uint64_t StoredSize(const std::vector<uint8_t>& block)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(block[block.size() - 8 + i]) << (8 * i);
    return v;
}

// Overwrites the size field in place, leaving the properties, the stream and the block's length
// alone, so a test can falsify the size by itself.
void SetStoredSize(std::vector<uint8_t>& block, uint64_t size)
{
    for (int i = 0; i < 8; ++i) block[block.size() - 8 + i] = static_cast<uint8_t>(size >> (8 * i));
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& input)
{
    std::vector<uint8_t> block;
    EXPECT_TRUE(LzmaCompress(input, block));
    return block;
}

// In a child with its address space capped: 0 when the encoder's failure is reported with
// an empty output, and the same call succeeds once the memory is there again.
int CompressWithoutMemory()
{
    // Built before the cap, since its own allocation could fail afterwards. Each step that goes
    // wrong has its own exit code from 10 to 15.
    const std::vector<uint8_t> input = RepetitiveBytes(1000);
    std::vector<uint8_t> block(100, 0xEE);
    if (!tsltest::CapAddressSpace()) return 10;
    if (LzmaCompress(input, block)) return 11;
    if (!block.empty()) return 12;
    if (!tsltest::LiftAddressSpaceCap()) return 13;
    if (!LzmaCompress(input, block)) return 14;
    std::vector<uint8_t> out;
    return LzmaDecompress(block, out) && out == input ? 0 : 15;
}

}  // namespace

TEST(CompressedBlock, LayoutHoldsPropertiesStreamAndSize)
{
    const std::vector<uint8_t> input = RepetitiveBytes(1000);
    const std::vector<uint8_t> block = Compressed(input);
    // Five property bytes and eight size bytes make 13, so a longer block has a stream between
    // them.
    ASSERT_GT(block.size(), 13u);
    EXPECT_EQ(StoredSize(block), 1000u);

    // Properties byte: (pb * 5 + lp) * 9 + lc, decoded as the SDK's LzmaProps_Decode does.
    EXPECT_EQ(block[0], 0x5D);
    // 0x5D is 93: 93 % 9 = 3, then 93 / 9 = 10, 10 % 5 = 0 and 10 / 5 = 2.
    unsigned d = block[0];
    EXPECT_EQ(d % 9, 3u);  // lc
    d /= 9;
    EXPECT_EQ(d % 5, 0u);  // lp
    EXPECT_EQ(d / 5, 2u);  // pb
    const uint32_t dict =
        uint32_t(block[1]) | uint32_t(block[2]) << 8 | uint32_t(block[3]) << 16 | uint32_t(block[4]) << 24;
    EXPECT_EQ(dict, 65536u);
}

TEST(CompressedBlock, EmptyInputIsPropertiesEndMarkerAndZeroSize)
{
    const std::vector<uint8_t> block = Compressed({});
    ASSERT_GE(block.size(), 13u + 5);   // the range coder flushes at least 5 bytes
    EXPECT_LE(block.size(), 13u + 16);  // and the stream holds only the end marker
    EXPECT_EQ(block[0], 0x5D);
    EXPECT_EQ(StoredSize(block), 0u);

    // Old content and a status other than Ok show that the call really replaces both.
    std::vector<uint8_t> out{1, 2, 3};
    BlockStatus status = BlockStatus::TooShort;
    EXPECT_TRUE(LzmaDecompress(block, out, &status));
    EXPECT_EQ(status, BlockStatus::Ok);
    EXPECT_TRUE(out.empty());
}

TEST(CompressedBlock, RoundTrips)
{
    // 65536 is exactly the dictionary size, and 200000 makes the window slide.
    for (size_t n : {size_t(0), size_t(1), size_t(65536), size_t(200000)}) {
        for (int kind = 0; kind < 2; ++kind) {
            const std::vector<uint8_t> input = kind == 0 ? RandomBytes(n, 7 + uint32_t(n)) : RepetitiveBytes(n);
            const std::vector<uint8_t> block = Compressed(input);
            EXPECT_EQ(StoredSize(block), n);
            // Random bytes do not shrink, so the block may outgrow its input: 5 for the
            // properties, a third more plus 128 for the stream and 8 for the size. For one byte
            // that allows 142.
            EXPECT_LE(block.size(), 5 + n + n / 3 + 128 + 8);
            std::vector<uint8_t> out;
            BlockStatus status = BlockStatus::TooShort;
            EXPECT_TRUE(LzmaDecompress(block, out, &status)) << n << " kind " << kind;
            EXPECT_EQ(status, BlockStatus::Ok);
            EXPECT_EQ(out, input) << n << " kind " << kind;
        }
    }
}

TEST(CompressedBlock, CompressReplacesTheOutput)
{
    // Far larger than the result, so leftover bytes or an append would move the size field away
    // from the end.
    std::vector<uint8_t> block(100000, 0xEE);
    ASSERT_TRUE(LzmaCompress(RepetitiveBytes(10), block));
    EXPECT_EQ(StoredSize(block), 10u);
    EXPECT_EQ(block[0], 0x5D);
}

TEST(CompressedBlockDeathTest, EncoderWithoutMemoryFailsAndLeavesTheOutputEmpty)
{
    if (!tsltest::kAllocationsCanFail) GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The cap is set in a child process and cannot starve the tests that follow. _Exit hands the
    // code over without running exit handlers or static destructors.
    EXPECT_EXIT(std::_Exit(CompressWithoutMemory()), ::testing::ExitedWithCode(0), "");
}

// The decoder can never produce more than the bound: the most compressible input there is
// stays well inside it.
TEST(CompressedBlock, ExpansionBoundHoldsForZeros)
{
    const std::vector<uint8_t> zeros(8u << 20, 0);
    const std::vector<uint8_t> block = Compressed(zeros);
    const uint64_t stream = block.size() - 13;
    EXPECT_LE(zeros.size(), tutil::LzmaExpansionBound(stream));
    RecordProperty("zeros_ratio", std::to_string(zeros.size() / stream));
    std::vector<uint8_t> out;
    EXPECT_TRUE(LzmaDecompress(block, out));
    EXPECT_EQ(out.size(), zeros.size());
}

// The dictionary size in the properties is outside data too: a claim of 4 GiB must not
// make the reader reserve it, and the stream still expands, since no match reaches back
// further than the output.
TEST(CompressedBlock, OversizedDictionaryClaimStillExpands)
{
    const std::vector<uint8_t> input = RepetitiveBytes(200000);
    std::vector<uint8_t> block = Compressed(input);
    // Bytes 1 to 4 hold the dictionary size, which becomes 0xFFFFFFFF here; the properties byte
    // before them stays valid.
    std::memset(block.data() + 1, 0xFF, 4);
    std::vector<uint8_t> out;
    BlockStatus status = BlockStatus::TooShort;
    EXPECT_TRUE(LzmaDecompress(block, out, &status));
    EXPECT_EQ(status, BlockStatus::Ok);
    EXPECT_EQ(out, input);
}

namespace {

// One kind of damage: `make` derives the bad block from a good one, and the other fields say which
// status and which output must follow. A plain function pointer is enough, as the lambdas in the
// table capture nothing.
struct DamageCase {
    const char* name;
    std::vector<uint8_t> (*make)(const std::vector<uint8_t>& good);
    BlockStatus status;
    // What the output must be, relative to the original input of n bytes.
    enum { Empty, Whole, Shorter, Prefix } output;  // Shorter: a strict prefix
};

// The shared input of the damage tests, built at the first call and then kept. It has 32000 bytes:
// repetitive text with 2000 random bytes set in at 10000, so that both matches and literals occur
// in the stream.
const std::vector<uint8_t>& Original()
{
    static const std::vector<uint8_t> input = [] {
        std::vector<uint8_t> v = RepetitiveBytes(30000);
        const std::vector<uint8_t> noise = RandomBytes(2000, 99);
        v.insert(v.begin() + 10000, noise.begin(), noise.end());
        return v;
    }();
    return input;
}

// The expected status depends on the first thing that cannot be right: the length, the claimed
// size, the stream, then the produced size. In the last case four bytes are missing, so the size
// is read four bytes too early. The low half of the true size, 32000, lands in the high half,
// which claims 32000 x 2^32 bytes.
const DamageCase kDamageCases[] = {
    {"Empty", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>{}; }, BlockStatus::TooShort,
     DamageCase::Empty},
    {"TwelveBytes", [](const std::vector<uint8_t>& g) { return std::vector<uint8_t>(g.begin(), g.begin() + 12); },
     BlockStatus::TooShort, DamageCase::Empty},
    {"LayoutWithoutStream",
     [](const std::vector<uint8_t>& g) {
         std::vector<uint8_t> b(g.begin(), g.begin() + 5);
         // Exactly 13 bytes pass the length check, but leave a stream of no bytes. The size of 0
         // does not save it, as even an empty input has an end marker.
         b.resize(13, 0);
         return b;
     },
     BlockStatus::StreamDamaged, DamageCase::Empty},
    {"LastEightBytesOnlyWithHugeSize", [](const std::vector<uint8_t>&) { return std::vector<uint8_t>(13, 0xFF); },
     BlockStatus::SizeImplausible, DamageCase::Empty},
    {"StoredSizeAllOnes",
     [](const std::vector<uint8_t>& g) {
         auto b = g;
         // An impossible size only spoils the verdict; the stream is still expanded up to its end
         // marker, so the whole input comes out.
         SetStoredSize(b, UINT64_MAX);
         return b;
     },
     BlockStatus::SizeImplausible, DamageCase::Whole},
    {"StoredSizeTwoToThe40",
     [](const std::vector<uint8_t>& g) {
         auto b = g;
         SetStoredSize(b, uint64_t(1) << 40);
         return b;
     },
     BlockStatus::SizeImplausible, DamageCase::Whole},
    {"StoredSizeLargerThanTheStreamProduces",
     [](const std::vector<uint8_t>& g) {
         auto b = g;
         // 32100 is plausible for this stream, so the fault shows only when the end marker comes
         // after 32000 bytes.
         SetStoredSize(b, StoredSize(b) + 100);
         return b;
     },
     BlockStatus::SizeMismatch, DamageCase::Whole},
    {"StoredSizeSmallerThanTheStreamProduces",
     [](const std::vector<uint8_t>& g) {
         auto b = g;
         // The stream still has a byte to give when the claimed 31999 are reached, so the end
         // marker is not met there.
         SetStoredSize(b, StoredSize(b) - 1);
         return b;
     },
     BlockStatus::StreamDamaged, DamageCase::Shorter},
    {"StoredSizeZero",
     [](const std::vector<uint8_t>& g) {
         auto b = g;
         SetStoredSize(b, 0);
         return b;
     },
     BlockStatus::StreamDamaged, DamageCase::Empty},
    {"StreamCutInHalf",
     [](const std::vector<uint8_t>& g) {
         const size_t stream = g.size() - 13;
         std::vector<uint8_t> b(g.begin(), g.begin() + 5 + stream / 2);
         // Puts the true size back behind the shortened stream, so that the cut is the only
         // damage.
         b.insert(b.end(), g.end() - 8, g.end());
         return b;
     },
     BlockStatus::StreamDamaged, DamageCase::Shorter},
    {"EndMarkerCutOff",
     [](const std::vector<uint8_t>& g) {
         // Takes six bytes off the end of the stream. How much can still be decoded is left open,
         // so the case asks for a prefix that may also be the whole.
         std::vector<uint8_t> b(g.begin(), g.end() - 8 - 6);
         b.insert(b.end(), g.end() - 8, g.end());
         return b;
     },
     BlockStatus::StreamDamaged, DamageCase::Prefix},
    {"InvalidPropertiesByte",
     [](const std::vector<uint8_t>& g) {
         auto b = g;
         b[0] = 0xFF;  // lc/lp/pb beyond 9 x 5 x 5
         return b;
     },
     BlockStatus::StreamDamaged, DamageCase::Empty},
    {"TruncatedBlockLosesItsSizeField",
     [](const std::vector<uint8_t>& g) { return std::vector<uint8_t>(g.begin(), g.end() - 4); },
     BlockStatus::SizeImplausible, DamageCase::Prefix},
};

// GoogleTest finds this by argument type and prints the case's name for the parameter.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// The length comparison comes first and keeps std::equal from reading past the end of `input`.
bool IsPrefix(const std::vector<uint8_t>& out, const std::vector<uint8_t>& input)
{
    return out.size() <= input.size() && std::equal(out.begin(), out.end(), input.begin());
}

}  // namespace

class DamagedBlock : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedBlock, ExpandsToWhatTheDecoderProducedAndSaysSo)
{
    const DamageCase& c = GetParam();
    const std::vector<uint8_t> block = c.make(Compressed(Original()));
    std::vector<uint8_t> out{42};
    BlockStatus status = BlockStatus::Ok;
    // False does not mean an empty output: what was decoded before the fault stays in `out`.
    EXPECT_FALSE(LzmaDecompress(block, out, &status));
    EXPECT_EQ(status, c.status) << tutil::BlockStatusName(status);

    // Whatever the stored size says, the output's allocation stays within what the
    // stream can expand to.
    const uint64_t stream = block.size() >= 13 ? block.size() - 13 : 0;
    // Capacity rather than size, because memory reserved on the word of a false size would not
    // show in the size.
    EXPECT_LE(out.capacity(), tutil::LzmaExpansionBound(stream));

    switch (c.output) {
    case DamageCase::Empty: EXPECT_TRUE(out.empty()) << out.size(); break;
    case DamageCase::Whole: EXPECT_EQ(out, Original()); break;
    case DamageCase::Shorter:
        EXPECT_LT(out.size(), Original().size());
        EXPECT_TRUE(IsPrefix(out, Original()));
        break;
    case DamageCase::Prefix: EXPECT_TRUE(IsPrefix(out, Original())); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedBlock, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& paramInfo) {
                             // Becomes part of the test's name, so the names in the table must be
                             // unique and made of letters, digits or underscores.
                             return std::string(paramInfo.param.name);
                         });

// Random damage of every kind: flipped bytes, cut blocks and pure noise never crash (run
// this under the sanitizers) and never produce or allocate beyond the bound.
TEST(CompressedBlock, RandomDamageIsContained)
{
    const std::vector<uint8_t> good = Compressed(Original());
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> block = good;
        switch (round % 3) {
        case 0:
            // One to four changes a round. The XOR value lies between 1 and 255, so a single
            // change cannot leave its byte as it was.
            for (int k = 0; k < 1 + round % 4; ++k) block[rng() % block.size()] ^= uint8_t(1 + rng() % 255);
            break;
        case 1: block.resize(rng() % block.size()); break;
        case 2: block = RandomBytes(rng() % 200, uint32_t(round)); break;
        }
        std::vector<uint8_t> out;
        BlockStatus status = BlockStatus::Ok;
        const bool ok = LzmaDecompress(block, out, &status);
        EXPECT_EQ(ok, status == BlockStatus::Ok);
        const uint64_t stream = block.size() >= 13 ? block.size() - 13 : 0;
        EXPECT_LE(out.capacity(), tutil::LzmaExpansionBound(stream));
        // Some damage goes unnoticed, such as a larger dictionary claim, so success is allowed;
        // the output must then have the stored size.
        if (ok) {
            EXPECT_EQ(out.size(), StoredSize(block));
        }
    }
}

namespace {

// Hands out a byte vector in pieces of at most `piece` bytes.
class PieceSource final : public tutil::PlainSource {
public:
    // Keeps a reference, so the vector must outlive the source.
    PieceSource(const std::vector<uint8_t>& bytes, size_t piece) : bytes_(bytes), piece_(piece) {}
    size_t Read(uint8_t* to, size_t size) override
    {
        // The smallest of what is asked for, the piece limit and what is left. At the end this is
        // 0, which tells the encoder that the input is over.
        const size_t n = std::min({size, piece_, bytes_.size() - at_});
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (n > 0) std::memcpy(to, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t piece_;
    size_t at_ = 0;
};

struct Input {
    const char* what;
    std::vector<uint8_t> bytes;
};

// Empty, tiny, and well past the 64 KiB dictionary, compressible and not.
std::vector<Input> Inputs()
{
    // The 90000 random bytes are longer than the 65536-byte dictionary, so the text after them
    // cannot be matched with the text before them.
    std::vector<uint8_t> mixed = RepetitiveBytes(150000);
    const std::vector<uint8_t> noise = RandomBytes(90000, 7);
    mixed.insert(mixed.begin() + 70000, noise.begin(), noise.end());
    return {{"empty", {}},
            {"one byte", {0x42}},
            {"tiny", RepetitiveBytes(37)},
            {"just over the dictionary", RepetitiveBytes((1u << 16) + 1)},
            {"repetitive 300 KB", RepetitiveBytes(300000)},
            {"random 200 KB", RandomBytes(200000, 3)},
            {"mixed", mixed}};
}

}  // namespace

TEST(CompressedBlock, StreamEncoderWritesTheOneCallBlockByteForByte)
{
    for (const Input& input : Inputs()) {
        const std::vector<uint8_t> oneCall = Compressed(input.bytes);
        // Single bytes, an odd size that fits no power of two, and 1 MiB, which is more than any
        // of the inputs and delivers them in one piece.
        for (const size_t piece : {size_t{1}, size_t{4093}, size_t{1} << 20}) {
            PieceSource source(input.bytes, piece);
            // The five old bytes must be gone afterwards, or the comparison with the one-call
            // block fails.
            std::vector<uint8_t> streamed(5, 0xEE);
            ASSERT_TRUE(LzmaCompress(source, streamed)) << input.what;
            EXPECT_EQ(streamed, oneCall) << input.what << ", pieces of " << piece;
        }
    }
}

TEST(CompressedBlock, BlockReaderGivesThePlainBytesInAnyPieces)
{
    for (const Input& input : Inputs()) {
        const std::vector<uint8_t> block = Compressed(input.bytes);
        // The largest piece, 131072 bytes, is twice the dictionary, so one read has to span more
        // than a full window.
        for (const size_t piece : {size_t{1}, size_t{1000}, size_t{1} << 17}) {
            tutil::LzmaBlockReader reader(block);
            std::vector<uint8_t> out;
            while (reader.Left() > 0) {
                // The last piece is cut to what is left, since asking for more than that fails. An
                // empty input skips the loop altogether.
                const size_t n = static_cast<size_t>(std::min<uint64_t>(piece, reader.Left()));
                // Grows first and then reads into the new tail; the address is taken after the
                // resize, which may move the data.
                out.resize(out.size() + n);
                ASSERT_TRUE(reader.Read(out.data() + out.size() - n, n)) << input.what;
            }
            uint8_t beyond = 0;
            // The refused read must not count against the block: Finish still answers Ok.
            EXPECT_FALSE(reader.Read(&beyond, 1)) << input.what;
            EXPECT_EQ(reader.Finish(), BlockStatus::Ok) << input.what;
            EXPECT_EQ(out, input.bytes) << input.what << ", pieces of " << piece;
        }
    }
}

// Whatever was read before, Finish answers what LzmaDecompress says of the whole block.
TEST(CompressedBlock, BlockReaderFinishesWithTheVerdictOfTheWholeBlock)
{
    std::vector<uint8_t> input = RepetitiveBytes(100000);
    const std::vector<uint8_t> noise = RandomBytes(3000, 11);
    input.insert(input.begin() + 50000, noise.begin(), noise.end());
    const std::vector<uint8_t> block = Compressed(input);
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    const std::pair<const char*, Damage> cases[] = {
        {"intact", [](std::vector<uint8_t>&) {}},
        {"too short", [](std::vector<uint8_t>& b) { b.resize(12); }},
        {"size larger", [](std::vector<uint8_t>& b) { SetStoredSize(b, StoredSize(b) + 1); }},
        {"size smaller", [](std::vector<uint8_t>& b) { SetStoredSize(b, StoredSize(b) - 1); }},
        {"size implausible", [](std::vector<uint8_t>& b) { SetStoredSize(b, uint64_t(1) << 60); }},
        {"stream byte flipped", [](std::vector<uint8_t>& b) { b[b.size() / 2] ^= 0x5A; }},
        {"stream cut", [](std::vector<uint8_t>& b) { b.erase(b.begin() + 20, b.begin() + b.size() / 2); }},
        {"bad properties", [](std::vector<uint8_t>& b) { b[0] = 0xFF; }},
    };
    for (const auto& [what, damage] : cases) {
        // A fresh copy for each case, so that damage does not add up.
        std::vector<uint8_t> damaged = block;
        damage(damaged);
        BlockStatus whole = BlockStatus::Ok;
        std::vector<uint8_t> out;
        LzmaDecompress(damaged, out, &whole);
        // With 0 the whole check is left to Finish; with 5000 the reader is already inside the
        // stream when Finish takes over.
        for (const size_t readFirst : {size_t{0}, size_t{5000}}) {
            tutil::LzmaBlockReader reader(damaged);
            std::vector<uint8_t> head(readFirst);
            // The result is ignored because the read may fail on a damaged block; what counts is
            // that Finish gives the same verdict either way.
            reader.Read(head.data(), head.size());
            EXPECT_EQ(reader.Finish(), whole) << what << " after " << readFirst;
        }
    }
}
