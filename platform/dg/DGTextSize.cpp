// The UI font's faces, read once from the Fonts folder, and the text measurement over
// them. stb_truetype is compiled here with static linkage: the device layer compiles its
// own copy for drawing, and the two never meet.
#include "platform/win/WinStbTrueType.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dg/DGTextSize.h"
#include "platform/win/WinFontFile.h"

namespace DG::Utils {

namespace {

// The host's font heights in pixels per size flag.
constexpr float kLargePixels = 13.0f, kSmallPixels = 11.0f, kExtraSmallPixels = 9.0f;
// Without a readable font every character counts this share of the pixel height.
constexpr float kFallbackAdvance = 0.55f;

// stb_truetype keeps a pointer into `bytes` and copies nothing, so the two must live together.
// Moving a Face keeps the buffer where it is; a copy's `info` would still point into the first
// one's bytes.
struct Face {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    bool ready = false;
};

Face Load(const char* windowsName)
{
    Face face;
    std::string path;
    face.bytes = win::ReadFontsFolderFile(windowsName, &path);
    // The order matters: an empty buffer must not reach the parser. An offset of 0 means a file
    // with a single font at its start, which is why the initialisation can be given 0 as well.
    const bool parsed = !face.bytes.empty() && stbtt_GetFontOffsetForIndex(face.bytes.data(), 0) == 0 &&
                        stbtt_InitFont(&face.info, face.bytes.data(), 0) != 0;
    face.ready = parsed;
    if (!parsed)
        std::fprintf(stderr, "dialog manager: the UI font \"%s\" could not be read; text sizes are estimated\n",
                     path.c_str());
    return face;
}

const Face& FaceFor(int32_t fontFlags)
{
    // All three faces load on the first call, whichever is asked for, and stay until the program
    // ends. Measure can therefore keep a reference, and a file that can't be read is reported
    // once.
    static const Face regular = Load("arial.ttf");
    static const Face bold = Load("arialbd.ttf");
    static const Face italic = Load("ariali.ttf");
    const int32_t faceField = fontFlags & DG_IS_FACEMASK;
    // The whole masked field is compared, so a value that is neither exactly bold nor exactly
    // italic gets the regular face.
    if (faceField == DG_IS_BOLD) return bold;
    if (faceField == DG_IS_ITALIC) return italic;
    return regular;  // plain and underlined
}

float PixelHeight(int32_t fontFlags)
{
    const int32_t sizeField = fontFlags & DG_IS_SIZEMASK;
    if (sizeField == DG_IS_EXTRASMALL) return kExtraSmallPixels;
    if (sizeField == DG_IS_SMALL) return kSmallPixels;
    return kLargePixels;
}

// UTF-16 units to code points; a lone surrogate counts as itself.
std::vector<uint32_t> CodePoints(const GS::UniString& text)
{
    const std::u16string& units = text.ToUStr();
    std::vector<uint32_t> points;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t unit = units[i];
        // A surrogate pair becomes one code point, and the increment inside steps over its second
        // half: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, all in hexadecimal.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
        points.push_back(unit);
    }
    return points;
}

// One face at one pixel size, shared by measuring and drawing so that both use the same advances.
// Results are in pixels; without a readable face each method falls back to an estimate from the
// pixel height.
class Measure {
public:
    Measure(int32_t fontFlags, double scale)
        : face_(FaceFor(fontFlags)), pixels_(PixelHeight(fontFlags) * static_cast<float>(scale))
    {
        // Factor from font units to pixels. It stays 0 for an unreadable face, and each method
        // leaves before using it then.
        if (face_.ready) unitScale_ = stbtt_ScaleForPixelHeight(&face_.info, pixels_);
    }
    // `next` is the following character for kerning, 0 at the end of a run. Without a font, 13
    // pixels give 13 * 0.55 = 7.15 for any character.
    float Advance(uint32_t point, uint32_t next) const
    {
        if (!face_.ready) return pixels_ * kFallbackAdvance;
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face_.info, static_cast<int>(point), &advance, &bearing);
        const int kern =
            next ? stbtt_GetCodepointKernAdvance(&face_.info, static_cast<int>(point), static_cast<int>(next)) : 0;
        return static_cast<float>(advance + kern) * unitScale_;
    }
    // The range excludes `to`, and the last character is not kerned against whatever follows the
    // range.
    float Width(const std::vector<uint32_t>& points, size_t from, size_t to) const
    {
        float width = 0.0f;
        for (size_t i = from; i < to; ++i) width += Advance(points[i], i + 1 < to ? points[i + 1] : 0);
        return width;
    }
    float Ascent() const
    {
        if (!face_.ready) return std::ceil(pixels_);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face_.info, &ascent, &descent, &gap);
        return std::round(static_cast<float>(ascent) * unitScale_);
    }
    // Adds the glyph's coverage at `penX` on the baseline into the line's rows, clipped.
    void Draw(uint32_t point, float penX, int32_t baseline, TextCoverage& line) const
    {
        // At 13 pixels with the pen at 0 the block covers columns 1 to 5 and the six rows above
        // the baseline; the spare columns keep neighbours apart.
        if (!face_.ready) {
            // A plain block per character, so that an estimated text still shows.
            const int32_t left = static_cast<int32_t>(penX) + 1,
                          right = static_cast<int32_t>(penX + Advance(point, 0)) - 1;
            for (int32_t y = baseline - static_cast<int32_t>(pixels_ / 2); y < baseline; ++y)
                for (int32_t x = left; x < right; ++x)
                    if (x >= 0 && y >= 0 && x < line.width && y < line.height)
                        line.alpha[static_cast<size_t>(y * line.width + x)] = 255;
            return;
        }
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&face_.info, static_cast<int>(point), unitScale_, unitScale_, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A blank has an empty box and leaves no pixels.
        if (w <= 0 || h <= 0) return;
        std::vector<uint8_t> glyph(static_cast<size_t>(w * h));
        stbtt_MakeCodepointBitmap(&face_.info, glyph.data(), w, h, w, unitScale_, unitScale_, static_cast<int>(point));
        // The box is relative to the pen and the baseline with y growing downwards, so y0 is
        // negative for the part above the baseline.
        const int32_t left = static_cast<int32_t>(std::round(penX)) + x0, top = baseline + y0;
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx) {
                const int32_t x = left + gx, y = top + gy;
                // Rounding the pen, or a glyph that reaches beyond its advance, can put pixels
                // outside the line.
                if (x < 0 || y < 0 || x >= line.width || y >= line.height) continue;
                uint8_t& to = line.alpha[static_cast<size_t>(y * line.width + x)];
                // The stronger coverage wins where neighbouring glyphs overlap; a sum could pass
                // 255 and wrap.
                to = std::max(to, glyph[static_cast<size_t>(gy * w + gx)]);
            }
    }
    float Line() const
    {
        if (!face_.ready) return std::ceil(pixels_ * 1.15f);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face_.info, &ascent, &descent, &gap);
        // The descent is negative in stb_truetype, so subtracting it adds the part below the
        // baseline.
        return std::ceil(static_cast<float>(ascent - descent + gap) * unitScale_);
    }

