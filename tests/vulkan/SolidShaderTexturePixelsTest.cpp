// The SOLID surface shaders with textures, double-sided shading and the transparent
// entries drawn on the device: texel cut-outs, single-channel textures, fill textures in
// the 2D modes, normals flipped towards the eye, and the blending of entries 5 to 9.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/ShaderInputs.h"
#include "tests/vulkan/TestDevice.h"

namespace {

using tsltest::Blended;
using tsltest::Expected;
using tsltest::Region;
using tsltest::Rgba;

// 24 pixels divide evenly by both texture layouts used below: the 2x2 texture gives blocks of 12
// pixels, and with uv scale 2 blocks of 6, so texel borders fall on pixel borders.
constexpr uint32_t kSize = 24, kHalf = kSize / 2;
constexpr float kDepth = 0.25f;

// Bits of the fragment push constant `flags`.
constexpr uint32_t kDarkened = 8, kHovered = 4, kTextured = 16, kSingleChannel = 32, kBackFaces = 64;

// A quad over the whole target with texture coordinates 0 at the top left and 1 at the
// bottom right; `back` reverses its winding.
std::vector<tsltest::StandardVertex> Quad(bool back, uint32_t normal, float depth = kDepth)
{
    // Texture coordinates are stored as 16-bit half floats, which hold 0 and 1 exactly.
    const uint16_t zero = tsltest::Half(0), one = tsltest::Half(1);
    const tsltest::StandardVertex tl{{-1, -1, depth}, normal, {zero, zero}}, tr{{1, -1, depth}, normal, {one, zero}},
        bl{{-1, 1, depth}, normal, {zero, one}}, br{{1, 1, depth}, normal, {one, one}};
    // The reversed order runs clockwise on screen, the front one below (tl, bl, tr) anticlockwise,
    // with y pointing down. The corners and the normal stay as they are, so winding and normal can
    // be varied independently.
    if (back) return {tl, tr, bl, tr, br, bl};
    return {tl, bl, tr, tr, bl, br};
}

// The eye and the light sit on -z, so a normal of (0, 0, -1) points at them and (0, 0, 1) points
// away from both.
const uint32_t kToEye = tsltest::PackedNormal(0, 0, -1), kAway = tsltest::PackedNormal(0, 0, 1);

// Diffuse (0.5, 0.25, 1), ambient 0.2, diffuse 0.6, fill colour (0.1, 0.7, 0.3),
// transparency 0.25, no specular; the white light and the eye far away on -z.
te3d::Buffer_Material BaseMaterial()
{
    te3d::Buffer_Material m;
    m.diffuseColor[0] = 0.5f, m.diffuseColor[1] = 0.25f, m.diffuseColor[2] = 1.0f;
    m.fillColor[0] = 0.1f, m.fillColor[1] = 0.7f, m.fillColor[2] = 0.3f;
    m.uvScale[0] = m.uvScale[1] = 1;
    m.ambientAtt = 0.2f;
    m.diffuseAtt = 0.6f;
    m.shininess = 1;
    // The surface alpha is expected to be 1 - transparency, so 0.25 here is the source of the 0.75
    // in Lit. Change both together.
    m.transparency = 0.25f;
    return m;
}

// The light stands 10000 units away from a quad that reaches 1 unit to each side. The cosine
// between normal and light then differs from 1 by about 1e-8 even in the corners, so one expected
// colour holds for the whole target.
tegl::Uniform_Settings BaseSettings()
{
    tegl::Uniform_Settings s;
    s.lightColor[0] = s.lightColor[1] = s.lightColor[2] = 1;
    s.lightPos[2] = -1.0e4f;
    s.isSpecularDisabled = 1;
    // The alpha of 0.5 is also the mixing weight: hovered white is expected as 1 * 0.5 + (0, 1, 0,
    // 0.5) * 0.5 = (0.5, 1, 0.5, 0.75).
    const float hovered[4] = {0, 1, 0, 0.5f};
    std::memcpy(s.colorHovered, hovered, sizeof hovered);
    return s;
}

// Equal to the default clear colour of Draw, so a region that expects it is one where the
// fragments were discarded.
const Rgba kNone{0, 0, 0, 0};

// Lit with the light along the normal: the base colour times 0.8, alpha 0.75.
Rgba Lit(float r, float g, float b) { return Expected(0.8f * r, 0.8f * g, 0.8f * b, 0.75f); }

// One quad draw with its own copies of material and settings, so a test can alter a field for one
// case without touching the next. The entry and flags are given in braces and the rest starts from
// the base values; vertices starts null and has to be set before the draw is recorded.
struct SolidDraw {
    uint32_t entry;
    uint32_t flags;
    te3d::Buffer_Material material = BaseMaterial();
    tegl::Uniform_Settings settings = BaseSettings();
    float eye[3] = {0, 0, -1.0e4f};
    VkBuffer vertices = VK_NULL_HANDLE;
};

class SolidShaderTexturePixels : public tsltest::DeviceTest {
protected:
    // Records one quad draw of six vertices with the texture in set 3.
    void Record(VkCommandBuffer commands, tsltest::OffscreenTarget& target, const SolidDraw& d,
                const tgl::Texture& texture)
    {
        const tgl::Pipeline& entry = target.Entry(d.entry);
        // The place in this list is the set number: matrices 0, settings 1, material 2, texture 3.
        // Keep the order in step with the index passed to each call.
        const std::vector<VkDescriptorSet> sets = {
            target.BlockSet(entry, 0, tsltest::Matrices(d.eye), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT),
            target.BlockSet(entry, 1, d.settings, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT),
            target.BlockSet(entry, 2, d.material, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT),
            target.TextureSet(entry, 3, texture)};
        const tsltest::Mat4 transf;
        // The first word carries the flag bits declared at the top; the second stays 0 in these
        // tests.
        const uint32_t matInfo[2] = {d.flags, 0};
        target.Bind(commands, d.entry, sets);
        // The push constants share one range: the 4x4 float matrix fills bytes 0 to 63 for the
        // vertex stage, and the two fragment words follow at byte 64.
        tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_VERTEX_BIT, 0, 64, transf.m);
        tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_FRAGMENT_BIT, 64, 8, matInfo);
        const VkDeviceSize offset = 0;
        tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, &d.vertices, &offset);
        tsltest::Rec().vkCmdDraw(commands, 6, 1, 0, 0);
    }

    // Descriptor sets are made while recording, before the render submits.
    tsltest::Frame Draw(tsltest::OffscreenTarget& target, const std::vector<SolidDraw>& draws,
                        const tgl::Texture& texture, Rgba clear = {0, 0, 0, 0})
    {
        return target.Render(
            [&](VkCommandBuffer commands) {
                // The order of the list is the drawing order. The blending and depth results of
                // the last test depend on it.
                for (const SolidDraw& d : draws) Record(commands, target, d, texture);
            },
            clear);
    }
};

