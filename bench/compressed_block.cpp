// Compressed block: tutil::LzmaCompress / LzmaDecompress on 4 MiB of
// mesh-like data (float positions and 32-bit triangle indices), beside the raw LZMA SDK
// one-call functions with the same settings. Counter "MB" is MB/s (10^6 bytes); compare
// each tutil row with its RawSdk row.
#include "foundation/CompressedBlock.h"

#include <benchmark/benchmark.h>

#include <LzmaDec.h>
#include <LzmaEnc.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/PeakMemory.h"

namespace {

// Times the add-on's block compression and expansion against direct LZMA SDK calls on the same
// generated 4 MiB input. Every benchmark prepares its data and then resets the memory peak just
// before the timed loop, so generating the mesh is not timed. The raw rows follow the block's byte
// layout: 5 property bytes, the stream, then 8 more bytes. Report turns each run's compressed size
// into comparable counters.
constexpr size_t kInputBytes = 4u << 20;

// A height-field grid: positions (x, y, z floats) with a little noise, followed by the
// triangle list of its quads. Half the bytes are positions, half indices, as in a
// typical imported mesh.
const std::vector<uint8_t>& MeshData()
{
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> bytes;
        bytes.reserve(kInputBytes);
        const size_t positionBytes = kInputBytes / 2;
        // 2,097,152 position bytes at 12 per vertex give 174,762 vertices, and the root rounds
        // down to a side of 418. The 38 vertices beyond 418 x 418 form a partial last row.
        const uint32_t vertexCount = static_cast<uint32_t>(positionBytes / 12);
        const uint32_t side = static_cast<uint32_t>(std::sqrt(double(vertexCount)));
        // The fixed seed repeats the same noise on every run, so sizes and times stay comparable.
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> noise(-0.001f, 0.001f);
        for (uint32_t v = 0; v < vertexCount; ++v) {
            const float p[3] = {float(v % side) * 0.1f, float(v / side) * 0.1f,
                                std::sin(float(v % side) * 0.05f) * std::cos(float(v / side) * 0.05f) + noise(rng)};
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(p), reinterpret_cast<const uint8_t*>(p + 3));
        }
        // Whole vertices fill 2,097,144 bytes; the 8 zero bytes added here make the indices start
        // exactly at the half.
        bytes.resize(positionBytes, 0);
        for (uint32_t q = 0; bytes.size() < kInputBytes; ++q) {
            // A row of 418 vertices has 417 quads, so quad 417 starts row 1 at vertex 418 and no
            // quad wraps around the grid's edge.
            const uint32_t row = q / (side - 1), col = q % (side - 1);
            const uint32_t a = row * side + col, b = a + 1, c = a + side, d = c + 1;
            const uint32_t tri[6] = {a, b, d, a, d, c};
            const size_t room = kInputBytes - bytes.size();
            // The last quad is cut to fit: after 87,381 quads of 24 bytes, 8 bytes are left, which
            // take two indices.
            const size_t take = room < sizeof tri ? room : sizeof tri;
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(tri),
                         reinterpret_cast<const uint8_t*>(tri) + take);
        }
        return bytes;
    }();
    return data;
}

void* Alloc(void*, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void Free(void*, void* address) { std::free(address); }
ISzAlloc g_alloc = {Alloc, Free};

// The Part's settings: level 5, 64 KiB dictionary, end marker, the rest level 5's defaults.
CLzmaEncProps BlockProps()
{
    CLzmaEncProps props;
    // Init resets every field to its default marker, so it has to come before the settings below.
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1u << 16;
    props.writeEndMark = 1;
    return props;
}

void Report(benchmark::State& state, size_t compressedBytes)
{
    const double bytes = double(state.iterations()) * double(kInputBytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    // The value is per iteration and the library turns it into a rate: 4.19 MB in 10 ms shows as
    // about 419.
    state.counters["MB"] = benchmark::Counter(double(kInputBytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["ratio"] = double(compressedBytes) / double(kInputBytes);
    state.counters["peak_RSS_MB"] = tslbench::PeakMiB();
}

void BM_Compress_Block(benchmark::State& state)
{
    const std::vector<uint8_t>& input = MeshData();
    std::vector<uint8_t> block;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        if (!tutil::LzmaCompress(input, block)) state.SkipWithError("LzmaCompress failed");
        benchmark::DoNotOptimize(block.data());
    }
    Report(state, block.size());
}

void BM_Compress_RawSdk(benchmark::State& state)
{
    const std::vector<uint8_t>& input = MeshData();
    const CLzmaEncProps props = BlockProps();
    // Room for the 5 property bytes and for a stream that grows on incompressible input, by a
    // third plus 128 bytes.
    std::vector<uint8_t> out(5 + input.size() + input.size() / 3 + 128);
    SizeT streamLen = 0;
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        // The encoder reads this as the capacity and overwrites it with the stream's length, so it
        // is set again for each pass.
        streamLen = out.size() - 5;
        SizeT propsSize = 5;
        if (LzmaEncode(out.data() + 5, &streamLen, input.data(), input.size(), &props, out.data(), &propsSize, 1,
                       nullptr, &g_alloc, &g_alloc) != SZ_OK)
            state.SkipWithError("LzmaEncode failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Adds the block's 13 bytes around the stream, so that this ratio compares with the block
    // row's.
    Report(state, 5 + streamLen + 8);
}

void BM_Expand_Block(benchmark::State& state)
{
    std::vector<uint8_t> block, out;
    // Compressed once before the loop, so only expansion is timed.
    if (!tutil::LzmaCompress(MeshData(), block)) state.SkipWithError("LzmaCompress failed");
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        if (!tutil::LzmaDecompress(block, out)) state.SkipWithError("LzmaDecompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Compared after the loop, which keeps the check out of the measured time.
    if (out != MeshData()) state.SkipWithError("round trip differs");
    Report(state, block.size());
}

void BM_Expand_RawSdk(benchmark::State& state)
{
    std::vector<uint8_t> block;
    if (!tutil::LzmaCompress(MeshData(), block)) state.SkipWithError("LzmaCompress failed");
    std::vector<uint8_t> out(kInputBytes);
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        SizeT destLen = out.size();
        // Leaves out the 5 property bytes in front, passed separately below, and the 8 bytes after
        // the stream. Both lengths are overwritten by the decoder, hence set in each pass.
        SizeT srcLen = block.size() - 13;
        ELzmaStatus status;
        if (LzmaDecode(out.data(), &destLen, block.data() + 5, &srcLen, block.data(), 5, LZMA_FINISH_ANY, &status,
                       &g_alloc) != SZ_OK)
            state.SkipWithError("LzmaDecode failed");
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, block.size());
}

}  // namespace

// Rates use wall-clock time, so work done on other threads would count too.
BENCHMARK(BM_Compress_Block)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Compress_RawSdk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Expand_Block)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Expand_RawSdk)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
