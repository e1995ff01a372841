// Fonts and text drawing: each font names a face file, read once per process, and draws its
// glyphs through stb_truetype, compiled here with static linkage (the dialog manager's
// measurement keeps its own copy).
#include "platform/win/WinStbTrueType.h"

#include "platform/win/WinGdiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "platform/win/WinFontFile.h"
#include "platform/win/WinGdiContext.h"

namespace win {

namespace {

// Resolves a font handle and UTF-16 text into pixels blended over the caller's raster. CreateFontW
// turns the face name into a file name, loads that face through the shared table and registers the
// new font's address as a live handle. TextOutW takes the context's target first, copies the font
// under the table's lock, and then rasterises with the lock released. That works because a loaded
// face stays unchanged and in place: the stb_truetype info points into its bytes, and fonts hold
// plain pointers to it.
struct Face {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    bool ready = false;
};

// The object behind an HFONT. A default one has no face, which TextOutW takes as nothing to draw.
struct Font {
    int height = 0;
    const Face* face = nullptr;
};

struct FontTable {
    std::mutex lock;  // guards everything below
    // Live handles by address, so a stale handle is looked up without being dereferenced.
    std::set<const void*> fonts;
    // The unique_ptr keeps a Face at one address while the map grows.
    std::map<std::string, std::unique_ptr<Face>> faces;  // by file name, never released
};

FontTable& Fonts()
{
    // Never destroyed, as the window table: a window thread still ending at exit may draw text.
    alignas(FontTable) static unsigned char storage[sizeof(FontTable)];
    // A function-local static is built once even when several threads arrive together.
    static FontTable* table = new (storage) FontTable;
    return *table;
}

// The Windows file of a face; faces other than Arial are looked for under their own name.
std::string FaceFileName(LPCWSTR faceName, int weight, bool italic)
{
    // Only ASCII characters other than spaces are kept, in lower case: "Courier New" in bold
    // italic becomes "couriernewbi.ttf".
    std::string name;
    for (const wchar_t* c = faceName; c && *c; ++c)
        if (*c < 0x80 && *c != L' ') name.push_back(static_cast<char>(std::towlower(static_cast<wint_t>(*c))));
    // A null, empty or wholly non-ASCII name ends up here.
    if (name.empty()) name = "arial";
    // The threshold is 600, so a semi-bold request already takes the bold file, while 599 does
    // not.
    const bool bold = weight >= FW_BOLD - 100;
    if (bold && italic) return name + "bi.ttf";
    if (bold) return name + "bd.ttf";
    if (italic) return name + "i.ttf";
    return name + ".ttf";
}

// The caller holds the table's lock. A face that fails to load keeps its entry with ready false,
// so the file is tried, and the message printed, once per name.
const Face* LoadFace(FontTable& table, const std::string& fileName)
{
    std::unique_ptr<Face>& face = table.faces[fileName];
    if (face) return face.get();
    face = std::make_unique<Face>();
    std::string path;
    face->bytes = ReadFontsFolderFile(fileName, &path);
    // The emptiness test comes first because stb_truetype gets no length and would read past an
    // empty buffer. The font must start at offset 0, which a font collection's first face does
    // not.
    face->ready = !face->bytes.empty() && stbtt_GetFontOffsetForIndex(face->bytes.data(), 0) == 0 &&
                  stbtt_InitFont(&face->info, face->bytes.data(), 0) != 0;
    if (!face->ready)
        std::fprintf(stderr, "GDI: the font \"%s\" could not be read; its text is not drawn\n", path.c_str());
    return face.get();
}

// COLORREF has red in its low byte, the pixel has blue there, so the channels swap places.
// Coverage must lie in 0 to 255, or the unsigned subtraction wraps. Black at coverage 128 over
// white gives 255 * 127 / 255 = 127 per channel; the result is opaque whatever alpha was below.
uint32_t Blend(uint32_t under, COLORREF colour, int coverage)
{
    const uint32_t red = colour & 0xFF, green = colour >> 8 & 0xFF, blue = colour >> 16 & 0xFF;
    auto mix = [coverage](uint32_t over, uint32_t below) { return (over * coverage + below * (255 - coverage)) / 255; };
    return 0xFF000000u | mix(red, under >> 16 & 0xFF) << 16 | mix(green, under >> 8 & 0xFF) << 8 |
           mix(blue, under & 0xFF);
}

// UTF-16 units to code points; a lone surrogate counts as itself.
std::vector<int> CodePoints(LPCWSTR text, int length)
{
    std::vector<int> points;
    for (int i = 0; i < length; ++i) {
        uint32_t unit = static_cast<uint16_t>(text[i]);
        // The length test keeps a high surrogate at the end from reading beyond the text. The pair
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length) {
            const uint32_t low = static_cast<uint16_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        points.push_back(static_cast<int>(unit));
    }
    return points;
}

}  // namespace

HFONT CreateFontW(int height, int, int, int, int weight, DWORD italic, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  LPCWSTR faceName)
{
    FontTable& table = Fonts();
    std::lock_guard<std::mutex> guard(table.lock);
    // The lock is held while the file is read, so two threads asking for a new face load it once,
    // and other font calls wait meanwhile.
    auto* font = new Font{height, LoadFace(table, FaceFileName(faceName, weight, italic != 0))};
    table.fonts.insert(font);
    return reinterpret_cast<HFONT>(font);
}

bool IsLiveFont(HGDIOBJ object)
{
    FontTable& table = Fonts();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.fonts.count(object) != 0;
}

bool DeleteFontObject(HGDIOBJ object)
{
    FontTable& table = Fonts();
    std::lock_guard<std::mutex> guard(table.lock);
    // Erasing doubles as the liveness test: a pointer that is not a live font is refused before
    // the cast and delete. The face stays in the table for other fonts.
    if (!table.fonts.erase(object)) return false;
    delete static_cast<Font*>(object);
    return true;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length)
{
    TextTarget target;
    // Null text is accepted with length 0, which draws nothing and succeeds.
    if (!TextTargetOf(dc, &target) || (!text && length > 0) || length < 0) return FALSE;
    Font font;
    {
        FontTable& table = Fonts();
        std::lock_guard<std::mutex> guard(table.lock);
        // Copied, so deleting the font on another thread cannot affect the drawing below.
        if (target.font && table.fonts.count(target.font)) font = *static_cast<const Font*>(target.font);
    }
    if (!target.pixels || !font.face || !font.face->ready) return TRUE;
    const stbtt_fontinfo& info = font.face->info;
    const float pixels = static_cast<float>(std::abs(font.height == 0 ? 16 : font.height));
    // A negative height scales the em square to that many pixels; a positive one scales ascent
    // minus descent.
    const float scale =
        font.height < 0 ? stbtt_ScaleForMappingEmToPixels(&info, pixels) : stbtt_ScaleForPixelHeight(&info, pixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // stb_truetype places glyphs relative to the baseline, while y is the cell's top. Descent is
    // negative below the baseline: ascent 1500, descent -500 and height 20 give scale 0.01, a
    // baseline at y + 15 and a cell of 20 rows.
    const int baseline = y + static_cast<int>(std::lround(static_cast<float>(ascent) * scale));
    const int cellHeight = static_cast<int>(std::lround(static_cast<float>(ascent - descent) * scale));
    // Each pixel is clipped here, so text may start or end outside the raster.
    auto plot = [&](int px, int py, int coverage, COLORREF colour) {
        if (px < 0 || py < 0 || px >= target.width || py >= target.height || coverage <= 0) return;
        uint32_t& pixel =
            target.pixels[static_cast<size_t>(py) * static_cast<size_t>(target.width) + static_cast<size_t>(px)];
        pixel = Blend(pixel, colour, std::min(coverage, 255));
    };
    const std::vector<int> points = CodePoints(text, length);
    // The pen keeps its fraction; rounding it per character would add up along the line.
    float penX = static_cast<float>(x);
    for (size_t i = 0; i < points.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, points[i], &advance, &bearing);
        const float advancePixels = static_cast<float>(advance) * scale;
        const int left = static_cast<int>(std::floor(penX));
        // Edges round outwards: a pen at 10.6 with an advance of 5 fills columns 10 to 15.
        if (target.backgroundMode == OPAQUE)
            for (int py = y; py < y + cellHeight; ++py)
                for (int px = left; px < static_cast<int>(std::ceil(penX + advancePixels)); ++px)
                    plot(px, py, 255, RGB(255, 255, 255));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const float shift = penX - static_cast<float>(left);
        // The box is relative to the whole pixel and the baseline, so y0 is usually negative.
        // Scale and shift must match the call that makes the bitmap, or the glyph would not fit
        // its box.
        stbtt_GetCodepointBitmapBoxSubpixel(&info, points[i], scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
        const int glyphWidth = x1 - x0, glyphHeight = y1 - y0;
        // A space has an empty box but still moves the pen.
        if (glyphWidth > 0 && glyphHeight > 0) {
            std::vector<unsigned char> coverage(static_cast<size_t>(glyphWidth) * static_cast<size_t>(glyphHeight));
            stbtt_MakeCodepointBitmapSubpixel(&info, coverage.data(), glyphWidth, glyphHeight, glyphWidth, scale, scale,
                                              shift, 0.0f, points[i]);
            for (int gy = 0; gy < glyphHeight; ++gy)
                for (int gx = 0; gx < glyphWidth; ++gx)
                    plot(left + x0 + gx, baseline + y0 + gy,
                         coverage[static_cast<size_t>(gy) * static_cast<size_t>(glyphWidth) + static_cast<size_t>(gx)],
                         target.colour);
        }
        penX += advancePixels;
        // Kerning belongs to a pair, so the last character has none.
        if (i + 1 < points.size())
            penX += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, points[i], points[i + 1])) * scale;
    }
    return TRUE;
}

}  // namespace win