// The four quarters of the target, one texel each.
std::vector<Region> Quarters(Rgba tl, Rgba tr, Rgba bl, Rgba br)
{
    // Bounds are left, top, right, bottom in pixels. The order of the colours matches the texel
    // order of a 2x2 image, row by row from the top.
    return {{0, 0, kHalf, kHalf, tl},
            {kHalf, 0, kSize, kHalf, tr},
            {0, kHalf, kHalf, kSize, bl},
            {kHalf, kHalf, kSize, kSize, br}};
}

// Suits draws whose colour does not vary over the quad, so a deviation anywhere on the target
// counts.
std::vector<Region> Whole(Rgba colour) { return {{0, 0, kSize, kSize, colour}}; }

// Each case draws one quad with the same 2x2 texture and varies entry, flags and material. Types 0
// and 3 expect lit colours with alpha 0.75; type 1 expects the plain colour with alpha 1.
TEST_F(SolidShaderTexturePixels, TexturedSurfaces)
{
    struct Case {
        const char* what;
        uint32_t type, flags;
        int mode2d, fillTexture, textureAlpha;
        float uvScale;
        std::vector<Region> regions;
    };
    // Colours of the 2D modes: no lighting factor, and alpha 1 even where the texel's own alpha is
    // 0 or 128/255.
    const Rgba red = Expected(1, 0, 0, 1), green = Expected(0, 1, 0, 1), blue = Expected(0, 0, 1, 1),
               white = Expected(1, 1, 1, 1), fill = Expected(0.1f, 0.7f, 0.3f, 1);
    // Darkening is expected as a mix towards opaque black by this weight: blue becomes 0.8 * 8/9 =
    // 0.711 and alpha 0.75 * 8/9 + 1/9 = 0.778.
    const float w = 1.0f / 9.0f;  // the darkening weight of a blue base
    // After the description the values are type, flags, mode2d, fillTexture, textureAlpha, uvScale
    // and the regions. In the single-channel row the red bytes 255, 0, 0, 255 give white, black,
    // black, white, and the first texel stays although its alpha is 0. With uv scale 2 the
    // coordinates run from 0 to 2, so the pattern starts again every 12 pixels.
    const Case cases[] = {
        {"texel alpha 0 cut out, alpha 1/255 drawn, output alpha from the transparency", 0, kTextured, 0, 0, 1, 1,
         Quarters(kNone, Lit(0, 1, 0), Lit(0, 0, 1), Lit(1, 1, 1))},
        {"no cut-out unless the material asks", 0, kTextured, 0, 0, 0, 1,
         Quarters(Lit(1, 0, 0), Lit(0, 1, 0), Lit(0, 0, 1), Lit(1, 1, 1))},
        {"variant 3 cuts out as 0", 3, kTextured, 0, 0, 1, 1,
         Quarters(kNone, Lit(0, 1, 0), Lit(0, 0, 1), Lit(1, 1, 1))},
        {"single channel: red as grey, never cut out", 0, kTextured | kSingleChannel, 0, 0, 1, 1,
         Quarters(Lit(1, 1, 1), Lit(0, 0, 0), Lit(0, 0, 0), Lit(1, 1, 1))},
        {"single channel without the texture bit: diffuse colour", 0, kSingleChannel, 0, 0, 1, 1,
         Whole(Lit(0.5f, 0.25f, 1))},
        {"2D fill mode shows the fill texture, cut out", 1, kTextured, 0, 1, 1, 1, Quarters(kNone, green, blue, white)},
        {"2D flat mode shows the fill texture", 1, kTextured, 1, 1, 0, 1, Quarters(red, green, blue, white)},
        {"2D fill mode without the texture bit shows the fill colour", 1, 0, 0, 1, 1, 1, Whole(fill)},
        {"2D flat mode without the texture bit shows the diffuse colour", 1, 0, 1, 1, 1, 1,
         Whole(Expected(0.5f, 0.25f, 1, 1))},
        {"2D fill mode without the fill texture: fill colour, the cut-out still made", 1, kTextured, 0, 0, 1, 1,
         Quarters(kNone, fill, fill, fill)},
        {"uv scale 2 repeats the texture",
         1,
         kTextured,
         1,
         1,
         1,
         2,
         {{0, 0, 6, 6, kNone},
          {6, 0, 12, 6, green},
          {12, 0, 18, 6, kNone},
          {0, 6, 6, 12, blue},
          {18, 18, 24, 24, white}}},
        {"darkening weighs the texel colour",
         0,
         kTextured | kDarkened,
         0,
         0,
         0,
         1,
         {{0, kHalf, kHalf, kSize, Expected(0, 0, 0.8f * (1 - w), 0.75f * (1 - w) + w)}}},
    };
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    // Texels top left red with alpha 0, top right green with alpha 1/255, bottom left
    // opaque blue, bottom right white with alpha 128/255.
    const uint8_t texels[16] = {255, 0, 0, 0, 0, 255, 0, 1, 0, 0, 255, 255, 255, 255, 255, 128};
    tgl::Texture texture;
    texture.Create(vulkan->uploadCommands, 4, VK_IMAGE_ASPECT_COLOR_BIT, {2, 2},
                   [&](void* mapped) { std::memcpy(mapped, texels, sizeof texels); });
    // Nearest filtering keeps each texel a flat block. Linear filtering would mix neighbouring
    // texels and no quarter would have a single colour.
    ASSERT_TRUE(texture.CreateSampler(vulkan->device.logicalDevice, VK_FILTER_NEAREST));
    const VkBuffer quad = target.VertexBuffer(Quad(false, kToEye));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The type is an offset from the first opaque entry, so type 1 selects kSolid + 1.
        SolidDraw d{tegl::kSolid + c.type, c.flags};
        d.material.mode2d = c.mode2d;
        d.material.isFillTextureEnabled = c.fillTexture;
        d.material.isTextureAlphaEnabled = c.textureAlpha;
        d.material.uvScale[0] = d.material.uvScale[1] = c.uvScale;
        d.vertices = quad;
        tsltest::ExpectRegions(Draw(target, {d}, texture), c.regions, c.what);
    }
    texture.Destroy(vulkan->device, true);
}

