// tutil::LzmaCompress / tutil::LzmaDecompress: a byte vector packed with the
// LZMA SDK into one self-describing block:
//   [0, 5)      LZMA properties (lc/lp/pb byte, dictionary size LE32)
//   [5, L - 8)  LZMA stream with end marker (level 5, 64 KiB dictionary)
//   [L - 8, L)  uncompressed size, LE64
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tutil {

// What expanding a block found. Anything but Ok means the block was damaged; the
// output then holds what the decoder really produced.
enum class BlockStatus {
    Ok,
    TooShort,         // fewer than 13 bytes: no layout, empty output
    SizeImplausible,  // stored size beyond what a stream of this length can expand to
    StreamDamaged,    // the decoder reported an error or the stream did not end where the size says
    SizeMismatch,     // the stream ended (end marker) before the stored size was produced
    OutOfMemory,      // the output could not be allocated
};

const char* BlockStatusName(BlockStatus status);

// Replaces `out` by the block of `input`. False, with `out` empty, when the SDK reports
// an error (its memory could not be had, or the stream outgrew its bound) or the output
// could not be allocated: a half-made block is never handed on.
bool LzmaCompress(std::span<const uint8_t> input, std::vector<uint8_t>& out);

// The plain bytes of a block, handed to the stream encoder piece by piece.
class PlainSource {
public:
    virtual ~PlainSource() = default;
    // Copies at most `size` bytes to `to` and answers how many; 0 only once all is given.
    virtual size_t Read(uint8_t* to, size_t size) = 0;
};

// The same block, byte for byte, as LzmaCompress of all the bytes `source` gives, made
// through the SDK's stream interfaces: the plain data is never held whole and `out` grows
// with the stream. False, with `out` empty, as LzmaCompress. An exception of the source
// reaches the caller after the encoder has been freed.
bool LzmaCompress(PlainSource& source, std::vector<uint8_t>& out);

// Expands a block piece by piece, so that a reader parses the plain data as it comes,
// never holding it whole. The reader refuses to give more than the stored size.
class LzmaBlockReader {
public:
    explicit LzmaBlockReader(std::span<const uint8_t> block);
    ~LzmaBlockReader();
    LzmaBlockReader(const LzmaBlockReader&) = delete;
    LzmaBlockReader& operator=(const LzmaBlockReader&) = delete;

    // The plain bytes the stored size still promises; 0 once the stream has failed.
    uint64_t Left() const;
    // Expands the next `size` bytes to `to`. False when they are not there: asked beyond
    // the stored size (the stream stays sound), or the stream failed (and stays failed).
    bool Read(uint8_t* to, size_t size);
    // Expands and drops what the stored size still promises and answers what
    // LzmaDecompress would have said of the whole block.
    BlockStatus Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Replaces `out` by the uncompressed data. Returns true for an intact block; `status`
// (optional) tells what was wrong otherwise. The output is never allocated beyond what
// an LZMA stream of the block's length can produce, whatever the stored size says.
bool LzmaDecompress(std::span<const uint8_t> block, std::vector<uint8_t>& out, BlockStatus* status = nullptr);

// The largest output an LZMA stream of `streamBytes` bytes can decode to.
uint64_t LzmaExpansionBound(uint64_t streamBytes);

}  // namespace tutil
