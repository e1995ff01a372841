// The font files behind the atlases: parsed fonts, the process-wide cache of face fonts,
// the fallback list for characters the faces lack, and the built-in face that stands in
// for a face file that cannot be loaded. None of it has a lock: it is used under the
// device lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace tgl {

// One glyph rasterised to coverage bytes, row by row; (xOffset, yOffset) is its top-left
// corner from the pen on the baseline, y downward.
struct GlyphBitmap {
    std::vector<uint8_t> coverage;
    int32_t width = 0, height = 0, xOffset = 0, yOffset = 0;
};

// A font of a file or collection (its first font) over bytes of its own. A font without
// data is never used for a lookup.
class ParsedFont {
public:
    ParsedFont();
    ~ParsedFont();
    ParsedFont(ParsedFont&&) noexcept;
    ParsedFont& operator=(ParsedFont&&) noexcept;

    // Parses the first font of the bytes; false, and no data, when they hold no usable font.
    bool Parse(std::vector<uint8_t> bytes);
    void Clear();
    bool HasData() const { return info_ != nullptr; }

    int32_t FindGlyph(int32_t code) const;  // 0 when the font lacks the character
    // Font units to pixels for a text height in pixels, by ascent minus descent.
    float ScaleForPixelHeight(float pixelHeight) const;
    GlyphBitmap Rasterise(int32_t glyph, float scale) const;
    void HorizontalMetrics(int32_t glyph, int32_t& advance, int32_t& leftBearing) const;

private:
    std::vector<uint8_t> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

struct FontFile {
    std::string fileName;    // UTF-8, relative to the Fonts folder
    ParsedFont font;         // empty until first needed
    bool loadTried = false;  // a file that cannot be read is not read again
};

// Loads and parses a file of the Fonts folder; false when it cannot be read or holds no
// usable font (the font is then empty).
bool LoadFontFile(const std::string& fileName, ParsedFont& font);

// Appends the file to the fallback list when it exists in the Fonts folder.
bool RegisterFallbackFont(const std::string& fileName);
// The Chinese, Japanese, Korean and Indic fonts, in the order they are tried.
void RegisterFallbackFonts();
std::vector<FontFile>& FallbackFonts();

// The built-in face, parsed on first use, with the fallback list registered then.
const ParsedFont& BuiltInFace();
// The cached font of a face file, loaded on first use; the built-in face when the file
// could not be loaded (which is not tried again).
const ParsedFont& FaceFont(const std::string& fileName);

// Frees the bytes of every loaded face and fallback font; they load again when next needed.
void ReleaseFontFiles();

}  // namespace tgl
