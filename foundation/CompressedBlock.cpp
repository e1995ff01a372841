// Compressed block over the LZMA SDK: its one-call encoder, its stream encoder and its
// incremental decoder.
#include "foundation/CompressedBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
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

// Level 5, 64 KiB dictionary, end marker: the settings of every block.
CLzmaEncProps BlockEncoderProps()
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1u << 16;
    props.writeEndMark = 1;
    return props;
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

    const CLzmaEncProps props = BlockEncoderProps();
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

// The SDK's input stream over a plain source. The SDK is C: an exception must not pass
// through it, so it is kept and thrown again once the encoder is freed.
struct SourceStream {
    ISeqInStream face;
    PlainSource* source;
    uint64_t total = 0;
    std::exception_ptr thrown;
};

SRes ReadFromSource(void* stream, void* buffer, size_t* size)
{
    auto* in = static_cast<SourceStream*>(stream);
    try {
        *size = in->source->Read(static_cast<uint8_t*>(buffer), *size);
    } catch (...) {
        in->thrown = std::current_exception();
        *size = 0;
        return SZ_ERROR_READ;
    }
    in->total += *size;
    return SZ_OK;
}

// The SDK's output stream appending to the block; a short write tells it the memory ran out.
struct BlockStream {
    ISeqOutStream face;
    std::vector<uint8_t>* out;
};

