// Compressed block over the LZMA SDK's one-call encoder and decoder.
#include "foundation/CompressedBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <LzmaDec.h>
#include <LzmaEnc.h>

namespace tutil {

namespace {

constexpr size_t kPropsSize = LZMA_PROPS_SIZE;  // 5
constexpr size_t kSizeField = 8;
constexpr size_t kLayoutBytes = kPropsSize + kSizeField;  // 13

void* SdkAlloc(void*, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void SdkFree(void*, void* address) { std::free(address); }
ISzAlloc g_sdkAlloc = {SdkAlloc, SdkFree};

uint64_t LoadLe64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void StoreLe64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t LoadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

const char* BlockStatusName(BlockStatus status)
{
    switch (status) {
    case BlockStatus::Ok: return "Ok";
    case BlockStatus::TooShort: return "TooShort";
    case BlockStatus::SizeImplausible: return "SizeImplausible";
    case BlockStatus::StreamDamaged: return "StreamDamaged";
    case BlockStatus::SizeMismatch: return "SizeMismatch";
    case BlockStatus::OutOfMemory: return "OutOfMemory";
    }
    return "?";
}

// Why the bound holds: the range decoder starts with range 2^32 - 1 and keeps it at or
// above 2^24, reading one input byte per factor 256 it loses. A context-coded bit shrinks
// the range at least to 2017/2048 of it (probabilities saturate at 31 and 2017 of 2048),
// i.e. by 0.02201 bits, so n stream bytes decode at most 8 (n + 1) / 0.02201 < 364 (n + 1)
// bits. The cheapest output per bit is a rep0 match of the longest length 273 in 14 bits
// (4 bits choosing the kind, 10 for the length): at most 19.5 bytes per bit. So n stream
// bytes give fewer than 7100 (n + 1) bytes; 8192 leaves a margin.
uint64_t LzmaExpansionBound(uint64_t streamBytes)
{
    constexpr uint64_t kFactor = 8192;
    if (streamBytes > (UINT64_MAX / kFactor) - 1) return UINT64_MAX;
    return (streamBytes + 1) * kFactor;
}

bool LzmaCompress(std::span<const uint8_t> input, std::vector<uint8_t>& out)
{
    const size_t n = input.size();
    const size_t room = n + n / 3 + 128;  // the stream's bound

    out.clear();
    try {
        out.resize(kPropsSize + room + kSizeField);  // reserved once, shrunk below
    } catch (const std::bad_alloc&) {
        out.shrink_to_fit();
        return false;
    }

    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1u << 16;
    props.writeEndMark = 1;

    static const uint8_t kNoInput = 0;
    SizeT streamLen = room;
    SizeT propsSize = kPropsSize;
    const SRes res = LzmaEncode(out.data() + kPropsSize, &streamLen, n ? input.data() : &kNoInput, n, &props,
                                out.data(), &propsSize, 1, nullptr, &g_sdkAlloc, &g_sdkAlloc);
    if (res != SZ_OK) {
        out.clear();
        out.shrink_to_fit();
        return false;
    }

    out.resize(kPropsSize + streamLen + kSizeField);
    StoreLe64(out.data() + kPropsSize + streamLen, n);
    return true;
}

namespace {

// Streams the decoder's output into `out` in slices, so memory follows what the stream
// really produces rather than what the stored size claims. Returns the decoder's verdict
// on the stream after at most `limit` bytes.
BlockStatus DecodeAtMost(std::span<const uint8_t> block, uint64_t limit, uint64_t storedSize, std::vector<uint8_t>& out)
{
    constexpr size_t kSlice = size_t(1) << 20;
    constexpr uint64_t kTrustedReserve = uint64_t(1) << 30;  // address space only, not touched

    // The decoder allocates the dictionary the properties name, up to 4 GiB. Nothing past
    // the output limit can be referenced, so a dictionary of the limit's size decodes the
    // same stream and a damaged property field cannot claim memory.
    uint8_t props[kPropsSize];
    std::memcpy(props, block.data(), kPropsSize);
    const uint32_t dictSize = LoadLe32(props + 1);
    const uint64_t neededDict = std::max<uint64_t>(limit, 1u << 12);
    if (dictSize > neededDict) StoreLe32(props + 1, static_cast<uint32_t>(neededDict));

    CLzmaDec decoder;
    LzmaDec_Construct(&decoder);
    const SRes allocated = LzmaDec_Allocate(&decoder, props, kPropsSize, &g_sdkAlloc);
    if (allocated == SZ_ERROR_MEM) return BlockStatus::OutOfMemory;
    if (allocated != SZ_OK) return BlockStatus::StreamDamaged;
    LzmaDec_Init(&decoder);

    const uint8_t* src = block.data() + kPropsSize;
    size_t srcLeft = block.size() - kLayoutBytes;
    size_t produced = 0;
    SRes res = SZ_OK;
    ELzmaStatus lzmaStatus = LZMA_STATUS_NOT_SPECIFIED;
    try {
        out.reserve(static_cast<size_t>(std::min(limit, kTrustedReserve)));
        while (produced < limit) {
            const size_t slice = static_cast<size_t>(std::min<uint64_t>(kSlice, limit - produced));
            out.resize(produced + slice);
            SizeT destLen = slice;
            SizeT srcLen = srcLeft;
            res = LzmaDec_DecodeToBuf(&decoder, out.data() + produced, &destLen, src, &srcLen, LZMA_FINISH_ANY,
                                      &lzmaStatus);
            produced += destLen;
            src += srcLen;
            srcLeft -= srcLen;
            if (res != SZ_OK || lzmaStatus == LZMA_STATUS_FINISHED_WITH_MARK) break;
            if (destLen == 0 && srcLen == 0) break;  // no progress: the input ran out
        }
        out.resize(produced);
    } catch (const std::bad_alloc&) {
        LzmaDec_Free(&decoder, &g_sdkAlloc);
        out.clear();
        out.shrink_to_fit();
        return BlockStatus::OutOfMemory;
    }

    // At the limit, ask for nothing more with LZMA_FINISH_END: the decoder then checks
    // that the end marker (or a clean end) follows the last byte.
    if (res == SZ_OK && produced == limit && lzmaStatus != LZMA_STATUS_FINISHED_WITH_MARK) {
        uint8_t none = 0;
        SizeT destLen = 0;
        SizeT srcLen = srcLeft;
        res = LzmaDec_DecodeToBuf(&decoder, &none, &destLen, src, &srcLen, LZMA_FINISH_END, &lzmaStatus);
    }
    LzmaDec_Free(&decoder, &g_sdkAlloc);

    if (res == SZ_ERROR_MEM) return BlockStatus::OutOfMemory;
    if (res != SZ_OK) return BlockStatus::StreamDamaged;
    const bool ended = lzmaStatus == LZMA_STATUS_FINISHED_WITH_MARK ||
                       (lzmaStatus == LZMA_STATUS_MAYBE_FINISHED_WITHOUT_MARK && produced == limit);
    if (!ended) return BlockStatus::StreamDamaged;
    return produced == storedSize ? BlockStatus::Ok : BlockStatus::SizeMismatch;
}

}  // namespace

bool LzmaDecompress(std::span<const uint8_t> block, std::vector<uint8_t>& out, BlockStatus* statusOut)
{
    auto finish = [&](BlockStatus s) {
        if (statusOut) *statusOut = s;
        return s == BlockStatus::Ok;
    };

    out.clear();
    const size_t length = block.size();
    if (length < kLayoutBytes) return finish(BlockStatus::TooShort);

    // Never trust the stored size: a damaged one may claim anything.
    const uint64_t storedSize = LoadLe64(block.data() + length - kSizeField);
    const uint64_t bound = LzmaExpansionBound(length - kLayoutBytes);
    const bool plausible = storedSize <= bound;
    const BlockStatus status = DecodeAtMost(block, plausible ? storedSize : bound, storedSize, out);
    if (!plausible && status != BlockStatus::OutOfMemory) return finish(BlockStatus::SizeImplausible);
    return finish(status);
}

}  // namespace tutil