private:
    const Face& face_;
    float pixels_;
    float unitScale_ = 0.0f;
};

// Rounds up before limiting, so that a fraction of a pixel isn't lost: 41.2 gives 42 under a
// maximum of 100 and 40 under one of 40. A negative maximum counts as 0.
int16_t Clamp(float value, int16_t maximum)
{
    const float limited = std::clamp(std::ceil(value), 0.0f, static_cast<float>(std::max<int16_t>(maximum, 0)));
    return static_cast<int16_t>(limited);
}

}  // namespace

int16_t LineHeight(int32_t fontFlags) { return Clamp(Measure(fontFlags, 1.0).Line(), INT16_MAX); }

TextDimensions GetTextDimensions(const GS::UniString& text, int32_t fontFlags, int16_t maxWidth, int16_t maxHeight,
                                 double scale, bool wrap)
{
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
    const Measure measure(fontFlags, scale);
    const std::vector<uint32_t> points = CodePoints(text);
    float widest = 0.0f;
    size_t lines = 0;
    size_t start = 0;
    // The test includes the end itself: an empty text counts as one line, and a text that ends in
    // a line feed has an empty line after it.
    while (start <= points.size()) {
        size_t end = start;
        while (end < points.size() && points[end] != '\n') ++end;
        size_t stop = end;
        // The carriage return of a CR LF pair adds no width.
        if (stop > start && points[stop - 1] == '\r') --stop;
        // With wrapping the line is cut after its last word that fits.
        size_t from = start;
        // Each pass takes one piece of the line, from `from` up to `cut`; without wrapping there
        // is a single pass.
        while (true) {
            size_t cut = stop;
            if (wrap) {
                // The words before a blank fit while their width does; the first word that
                // does not fit alone stands alone.
                float width = 0.0f;
                // As long as `fits` equals `from`, no blank has been found at which the piece
                // fits.
                size_t fits = from;
                bool cutAtBlank = false;
                for (size_t i = from; i < stop && !cutAtBlank; ++i) {
                    if (points[i] == ' ' && i > from) {
                        // `width` covers the characters before this blank. With 10 pixels a
                        // character and a maximum of 50, "aa bb cc" fits at both blanks (20 and
                        // 50).
                        if (width <= maxWidth) {
                            fits = i;
                        } else {
                            // With a maximum of 15 instead, "aa" is already too wide at the first
                            // blank and no earlier cut exists, so it is cut there and stands
                            // alone.
                            cut = fits > from ? fits : i;
                            cutAtBlank = true;
                        }
                    }
                    width += measure.Advance(points[i], i + 1 < stop ? points[i + 1] : 0);
                }
                // The last word has no blank behind it, so it is tested here: in the example the
                // full width is 80, and the cut goes back to the second blank, leaving "aa bb" and
                // "cc".
                if (!cutAtBlank && width > maxWidth && fits > from) cut = fits;
            }
            // Measured again because the running width may include characters beyond the cut and
            // kerning against the blank there.
            widest = std::max(widest, measure.Width(points, from, cut));
            ++lines;
            if (cut == stop) break;
            // A cut short of `stop` lies at a blank, so `from` moves forward on each pass and the
            // loop ends.
            from = cut + 1;  // the blank at the cut goes with it
        }
        start = end + 1;
    }
    // A word wider than the maximum is reported at the maximum. The height is whole line heights,
    // 15 pixels each giving 45 for three lines, before its own limit.
    return {Clamp(widest, maxWidth), Clamp(measure.Line() * static_cast<float>(lines), maxHeight)};
}

}  // namespace DG::Utils

