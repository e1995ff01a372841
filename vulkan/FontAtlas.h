// tgl::FontAtlas: the nine faces of one UI scale rasterised into one coverage bitmap of
// fixed width whose height grows by doubling, kept as the texture the overlay text samples.
// The printable ASCII characters of the main face are rasterised at set-up, every other
// character the first time a text needs it. The texel at (0, 0) is always white, so that
// filled shapes draw with the text's pipeline and texture.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vulkan/Texture.h"

namespace tgl {

struct OneShotCommands;
class ParsedFont;

// The free end of the row of one height.
struct FontShelf {
    static constexpr uint32_t kNoRow = 0xFFFFFFFF;
    uint32_t x = kNoRow;  // no row is open for this height yet
    uint32_t y = 0;
};

struct FontAtlas {
    // Sizes and offsets in logical units, atlas positions in texels.
    struct Glyph {
        float width = 0, height = 0;
        float xOffset = 0, yOffset = 0;  // top-left corner from the pen on the baseline, y downward
        float advance = -1.0f;           // -1: not rasterised yet
        float leftBearing = 0;
        float atlasX = 0, atlasY = 0;
        float texU0 = 0, texV0 = 0, texU1 = 0, texV1 = 0;  // set by UpdateTexture
    };

    struct Face {
        // 4: all codes 31 to 126 at set-up; else 31 to 33, with letters for 1 and 3 and
        // digits for 2 and 3.
        int32_t bakeSet = 0;
        std::string fontFile;  // in the Fonts folder
        float size = 0;        // text height in logical units
        // Entries 0 to 95 are codes 31 to 126; others follow in order of first use. A deque,
        // so that glyph references stay valid while entries are appended.
        std::deque<Glyph> glyphs;
        std::map<uint32_t, uint32_t> extraIndex;  // UTF-8 bytes, first lowest → entry
    };

    std::map<float, FontShelf> shelves;  // by row height in device pixels
    uint32_t maxHeight = 2048;
    std::vector<uint8_t> pixels;  // width × height coverage bytes, top row first
    int32_t spacing = 1;          // free texels between glyphs and rows
    float halfTexelU = 0, halfTexelV = 0;
    uint32_t* changeFlags = nullptr;  // the device's; 2 is ORed in when glyphs are added
    bool dirty = true;
    int32_t firstCode = 31, lastCode = 126;
    float roundingBias = 0.0001f;  // added before advances are rounded to pixels
    float scale = 1.0f;            // device pixels per logical unit
    Texture texture;
    std::vector<Face> faces;
    uint32_t width = 1024, height = 0, nextRowY = 0;

    // Rasterises the faces' set-up characters and uploads the texture.
    void Setup(OneShotCommands& commands, uint32_t* changeFlagsWord, const std::vector<Face>& faceList, float uiScale,
               uint32_t bitmapWidth, uint32_t bitmapHeight, uint32_t largestHeight);
    // Set-up without the upload.
    void SetupBitmap(uint32_t* changeFlagsWord, const std::vector<Face>& faceList, float uiScale, uint32_t bitmapWidth,
                     uint32_t bitmapHeight, uint32_t largestHeight);
    // Rasterises codes firstCode to lastCode (UTF-16 units or ASCII) of the face.
    void BakeRange(Face& face, int32_t fromCode, int32_t toCode);
    // The glyphs of a UTF-8 text in a face (0 to 8), rasterising the new ones. A
    // continuation byte where a character should start ends the text; an unknown face
    // gives no glyphs.
    std::vector<std::reference_wrapper<const Glyph>> GetGlyphs(const std::string& text, int32_t faceIndex);
    // Recomputes every texture coordinate and uploads the bitmap; always true.
    bool UpdateTexture(OneShotCommands& commands);
    // The texture without its sampler, after the device is idle.
    void DestroyTexture(VulkanDevice& device, bool withSampler);

private:
    // The character's entry, a new one appended for codes outside the table.
    Glyph& EntryFor(Face& face, int32_t code);
    // Places a bitmap of the given size on the row of its height; false when the atlas
    // has no room for it.
    bool Place(float pixelHeight, uint32_t rowHeight, uint32_t bitmapWidth, FontShelf*& shelf);
    void Copy(const std::vector<uint8_t>& coverage, int32_t sourceWidth, const FontShelf& shelf, uint32_t copyWidth,
              uint32_t copyHeight);
};

// The key of a character outside the table: its UTF-8 bytes in memory order, first lowest.
uint32_t GlyphKey(const char* bytes, size_t count);

}  // namespace tgl