// The light is on the eye's side, so a normal turned to the eye gets the full 0.2 + 0.6 = 0.8 of
// the diffuse colour, while one left facing away gets no diffuse part.
TEST_F(SolidShaderTexturePixels, DoubleSidedShadingTurnsTheNormalTowardsTheEye)
{
    struct Case {
        const char* what;
        bool back;
        uint32_t normal;
        bool doubleSided;
        bool eyeInThePlane;  // the eye in the quad's plane: every view ray at right angles to the normal
        Rgba colour;
    };
    // Ambient alone is 0.2 times the diffuse colour: 0.2 * (0.5, 0.25, 1) = (0.1, 0.05, 0.2).
    // Transparency is unaffected.
    const Rgba lit = Lit(0.5f, 0.25f, 1), ambientOnly = Expected(0.1f, 0.05f, 0.2f, 0.75f);
    const Case cases[] = {
        {"normal to the eye, kept", false, kToEye, true, false, lit},
        {"back face with the normal away, turned", true, kAway, true, false, lit},
        {"back face with the normal away, single-sided: ambient only", true, kAway, false, false, ambientOnly},
        {"front face with the normal away, turned", false, kAway, true, false, lit},
        {"view rays at right angles to the normal, turned", false, kAway, true, true, lit},
        {"view rays at right angles to the normal, single-sided: ambient only", false, kAway, false, true, ambientOnly},
    };
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    tgl::Texture texture = tgl::Texture::CreateDefault(vulkan->uploadCommands);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is the same in each case, front faces included, so the differences come from
        // winding, normal, eye and the double-sided setting.
        SolidDraw d{tegl::kSolid, kBackFaces};
        d.settings.isDoubleSidedShading = c.doubleSided ? 1 : 0;
        // With the eye at the quad's own depth, the view ray and the normal have a dot product of
        // 0. This pins the boundary: zero has to count as facing away, or the normal would stay
        // unturned and the result be ambient only.
        if (c.eyeInThePlane) d.eye[2] = kDepth;
        d.vertices = target.VertexBuffer(Quad(c.back, c.normal));
        tsltest::ExpectRegions(Draw(target, {d}, texture), Whole(c.colour), c.what);
    }
    texture.Destroy(vulkan->device, true);
}

