// Font atlases rasterised on the CPU: the set-up characters, glyph look-up by code and by
// UTF-8 key, fallback fonts, the missing-glyph box, growth up to the largest height, and
// bitmaps that never leave their rows or the atlas however large they are.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/InstallationFolders.h"
#include "foundation/Paths.h"
#include "platform/win/WinFiles.h"
#include "vulkan/FontAtlas.h"
#include "vulkan/FontFaces.h"
#include "vulkan/OneShotCommands.h"

namespace {

using Glyph = tgl::FontAtlas::Glyph;
using Face = tgl::FontAtlas::Face;

// Builds font atlases in memory and checks where glyphs land, which font they come from and how
// the bitmap grows. CpuAtlas runs SetupBitmap and then UpdateTexture, and the tests afterwards ask
// for glyphs through GetGlyphs or rasterise them directly with BakeRange. The first 96 entries of
// a face are the codes 31 to 126, found at code - 31, with the missing-glyph box at entry 0; other
// characters are appended and found through extraIndex. Two comparisons recur: the same address
// means the same entry, while SameBitmap recognises a separate entry that shows the box's pixels.
Face MakeFace(const char* file, float size, int32_t bakeSet = 0) { return {bakeSet, file, size, {}, {}}; }

// An atlas rasterised without a device: its texture coordinates are computed, the upload
// waits for one.
struct CpuAtlas {
    // SetupBitmap comes first, since UpdateTexture derives the texture coordinates from the glyphs
    // it placed and the size it left. A glyph added later has no checked coordinates until
    // UpdateTexture runs again.
    explicit CpuAtlas(const std::vector<Face>& faces, float scale = 1.0f, uint32_t width = 1024, uint32_t height = 128,
                      uint32_t maxHeight = 2048)
    {
        tgl::BuiltInFace();
        atlas.SetupBitmap(&changeFlags, faces, scale, width, height, maxHeight);
        atlas.UpdateTexture(noDevice);
    }
    tgl::FontAtlas atlas;
    uint32_t changeFlags = 0;
    tgl::OneShotCommands noDevice;
};

// Equal position, size and advance mean that two entries show the same pixels. A character without
// a glyph gets an entry of its own with the box's values, so comparing addresses would not find
// it.
bool SameBitmap(const Glyph& a, const Glyph& b)
{
    return a.atlasX == b.atlasX && a.atlasY == b.atlasY && a.width == b.width && a.height == b.height &&
           a.advance == b.advance;
}

// Every placed glyph inside the bitmap, and the pixels of the bitmap its size.
void ExpectInsideBitmap(const tgl::FontAtlas& atlas)
{
    // One byte per texel. Widening to size_t before the multiplication keeps the product from
    // being computed in 32 bits.
    ASSERT_EQ(atlas.pixels.size(), size_t{atlas.width} * atlas.height);
    for (const Face& face : atlas.faces)
        for (const Glyph& glyph : face.glyphs) {
            // atlasX is in texels but width in logical units, so the width is multiplied by the
            // scale before the two are added.
            EXPECT_LE(glyph.atlasX + glyph.width * atlas.scale, float(atlas.width));
            EXPECT_LE(glyph.atlasY + glyph.height * atlas.scale, float(atlas.height));
        }
}

const char* const kChinese = "\xE4\xB8\xAD";     // U+4E2D
const char* const kDevanagari = "\xE0\xA4\x95";  // U+0915

// The fallback font the character is taken from, or null when the machine has none for it.
const tgl::FontFile* FallbackFor(int32_t code)
{
    tgl::BuiltInFace();
    // The list order is the priority, so the first font with the character wins. Glyph 0 is a
    // font's missing glyph and counts as not found; a file that does not load is passed over. The
    // pointer returned refers into the list itself.
    for (tgl::FontFile& fallback : tgl::FallbackFonts()) {
        tgl::ParsedFont font;
        if (tgl::LoadFontFile(fallback.fileName, font) && font.FindGlyph(code) != 0) return &fallback;
    }
    return nullptr;
}

TEST(FontAtlas, SetUpRasterisesTheMainFacesAsciiAndTheBoxOfEveryFace)
{
    // Three bake sets side by side: 4 rasterises all of ASCII, 0 only the codes 31 to 33, and 3
    // letters and digits among others.
    CpuAtlas cpu({MakeFace("arial.ttf", 12, 4), MakeFace("arialbd.ttf", 12), MakeFace("ariali.ttf", 9, 3)});
    const tgl::FontAtlas& atlas = cpu.atlas;
    EXPECT_EQ(atlas.width, 1024u);
    EXPECT_EQ(atlas.height, 128u);
    // The texel in the corner is solid white.
    EXPECT_EQ(atlas.pixels[0], 255);
    EXPECT_EQ(cpu.changeFlags & 2, 2u);
    // The first glyph of the atlas is the main face's box, one texel in from the white one.
    EXPECT_EQ(atlas.faces[0].glyphs[0].atlasX, 2.0f);
    EXPECT_EQ(atlas.faces[0].glyphs[0].atlasY, 1.0f);
    // Each face has all 96 slots whether or not they are rasterised; an advance of -1 marks a slot
    // that is still waiting.
    for (const Face& face : atlas.faces) EXPECT_EQ(face.glyphs.size(), 96u);
    for (int code = 31; code <= 126; ++code) EXPECT_NE(atlas.faces[0].glyphs[code - 31].advance, -1.0f) << code;
    for (int code = 31; code <= 33; ++code) EXPECT_NE(atlas.faces[1].glyphs[code - 31].advance, -1.0f) << code;
    EXPECT_EQ(atlas.faces[1].glyphs['A' - 31].advance, -1.0f);
    EXPECT_NE(atlas.faces[2].glyphs['A' - 31].advance, -1.0f);  // letters for bake set 3
    EXPECT_NE(atlas.faces[2].glyphs['7' - 31].advance, -1.0f);  // and digits
    // Glyph sizes are logical units; the texture coordinates span their texels.
    const Glyph& a = atlas.faces[0].glyphs['A' - 31];
    EXPECT_GT(a.width, 5.0f);
    EXPECT_LT(a.yOffset, -5.0f);
    // At scale 1 a logical unit is one texel, so the width divided by the atlas width is the span
    // in texture coordinates.
    EXPECT_FLOAT_EQ(a.texU1 - a.texU0, a.width / 1024.0f);
    EXPECT_FLOAT_EQ(atlas.halfTexelU, 0.5f / 1024);
    EXPECT_FLOAT_EQ(atlas.halfTexelV, 0.5f / 128);
    ExpectInsideBitmap(atlas);
}

TEST(FontAtlas, TextsOutsideAsciiAreKeyedByTheirUtf8Bytes)
{
    // The first byte of the character is the lowest byte of the key: C3 A9 becomes 0xA9C3. The key
    // is thus not the code point, which would be 0xE9.
    EXPECT_EQ(tgl::GlyphKey("\xC3\xA9", 2), 0xA9C3u);
    EXPECT_EQ(tgl::GlyphKey("\xE4\xB8\xAD", 3), 0xADB8E4u);
    EXPECT_EQ(tgl::GlyphKey("\xF0\x9F\x98\x80", 4), 0x80989FF0u);
    EXPECT_EQ(tgl::GlyphKey("\xE4", 1), 0xE4u);  // cut off by the end of the text

    CpuAtlas cpu({MakeFace("arial.ttf", 12, 4)});
    const auto first = cpu.atlas.GetGlyphs("\xC3\xA9", 0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(cpu.atlas.faces[0].glyphs.size(), 97u);
    // The new entry follows the 96 ASCII slots, so its index is 96, and extraIndex must lead back
    // to it.
    EXPECT_EQ(&first[0].get(), &cpu.atlas.faces[0].glyphs[96]);
    EXPECT_EQ(cpu.atlas.faces[0].extraIndex.at(0xA9C3u), 96u);
    const auto second = cpu.atlas.GetGlyphs("x\xC3\xA9", 0);
    ASSERT_EQ(second.size(), 2u);
    // The second look-up finds the existing entry: same address, and the count stays at 97.
    EXPECT_EQ(&second[1].get(), &first[0].get());
    EXPECT_EQ(cpu.atlas.faces[0].glyphs.size(), 97u);
    EXPECT_FALSE(SameBitmap(first[0], cpu.atlas.faces[0].glyphs[0]));
}

TEST(FontAtlas, GlyphReferencesStayValidWhileCharactersAreAdded)
{
    CpuAtlas cpu({MakeFace("arial.ttf", 12, 4)});
    const auto held = cpu.atlas.GetGlyphs("\xC3\xA9", 0);
    const Glyph copy = held[0];
    // Enough new characters to move the entries of a vector.
    for (char16_t unit = 0x100; unit < 0x300; ++unit) cpu.atlas.BakeRange(cpu.atlas.faces[0], unit, unit);
    EXPECT_TRUE(SameBitmap(held[0], copy));
    EXPECT_EQ(&held[0].get(), &cpu.atlas.faces[0].glyphs[96]);
}

TEST(FontAtlas, ControlCharactersMalformedTextsAndUnknownFaces)
{
    CpuAtlas cpu({MakeFace("arial.ttf", 12, 4)});
    const Glyph* box = &cpu.atlas.faces[0].glyphs[0];
    struct Case {
        const char* what;
        std::string text;
        size_t count;
        int boxAt;  // the index whose entry is the box entry itself, or -1
    };
    // The literal "ab\x80" "cd" is split because c and d are hex digits and would otherwise be
    // read as part of the escape. Its two glyphs show that the text stops at the stray byte and
    // does not resume with "cd".
    const Case cases[] = {
        {"a tab between letters is the box", "a\tb", 3, 1},
        {"line feed and DEL are the box", "\n\x7F", 2, 0},
        {"a continuation byte ends the text",
         "ab\x80"
         "cd",
         2, -1},
        {"a continuation byte first gives nothing", "\xA9xyz", 0, -1},
        {"the empty text", "", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto glyphs = cpu.atlas.GetGlyphs(c.text, 0);
        ASSERT_EQ(glyphs.size(), c.count);
        if (c.boxAt >= 0) {
            EXPECT_EQ(&glyphs[size_t(c.boxAt)].get(), box);
        }
    }
    // Only face 0 exists, so an index past the end and a negative one both give an empty result.
    EXPECT_TRUE(cpu.atlas.GetGlyphs("abc", 1).empty());
    EXPECT_TRUE(cpu.atlas.GetGlyphs("abc", -1).empty());
}

TEST(FontAtlas, CharactersNoFontHasShowAsTheBox)
{
    CpuAtlas cpu({MakeFace("arial.ttf", 12, 4)});
    const Glyph& box = cpu.atlas.faces[0].glyphs[0];
    EXPECT_GT(box.width, 0.0f);  // the face's missing-glyph box, rasterised first
    // Outside the Basic Multilingual Plane the look-up takes the high surrogate.
    const auto emoji = cpu.atlas.GetGlyphs("\xF0\x9F\x98\x80", 0);
    ASSERT_EQ(emoji.size(), 1u);
    EXPECT_TRUE(SameBitmap(emoji[0], box));
    // A private-use character of no font.
    const auto privateUse = cpu.atlas.GetGlyphs("\xEE\x80\x80", 0);
    ASSERT_EQ(privateUse.size(), 1u);
    EXPECT_TRUE(SameBitmap(privateUse[0], box));
}

TEST(FontAtlas, FallbackFontsAreRegisteredInTheirOrderWhenTheyExist)
{
    tgl::BuiltInFace();
    const std::vector<std::string> order = {"Msyh.ttc", "msgothic.ttc", "Malgun.ttf", "Nirmala.ttf"};
    size_t next = 0;
    for (const tgl::FontFile& fallback : tgl::FallbackFonts()) {
        while (next < order.size() && order[next] != fallback.fileName) ++next;
        EXPECT_LT(next, order.size()) << fallback.fileName << " is out of order or not a fallback font";
        ++next;
    }
    const size_t registered = tgl::FallbackFonts().size();
    EXPECT_FALSE(tgl::RegisterFallbackFont("NoSuchFont.ttf"));
    EXPECT_EQ(tgl::FallbackFonts().size(), registered);
}

// A character of a script the UI fonts lack, taken from the first fallback font that has it.
void ExpectFromFallback(const char* utf8, int32_t code, const char* script)
{
    const tgl::FontFile* fallback = FallbackFor(code);
    // The skip returns from this helper only, so a test that calls it should have nothing after
    // the call.
    if (fallback == nullptr) GTEST_SKIP() << "no fallback font of this machine has a " << script << " character";
    CpuAtlas cpu({MakeFace("arial.ttf", 12, 4)}, 1.5f);
    // The fallback fonts matter only when the face's own font lacks the character; otherwise the
    // checks below would measure the wrong font.
    ASSERT_EQ(tgl::FaceFont("arial.ttf").FindGlyph(code), 0) << "the face font itself has the character";
    const auto glyphs = cpu.atlas.GetGlyphs(utf8, 0);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_FALSE(SameBitmap(glyphs[0], cpu.atlas.faces[0].glyphs[0])) << "shown as the box";
    // Rasterised at the face's pixel height; the advance is the fallback font's.
    tgl::ParsedFont font;
    ASSERT_TRUE(tgl::LoadFontFile(fallback->fileName, font));
    int32_t advance = 0, bearing = 0;
    font.HorizontalMetrics(font.FindGlyph(code), advance, bearing);
    // The scale is that of arial at 1.5 * 12 = 18 pixels, not that of the fallback font, and it is
    // applied to the fallback font's advance. Dividing by 1.5 turns pixels back into logical
    // units.
    const float fontScale = tgl::FaceFont("arial.ttf").ScaleForPixelHeight(1.5f * 12);
    EXPECT_FLOAT_EQ(glyphs[0].get().advance, float(advance) * fontScale / 1.5f) << fallback->fileName;
    EXPECT_GT(glyphs[0].get().width, 3.0f);
    ExpectInsideBitmap(cpu.atlas);
}

TEST(FontAtlas, AChineseCharacterComesFromAFallbackFont) { ExpectFromFallback(kChinese, 0x4E2D, "Chinese"); }

TEST(FontAtlas, ADevanagariCharacterComesFromAFallbackFont) { ExpectFromFallback(kDevanagari, 0x0915, "Devanagari"); }

TEST(FontAtlas, AFaceWhoseFileIsMissingUsesTheBuiltInFace)
{
    CpuAtlas cpu({MakeFace("arial.ttf", 12, 4), MakeFace("NoSuchFont.ttf", 12, 4)});
    const tgl::ParsedFont& builtIn = tgl::BuiltInFace();
    ASSERT_TRUE(builtIn.HasData());
    EXPECT_EQ(&tgl::FaceFont("NoSuchFont.ttf"), &builtIn);
    int32_t advance = 0, bearing = 0;
    builtIn.HorizontalMetrics(builtIn.FindGlyph('W'), advance, bearing);
    const Glyph& w = cpu.atlas.faces[1].glyphs['W' - 31];
    EXPECT_FLOAT_EQ(w.advance, float(advance) * builtIn.ScaleForPixelHeight(12));
    // The two fonts must differ in the advance of W, or the check above could not tell the
    // built-in face from arial.
    EXPECT_NE(w.advance, cpu.atlas.faces[0].glyphs['W' - 31].advance);
}

std::vector<uint8_t> HostFileBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, which the size check of the caller
    // reports.
    std::ifstream file(win::ToHostPath(path.c_str()), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(FontAtlas, AFileThatIsNoFontIsNotUsed)
{
    const std::vector<uint8_t> arial = HostFileBytes(tutil::JoinPath(tutil::FontsFolder(), "arial.ttf"));
    // Makes sure that the cuts at 64 and 3000 bytes below really shorten the file.
    ASSERT_GT(arial.size(), 4000u);
    tgl::ParsedFont font;
    ASSERT_TRUE(font.Parse(arial));
    EXPECT_NE(font.FindGlyph('A'), 0);

    std::vector<uint8_t> hugeDirectory(arial.begin(), arial.begin() + 64);
    // Bytes 4 and 5 are the table count. With 16 bytes per record after a 12-byte header, the
    // directory would need 12 + 65535 * 16 = 1048572 bytes, and only 64 are there.
    hugeDirectory[4] = hugeDirectory[5] = 0xFF;  // 65535 tables
    std::vector<uint8_t> tableOutside = arial;
    // Table records start at byte 12 and hold the offset 8 bytes in, highest byte first, so 0x7F
    // puts the table beyond 0x7F000000.
    tableOutside[12 + 8] = 0x7F;  // the first table's offset far past the end
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"no bytes", {}},
        {"text", std::vector<uint8_t>(200, 0x41)},
        {"a font cut short", std::vector<uint8_t>(arial.begin(), arial.begin() + 3000)},
        {"a directory longer than the file", hugeDirectory},
        {"a table outside the file", tableOutside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same object is parsed again each time. In the first case it still holds arial, so a
        // failed parse must drop the earlier font and leave it answering with glyph 0 and empty
        // bitmaps.
        EXPECT_FALSE(font.Parse(c.bytes));
        EXPECT_FALSE(font.HasData());
        EXPECT_EQ(font.FindGlyph('A'), 0);
        EXPECT_EQ(font.Rasterise(1, 1.0f).width, 0);
    }
}

TEST(FontAtlas, TheHeightDoublesUpToTheLargestAndThenCharactersShowAsTheBox)
{
    // Ten faces of one large size fill more rows than 2048 texels hold.
    std::vector<Face> faces(10, MakeFace("arial.ttf", 100, 4));
    // Set 0 keeps the set-up to three characters, so the bitmap is still 128 high when the
    // counting starts.
    faces[0].bakeSet = 0;
    CpuAtlas cpu({faces[0]});
    std::vector<uint32_t> heights = {cpu.atlas.height};
    tgl::FontAtlas& atlas = cpu.atlas;
    // Replaces the faces with ones that have no glyphs, while the bitmap keeps its size. The 96
    // slots must therefore be created below before anything is rasterised into them.
    atlas.faces = faces;
    for (Face& face : atlas.faces) {
        face.glyphs.resize(96);
        // Code 31 comes first so that the face's box exists before a later character has to fall
        // back on it.
        for (int code = 31; code <= 126; ++code) {
            atlas.BakeRange(face, code, code);
            if (atlas.height != heights.back()) heights.push_back(atlas.height);
        }
    }
    // Noting the height after every single character shows each doubling on its own, and that
    // growth ends at 2048.
    EXPECT_EQ(heights, (std::vector<uint32_t>{128, 256, 512, 1024, 2048}));
    const Face& last = atlas.faces.back();
    EXPECT_TRUE(SameBitmap(last.glyphs['~' - 31], last.glyphs[0])) << "the full atlas still placed a glyph";
    ExpectInsideBitmap(atlas);
    // Growth changes what a texture coordinate means, so all of them are computed anew: the V of a
    // glyph is now its row divided by 2048, not by the height at which it was placed.
    atlas.UpdateTexture(cpu.noDevice);
    const Glyph& lowest = atlas.faces[3].glyphs['W' - 31];
    EXPECT_FLOAT_EQ(lowest.texV0, lowest.atlasY / 2048.0f);
    EXPECT_FLOAT_EQ(atlas.halfTexelV, 0.5f / 2048);
}

TEST(FontAtlas, RowsAtTheBottomEdgeGrowTheBitmapOrTakeNothing)
{
    struct Case {
        const char* what;
        uint32_t height, maxHeight;
        float size;
        uint32_t grownHeight;
        bool placed;
    };
    // By the case names a row ends at its size plus two texels: 29 ends at 31, one short of 32,
    // and 30 ends exactly at 32. A size of 40 needs 42, so 16 doubles twice to 64; with a limit of
    // 32 it cannot fit, and the height stays at 16 instead of growing in vain.
    const Case cases[] = {
        {"a row taller than the bitmap doubles it as often as needed", 16, 2048, 40, 64, true},
        {"a row that ends one texel short of the bitmap's bottom", 32, 32, 29, 32, true},
        {"a row that reaches the largest height", 16, 32, 30, 32, true},
        {"a row past the largest height", 16, 32, 40, 16, false},
        {"a row taller than any bitmap may be", 128, 2048, 5000, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box, the space and "!": one row.
        CpuAtlas cpu({MakeFace("arial.ttf", c.size)}, 1.0f, 1024, c.height, c.maxHeight);
        EXPECT_EQ(cpu.atlas.height, c.grownHeight);
        const Glyph& exclamation = cpu.atlas.faces[0].glyphs['!' - 31];
        // A character that found no room has width 0 but still an advance, so the text after it
        // keeps its place.
        EXPECT_EQ(exclamation.width > 0, c.placed);
        EXPECT_GT(exclamation.advance, 0.0f);  // the box's metrics at least
        ExpectInsideBitmap(cpu.atlas);
    }
}

TEST(FontAtlas, GlyphsWiderThanARowAreClippedToIt)
{
    for (uint32_t width : {64u, 8u, 3u}) {
        SCOPED_TRACE(width);
        CpuAtlas cpu({MakeFace("arial.ttf", 60, 4)}, 1.0f, width, 128);
        for (const Glyph& glyph : cpu.atlas.faces[0].glyphs)
            EXPECT_LE(glyph.width, std::max(0.0f, float(width) - 3.0f));
        ExpectInsideBitmap(cpu.atlas);
    }
}

}  // namespace
