// The one translation unit that compiles stb_truetype's implementation, and the parsed
// font over it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <cstdint>

#include "vulkan/FontFaces.h"

namespace tgl {

namespace {

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

// stb_truetype trusts the file: a font's table directory and every table it names must
// lie inside the bytes before the font is parsed. (A collection's header is read by
// stbtt_GetFontOffsetForIndex from its first 16 bytes.)
bool TablesInside(const std::vector<uint8_t>& bytes, size_t offset)
{
    constexpr size_t kDirectory = 12, kRecord = 16;
    if (offset + kDirectory > bytes.size()) return false;
    const uint32_t tag = BigEndian(bytes, offset, 4);
    if (tag != 0x00010000 && tag != 0x74727565 /* true */ && tag != 0x4F54544F /* OTTO */ &&
        tag != 0x74797031 /* typ1 */ && tag != 0x31000000)
        return false;
    const size_t tables = BigEndian(bytes, offset + 4, 2);
    if (offset + kDirectory + tables * kRecord > bytes.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = offset + kDirectory + i * kRecord;
        const uint64_t start = BigEndian(bytes, record + 8, 4), length = BigEndian(bytes, record + 12, 4);
        if (start + length > bytes.size()) return false;
    }
    return true;
}

}  // namespace

ParsedFont::ParsedFont() = default;
ParsedFont::~ParsedFont() = default;
ParsedFont::ParsedFont(ParsedFont&&) noexcept = default;
ParsedFont& ParsedFont::operator=(ParsedFont&&) noexcept = default;

bool ParsedFont::Parse(std::vector<uint8_t> bytes)
{
    Clear();
    bytes_ = std::move(bytes);
    constexpr size_t kCollectionHeader = 16;
    const int offset = bytes_.size() < kCollectionHeader ? -1 : stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    auto info = std::make_unique<stbtt_fontinfo>();
    if (offset < 0 || !TablesInside(bytes_, static_cast<size_t>(offset)) ||
        !stbtt_InitFont(info.get(), bytes_.data(), offset)) {
        bytes_.clear();
        return false;
    }
    // The pixel scale divides by ascent minus descent: a font without a height is unusable.
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &lineGap);
    if (ascent - descent <= 0) {
        bytes_.clear();
        return false;
    }
    info_ = std::move(info);
    return true;
}

void ParsedFont::Clear()
{
    info_.reset();
    bytes_.clear();
    bytes_.shrink_to_fit();
}

int32_t ParsedFont::FindGlyph(int32_t code) const { return info_ ? stbtt_FindGlyphIndex(info_.get(), code) : 0; }

float ParsedFont::ScaleForPixelHeight(float pixelHeight) const
{
    return info_ ? stbtt_ScaleForPixelHeight(info_.get(), pixelHeight) : 0.0f;
}

GlyphBitmap ParsedFont::Rasterise(int32_t glyph, float scale) const
{
    GlyphBitmap bitmap;
    if (!info_) return bitmap;
    // A zero horizontal scale means the vertical one in both directions.
    unsigned char* coverage = stbtt_GetGlyphBitmapSubpixel(info_.get(), 0.0f, scale, 0.0f, 0.0f, glyph, &bitmap.width,
                                                           &bitmap.height, &bitmap.xOffset, &bitmap.yOffset);
    if (coverage == nullptr || bitmap.width <= 0 || bitmap.height <= 0) {
        bitmap.width = bitmap.height = 0;
    } else {
        bitmap.coverage.assign(coverage, coverage + size_t(bitmap.width) * size_t(bitmap.height));
    }
    stbtt_FreeBitmap(coverage, nullptr);
    return bitmap;
}

void ParsedFont::HorizontalMetrics(int32_t glyph, int32_t& advance, int32_t& leftBearing) const
{
    advance = leftBearing = 0;
    if (info_) stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &leftBearing);
}

}  // namespace tgl