size_t AppendToBlock(void* stream, const void* bytes, size_t size)
{
    auto* sink = static_cast<BlockStream*>(stream);
    const auto* first = static_cast<const uint8_t*>(bytes);
    try {
        sink->out->insert(sink->out->end(), first, first + size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return size;
}

}  // namespace

bool LzmaCompress(PlainSource& source, std::vector<uint8_t>& out)
{
    out.clear();
    const auto fail = [&out]() {
        out.clear();
        out.shrink_to_fit();
        return false;
    };
    CLzmaEncHandle encoder = LzmaEnc_Create(&g_sdkAlloc);
    if (encoder == nullptr) return fail();
    const CLzmaEncProps props = BlockEncoderProps();
    SourceStream in{{ReadFromSource}, &source, 0, nullptr};
    BlockStream sink{{AppendToBlock}, &out};
    uint8_t encodedProps[kPropsSize];
    SizeT propsSize = kPropsSize;
    SRes res = LzmaEnc_SetProps(encoder, &props);
    if (res == SZ_OK) res = LzmaEnc_WriteProperties(encoder, encodedProps, &propsSize);
    if (res == SZ_OK) {
        try {
            out.assign(encodedProps, encodedProps + kPropsSize);
        } catch (const std::bad_alloc&) {
            res = SZ_ERROR_MEM;
        }
    }
    if (res == SZ_OK) res = LzmaEnc_Encode(encoder, &sink.face, &in.face, nullptr, &g_sdkAlloc, &g_sdkAlloc);
    LzmaEnc_Destroy(encoder, &g_sdkAlloc, &g_sdkAlloc);
    if (in.thrown) {
        fail();
        std::rethrow_exception(in.thrown);
    }
    if (res != SZ_OK) return fail();
    try {
        out.resize(out.size() + kSizeField);
    } catch (const std::bad_alloc&) {
        return fail();
    }
    StoreLe64(out.data() + out.size() - kSizeField, in.total);
    out.shrink_to_fit();
    return true;
}

namespace {

// Allocates and starts the decoder for a block whose output stops at `limit` bytes.
// The decoder allocates the dictionary the properties name, up to 4 GiB. Nothing past
// the output limit can be referenced, so a dictionary of the limit's size decodes the
// same stream and a damaged property field cannot claim memory.
BlockStatus StartDecoder(CLzmaDec& decoder, std::span<const uint8_t> block, uint64_t limit)
{
    uint8_t props[kPropsSize];
    std::memcpy(props, block.data(), kPropsSize);
    const uint32_t dictSize = LoadLe32(props + 1);
    const uint64_t neededDict = std::max<uint64_t>(limit, 1u << 12);
    if (dictSize > neededDict) StoreLe32(props + 1, static_cast<uint32_t>(neededDict));

    LzmaDec_Construct(&decoder);
    const SRes allocated = LzmaDec_Allocate(&decoder, props, kPropsSize, &g_sdkAlloc);
    if (allocated == SZ_ERROR_MEM) return BlockStatus::OutOfMemory;
    if (allocated != SZ_OK) return BlockStatus::StreamDamaged;
    LzmaDec_Init(&decoder);
    return BlockStatus::Ok;
}

// At the output limit, asks for nothing more with LZMA_FINISH_END: the decoder then checks
// that the end marker (or a clean end) follows the last byte.
SRes CheckEndAtLimit(CLzmaDec& decoder, const uint8_t* src, size_t srcLeft, ELzmaStatus& lzmaStatus)
{
    uint8_t none = 0;
    SizeT destLen = 0;
    SizeT srcLen = srcLeft;
    return LzmaDec_DecodeToBuf(&decoder, &none, &destLen, src, &srcLen, LZMA_FINISH_END, &lzmaStatus);
}

// The verdict on a stream that produced `produced` bytes of at most `limit`.
BlockStatus VerdictOf(SRes res, ELzmaStatus lzmaStatus, uint64_t produced, uint64_t limit, uint64_t storedSize)
{
    if (res == SZ_ERROR_MEM) return BlockStatus::OutOfMemory;
    if (res != SZ_OK) return BlockStatus::StreamDamaged;
    const bool ended = lzmaStatus == LZMA_STATUS_FINISHED_WITH_MARK ||
                       (lzmaStatus == LZMA_STATUS_MAYBE_FINISHED_WITHOUT_MARK && produced == limit);
    if (!ended) return BlockStatus::StreamDamaged;
    return produced == storedSize ? BlockStatus::Ok : BlockStatus::SizeMismatch;
}

// Streams the decoder's output into `out` in slices, so memory follows what the stream
// really produces rather than what the stored size claims. Returns the decoder's verdict
// on the stream after at most `limit` bytes.
BlockStatus DecodeAtMost(std::span<const uint8_t> block, uint64_t limit, uint64_t storedSize, std::vector<uint8_t>& out)
{
    constexpr size_t kSlice = size_t(1) << 20;
    constexpr uint64_t kTrustedReserve = uint64_t(1) << 30;  // address space only, not touched

    CLzmaDec decoder;
    if (const BlockStatus started = StartDecoder(decoder, block, limit); started != BlockStatus::Ok) return started;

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

    if (res == SZ_OK && produced == limit && lzmaStatus != LZMA_STATUS_FINISHED_WITH_MARK)
        res = CheckEndAtLimit(decoder, src, srcLeft, lzmaStatus);
    LzmaDec_Free(&decoder, &g_sdkAlloc);
    return VerdictOf(res, lzmaStatus, produced, limit, storedSize);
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

struct LzmaBlockReader::State {
    CLzmaDec decoder;
    bool started = false;
    const uint8_t* src = nullptr;
    size_t srcLeft = 0;
    uint64_t storedSize = 0;
    uint64_t produced = 0;
    BlockStatus status = BlockStatus::Ok;  // what went wrong so far
    SRes res = SZ_OK;
    ELzmaStatus lzmaStatus = LZMA_STATUS_NOT_SPECIFIED;

    bool Failed() const { return status != BlockStatus::Ok; }
};

LzmaBlockReader::LzmaBlockReader(std::span<const uint8_t> block) : state_(std::make_unique<State>())
{
    State& s = *state_;
    if (block.size() < kLayoutBytes) {
        s.status = BlockStatus::TooShort;
        return;
    }
    // Never trust the stored size: a damaged one may claim anything.
    s.storedSize = LoadLe64(block.data() + block.size() - kSizeField);
    if (s.storedSize > LzmaExpansionBound(block.size() - kLayoutBytes)) {
        s.status = BlockStatus::SizeImplausible;
        return;
    }
    s.status = StartDecoder(s.decoder, block, s.storedSize);
    s.started = s.status == BlockStatus::Ok;
    s.src = block.data() + kPropsSize;
    s.srcLeft = block.size() - kLayoutBytes;
}

LzmaBlockReader::~LzmaBlockReader()
{
    if (state_->started) LzmaDec_Free(&state_->decoder, &g_sdkAlloc);
}

uint64_t LzmaBlockReader::Left() const { return state_->Failed() ? 0 : state_->storedSize - state_->produced; }

bool LzmaBlockReader::Read(uint8_t* to, size_t size)
{
    State& s = *state_;
    if (s.Failed() || size > Left()) return false;
    while (size > 0) {
        SizeT destLen = size;
        SizeT srcLen = s.srcLeft;
        s.res = LzmaDec_DecodeToBuf(&s.decoder, to, &destLen, s.src, &srcLen, LZMA_FINISH_ANY, &s.lzmaStatus);
        s.produced += destLen;
        to += destLen;
        size -= destLen;
        s.src += srcLen;
        s.srcLeft -= srcLen;
        const bool stalled = destLen == 0 && srcLen == 0;  // the input ran out
        if (size > 0 && (s.res != SZ_OK || s.lzmaStatus == LZMA_STATUS_FINISHED_WITH_MARK || stalled)) {
            s.status = VerdictOf(s.res, s.lzmaStatus, s.produced, s.storedSize, s.storedSize);
            if (s.status == BlockStatus::Ok) s.status = BlockStatus::StreamDamaged;
            return false;
        }
    }
    return true;
}

BlockStatus LzmaBlockReader::Finish()
{
    State& s = *state_;
    if (s.Failed()) return s.status;
    constexpr size_t kSlice = size_t(1) << 16;
    uint8_t scratch[kSlice];
    while (Left() > 0) {
        if (!Read(scratch, static_cast<size_t>(std::min<uint64_t>(kSlice, Left())))) return s.status;
    }
    if (s.res == SZ_OK && s.lzmaStatus != LZMA_STATUS_FINISHED_WITH_MARK)
        s.res = CheckEndAtLimit(s.decoder, s.src, s.srcLeft, s.lzmaStatus);
    s.status = VerdictOf(s.res, s.lzmaStatus, s.produced, s.storedSize, s.storedSize);
    return s.status;
}

}  // namespace tutil