namespace DG::Utils {

// Draws the text as one row of coverage bytes, `width` to a row. The width is measured first with
// the advances that later move the pen, so the buffer matches what is drawn.
TextCoverage RasterizeLine(const GS::UniString& text, int32_t fontFlags, double scale)
{
    if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
    const Measure measure(fontFlags, scale);
    const std::vector<uint32_t> points = CodePoints(text);
    TextCoverage line;
    // Limited while still a float, before the conversion to an integer.
    line.width = static_cast<int32_t>(std::min(std::ceil(measure.Width(points, 0, points.size())), 32767.0f));
    line.height = static_cast<int32_t>(measure.Line());
    // Starts at zero because Draw keeps the larger of the old and new coverage.
    line.alpha.assign(static_cast<size_t>(line.width) * static_cast<size_t>(line.height), 0);
    const int32_t baseline = static_cast<int32_t>(measure.Ascent());
    float pen = 0.0f;
    // Characters that would start beyond a limited width are left out.
    for (size_t i = 0; i < points.size() && pen < static_cast<float>(line.width); ++i) {
        measure.Draw(points[i], pen, baseline, line);
        // The pen keeps its fraction; Draw rounds it for each glyph, so rounding errors don't add
        // up along the line.
        pen += measure.Advance(points[i], i + 1 < points.size() ? points[i + 1] : 0);
    }
    return line;
}

}  // namespace DG::Utils
