// Rasterising characters into the atlas bitmap, looking up the glyphs of texts and
// uploading the bitmap as the atlas texture.
#include "vulkan/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/WideText.h"
#include "vulkan/FontFaces.h"
#include "vulkan/OneShotCommands.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

namespace {

constexpr int32_t kBoxCode = 31;         // its entry holds the missing-glyph box
constexpr int32_t kLastAsciiCode = 126;  // codes up to here always use the face's own font
constexpr int32_t kBakeAll = 4;

// The font that supplies a character: the face font, or for a character it lacks outside
// ASCII the first fallback font that has it; null when none does.
const ParsedFont* SupplyingFont(const ParsedFont& faceFont, int32_t code, int32_t& glyph)
{
    glyph = faceFont.FindGlyph(code);
    if (glyph != 0 || (code >= 0 && code <= kLastAsciiCode)) return &faceFont;
    for (FontFile& fallback : FallbackFonts()) {
        if (!fallback.font.HasData() && !fallback.loadTried) {
            fallback.loadTried = true;
            LoadFontFile(fallback.fileName, fallback.font);
        }
        if (!fallback.font.HasData()) continue;
        glyph = fallback.font.FindGlyph(code);
        if (glyph != 0) return &fallback.font;
    }
    return nullptr;
}

size_t Utf8SequenceLength(uint8_t lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }

}  // namespace

uint32_t GlyphKey(const char* bytes, size_t count)
{
    uint32_t key = 0;
    std::memcpy(&key, bytes, std::min(count, sizeof key));
    return key;
}

void FontAtlas::Setup(OneShotCommands& commands, uint32_t* changeFlagsWord, const std::vector<Face>& faceList,
                      float uiScale, uint32_t bitmapWidth, uint32_t bitmapHeight, uint32_t largestHeight)
{
    SetupBitmap(changeFlagsWord, faceList, uiScale, bitmapWidth, bitmapHeight, largestHeight);
    if (dirty) UpdateTexture(commands);
}

void FontAtlas::SetupBitmap(uint32_t* changeFlagsWord, const std::vector<Face>& faceList, float uiScale,
                            uint32_t bitmapWidth, uint32_t bitmapHeight, uint32_t largestHeight)
{
    height = bitmapHeight;
    maxHeight = largestHeight;
    scale = uiScale;
    changeFlags = changeFlagsWord;
    width = bitmapWidth;
    pixels.assign(size_t{width} * height, 0);
    nextRowY = static_cast<uint32_t>(spacing);
    faces = faceList;
    const size_t tableSize = static_cast<size_t>(lastCode - firstCode + 1);
    for (Face& face : faces) {
        face.glyphs.resize(tableSize);
        if (face.bakeSet == kBakeAll) {
            BakeRange(face, firstCode, lastCode);
        } else {
            BakeRange(face, kBoxCode, '!');
        }
    }
    for (Face& face : faces) {
        if (face.bakeSet == 1 || face.bakeSet == 3) {
            BakeRange(face, 'A', 'Z');
            BakeRange(face, 'a', 'z');
        }
        if (face.bakeSet == 2 || face.bakeSet == 3) BakeRange(face, '0', '9');
    }
}

FontAtlas::Glyph& FontAtlas::EntryFor(Face& face, int32_t code)
{
    const size_t tableSize = static_cast<size_t>(lastCode - firstCode + 1);
    if (face.glyphs.size() < tableSize) face.glyphs.resize(tableSize);
    if (code >= firstCode && code <= lastCode) return face.glyphs[static_cast<size_t>(code - firstCode)];
    return face.glyphs.emplace_back();
}

