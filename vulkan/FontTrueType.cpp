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

#include "vulkan/FontFaces.h"

namespace tgl {

ParsedFont::ParsedFont() = default;
ParsedFont::~ParsedFont() = default;
ParsedFont::ParsedFont(ParsedFont&&) noexcept = default;
ParsedFont& ParsedFont::operator=(ParsedFont&&) noexcept = default;

bool ParsedFont::Parse(std::vector<uint8_t> bytes)
{
    Clear();
    bytes_ = std::move(bytes);
    const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    auto info = std::make_unique<stbtt_fontinfo>();
    if (offset < 0 || static_cast<size_t>(offset) >= bytes_.size() ||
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