TEST_F(SolidShaderTexturePixels, TransparentEntriesBlendWhatTheOpaqueOnesWrite)
{
    struct Case {
        const char* what;
        uint32_t type, flags;
        Rgba written;
    };
    // The written column is the shader's output before blending, so one row serves the opaque and
    // the transparent entry alike.
    const Case cases[] = {
        {"lit", 0, 0, Lit(0.5f, 0.25f, 1)},
        {"2D fill colour", 1, 0, Expected(0.1f, 0.7f, 0.3f, 1)},
        {"white", 2, 0, Expected(1, 1, 1, 1)},
        {"white hovered", 2, kHovered, Expected(0.5f, 1, 0.5f, 0.75f)},
        {"variant 3 as lit", 3, 0, Lit(0.5f, 0.25f, 1)},
        {"depth as grey", 4, 0, Expected(kDepth, kDepth, kDepth, 1)},
    };
    // A grey, opaque background differs from the clear default, so an entry that skipped blending,
    // or an opaque one that blended, shows up in the translucent rows.
    const Rgba background = Expected(0.2f, 0.2f, 0.2f, 1);
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    tgl::Texture texture = tgl::Texture::CreateDefault(vulkan->uploadCommands);
    const VkBuffer quad = target.VertexBuffer(Quad(false, kToEye));
    for (const Case& c : cases)
        for (const bool transparent : {false, true}) {
            const std::string name = std::string(transparent ? "transparent " : "opaque ") + c.what;
            SCOPED_TRACE(name);
            SolidDraw d{(transparent ? tegl::kSolidTransparent : tegl::kSolid) + c.type, c.flags};
            d.vertices = quad;
            const tsltest::Frame frame = Draw(target, {d}, texture, background);
            tsltest::ExpectRegions(frame, Whole(transparent ? Blended(c.written, background) : c.written), name);
        }
    texture.Destroy(vulkan->device, true);
}

// Two overlapping quads are drawn in one render, lit first and white second in both halves; only
// their depths are swapped.
TEST_F(SolidShaderTexturePixels, TransparentEntriesTestAndWriteDepth)
{
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    tgl::Texture texture = tgl::Texture::CreateDefault(vulkan->uploadCommands);
    const VkBuffer nearQuad = target.VertexBuffer(Quad(false, kToEye, 0.25f));
    const VkBuffer farQuad = target.VertexBuffer(Quad(false, kToEye, 0.5f));
    // Hovered white: (0.5, 1, 0.5) with alpha 0.75; lit: (0.4, 0.2, 0.8) with alpha 0.75.
    SolidDraw white{tegl::kSolidTransparent + 2, kHovered}, lit{tegl::kSolidTransparent + 0, 0};
    // Rgba takes 8-bit channel values directly, whereas Expected starts from floats; 255 here is
    // alpha 1.
    const Rgba background{0, 0, 0, 255}, litWritten = Lit(0.5f, 0.25f, 1),
                                         whiteWritten = Expected(0.5f, 1, 0.5f, 0.75f);
    const Rgba litOverBackground = Blended(litWritten, background);

    // The near quad at 0.25 goes first and must leave its depth behind. The white one at 0.5 then
    // fails the test, so only the lit colour is blended; without the depth write, white would be
    // blended on top.
    white.vertices = farQuad, lit.vertices = nearQuad;
    tsltest::ExpectRegions(Draw(target, {lit, white}, texture, background), Whole(litOverBackground),
                           "farther drawn second");
    // Now the second quad is nearer and passes. The expected colour nests the blends in drawing
    // order: lit over the background, then white over that result.
    white.vertices = nearQuad, lit.vertices = farQuad;
    tsltest::ExpectRegions(Draw(target, {lit, white}, texture, background),
                           Whole(Blended(whiteWritten, litOverBackground)), "nearer drawn second");
    texture.Destroy(vulkan->device, true);
}

}  // namespace