bool FontAtlas::Place(float pixelHeight, uint32_t rowHeight, uint32_t bitmapWidth, FontShelf*& shelf)
{
    const uint32_t gap = static_cast<uint32_t>(spacing);
    FontShelf& row = shelves[pixelHeight];
    shelf = &row;
    if (row.x != FontShelf::kNoRow && row.x + bitmapWidth + gap <= width) return true;
    // A new row below the last one, the bitmap doubling in height as far as it may. The
    // first row starts one texel further in, clear of the white texel.
    const uint64_t rowEnd = uint64_t{nextRowY} + gap + rowHeight;
    uint64_t grownHeight = std::max<uint64_t>(height, 1);
    while (rowEnd > grownHeight && grownHeight <= maxHeight) grownHeight *= 2;
    if (rowEnd > grownHeight || grownHeight > maxHeight) return false;
    row.x = nextRowY == gap ? gap + 1 : gap;
    row.y = nextRowY;
    nextRowY = static_cast<uint32_t>(rowEnd);
    if (grownHeight != height) {
        height = static_cast<uint32_t>(grownHeight);
        pixels.resize(size_t{width} * height, 0);
    }
    return true;
}

void FontAtlas::Copy(const std::vector<uint8_t>& coverage, int32_t sourceWidth, const FontShelf& shelf,
                     uint32_t copyWidth, uint32_t copyHeight)
{
    // The coverage is stored as rasterised (a gamma of 1).
    for (uint32_t row = 0; row < copyHeight; ++row)
        std::memcpy(&pixels[size_t{shelf.y + row} * width + shelf.x], &coverage[size_t{row} * size_t(sourceWidth)],
                    copyWidth);
    dirty = true;
    if (changeFlags) *changeFlags |= 2;
}

void FontAtlas::BakeRange(Face& face, int32_t fromCode, int32_t toCode)
{
    for (int32_t code = fromCode; code <= toCode; ++code) {
        const ParsedFont& faceFont = FaceFont(face.fontFile);
        const float pixelHeight = scale * face.size;
        const float fontScale = faceFont.ScaleForPixelHeight(pixelHeight);
        int32_t glyphIndex = 0;
        const ParsedFont* font = SupplyingFont(faceFont, code, glyphIndex);
        const Glyph box = face.glyphs.empty() ? Glyph{} : face.glyphs.front();
        if (font == nullptr) {
            EntryFor(face, code) = box;
            continue;
        }
        const GlyphBitmap bitmap = font->Rasterise(glyphIndex, fontScale);
        int32_t advance = 0, bearing = 0;
        font->HorizontalMetrics(glyphIndex, advance, bearing);

        // A row taller than the bitmap may ever grow takes nothing. A bitmap taller than its
        // row (fallback fonts are scaled by the face font's metrics) or wider than a row
        // holds is clipped, so that it never reaches into its neighbours or past the bitmap.
        Glyph& entry = EntryFor(face, code);
        const bool rowCanFit = std::isfinite(pixelHeight) && pixelHeight >= 0 && pixelHeight < float(maxHeight);
        const uint32_t rowHeight = rowCanFit ? static_cast<uint32_t>(std::floor(pixelHeight + 0.5f)) : 0;
        const int64_t rowWidth = int64_t{width} - 2 * int64_t{spacing} - 1;
        const uint32_t copyWidth =
            static_cast<uint32_t>(std::clamp<int64_t>(bitmap.width, 0, std::max<int64_t>(rowWidth, 0)));
        const uint32_t copyHeight = std::min(static_cast<uint32_t>(bitmap.height), rowHeight);
        FontShelf* shelf = nullptr;
        if (!rowCanFit || !Place(pixelHeight, rowHeight, copyWidth, shelf)) {
            if (code == kBoxCode) {
                // The box itself has no room: its metrics without a bitmap.
                entry = Glyph{};
                entry.advance = float(advance) * fontScale / scale;
                entry.leftBearing = float(bearing) * fontScale / scale;
            } else {
                entry = box;
            }
            continue;
        }
        Copy(bitmap.coverage, bitmap.width, *shelf, copyWidth, copyHeight);
        entry.width = float(copyWidth) / scale;
        entry.height = float(copyHeight) / scale;
        entry.xOffset = float(bitmap.xOffset) / scale;
        entry.yOffset = float(bitmap.yOffset) / scale;
        entry.advance = float(advance) * fontScale / scale;
        entry.leftBearing = float(bearing) * fontScale / scale;
        entry.atlasX = float(shelf->x);
        entry.atlasY = float(shelf->y);
        shelf->x += static_cast<uint32_t>(spacing) + copyWidth;
    }
}

std::vector<std::reference_wrapper<const FontAtlas::Glyph>> FontAtlas::GetGlyphs(const std::string& text,
                                                                                 int32_t faceIndex)
{
    std::vector<std::reference_wrapper<const Glyph>> result;
    if (faceIndex < 0 || size_t(faceIndex) >= faces.size()) return result;
    Face& face = faces[size_t(faceIndex)];
    if (face.glyphs.empty()) return result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const uint8_t byte = static_cast<uint8_t>(text[at]);
        if (byte >= firstCode && byte <= lastCode) {
            Glyph& entry = face.glyphs[byte - size_t(firstCode)];
            if (entry.advance == -1.0f) BakeRange(face, byte, byte);
            result.push_back(entry);
            ++at;
            continue;
        }
        if (byte < 0x80) {  // control characters and DEL show as the box
            result.push_back(face.glyphs.front());
            ++at;
            continue;
        }
        if ((byte & 0xC0) == 0x80) break;  // a continuation byte where a character should start
        const size_t length = std::min(Utf8SequenceLength(byte), text.size() - at);
        const uint32_t key = GlyphKey(&text[at], length);
        auto found = face.extraIndex.find(key);
        if (found == face.extraIndex.end()) {
            const std::u16string units = tutil::Utf8ToUtf16(text.substr(at, length));
            // Outside the Basic Multilingual Plane this is a high surrogate, which no font has.
            const int32_t unit = units.empty() ? 0 : units.front();
            const size_t before = face.glyphs.size();
            BakeRange(face, unit, unit);
            const size_t index = face.glyphs.size() > before ? before : size_t(unit - firstCode);
            found = face.extraIndex.emplace(key, static_cast<uint32_t>(index)).first;
        }
        result.push_back(face.glyphs[found->second]);
        at += length;
    }
    return result;
}

bool FontAtlas::UpdateTexture(OneShotCommands& commands)
{
    if (pixels.empty()) return true;
    pixels[0] = 255;
    halfTexelU = 0.5f / float(width);
    halfTexelV = 0.5f / float(height);
    // Every entry, as the height may have doubled since the last upload.
    for (Face& face : faces) {
        for (Glyph& glyph : face.glyphs) {
            glyph.texU0 = glyph.atlasX / float(width);
            glyph.texV0 = glyph.atlasY / float(height);
            glyph.texU1 = (glyph.atlasX + scale * glyph.width) / float(width);
            glyph.texV1 = (glyph.atlasY + scale * glyph.height) / float(height);
        }
    }
    if (!commands.device) return true;  // no device: the bitmap stays dirty for the next upload
    dirty = false;
    DestroyTexture(*commands.device, false);
    texture.Create(commands, 1, VK_IMAGE_ASPECT_COLOR_BIT, {width, height},
                   [this](void* texels) { std::memcpy(texels, pixels.data(), pixels.size()); });
    texture.CreateSampler(commands.device->logicalDevice, VK_FILTER_LINEAR);
    return true;
}

void FontAtlas::DestroyTexture(VulkanDevice& device, bool withSampler)
{
    texture.Destroy(device, withSampler);
    if (withSampler && texture.sampler) {
        Vk().vkDestroySampler(device.logicalDevice, texture.sampler, nullptr);
        texture.sampler = VK_NULL_HANDLE;
    }
}

}  // namespace tgl
