// The SOLID surface shaders drawn on the device: the five variants of lit, 2D-mode, white
// and depth colouring, toon thresholds, back faces, and the checker, hover and darkening
// overlays, judged by the pixels of a quad that fills a small target.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/ShaderInputs.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/VulkanCalls.h"

namespace {

using tsltest::Expected;
using tsltest::Rgba;

// Draws one quad per case with the chosen SOLID variant and compares regions of the image read
// back with colours worked out by hand. Cases() supplies the variant, flags, 2D mode, light angle
// and shininess; the test turns them into a material, settings and push constants, renders, and
// passes the frame to ExpectRegions. Target, texture and vertex buffers are shared by all cases,
// while blocks and descriptor sets are made anew for each. An expected colour therefore depends on
// the fixed material and overlay values in the test body, and changing one means recalculating the
// other.
constexpr uint32_t kSize = 24;
// Used both as the quad's z and as the grey expected from the depth variant. The matrices are
// identity, so the value reaches the depth range unchanged.
constexpr float kDepth = 0.25f;

// Bits of the fragment push constant `flags`.
constexpr uint32_t kChecker = 1, kCheckerWeak = 2, kHovered = 4, kDarkened = 8, kBackFaces = 64, kViolet = 128;

// A quad over the whole target at depth kDepth facing the eye at -z; `back` reverses its
// winding so that both triangles face away.
std::vector<tsltest::StandardVertex> Quad(bool back)
{
    const uint32_t n = tsltest::PackedNormal(0, 0, -1);
    const tsltest::StandardVertex tl{{-1, -1, kDepth}, n, {}}, tr{{1, -1, kDepth}, n, {}}, bl{{-1, 1, kDepth}, n, {}},
        br{{1, 1, kDepth}, n, {}};
    // Each triangle has its last two vertices swapped compared with the front version. Position
    // and normal stay the same, so winding is the one difference the shader can react to.
    if (back) return {tl, tr, bl, tr, br, bl};
    return {tl, bl, tr, tr, bl, br};
}

using tsltest::Region;

// `type` is added to kSolid to pick the pipeline, and `flags` goes to the fragment shader
// unchanged as a push constant.
struct SolidCase {
    const char* what;
    uint32_t type;
    uint32_t flags;
    int mode2d;
    float lightAngle;  // degrees from the eye direction, the light far away
    float shininess;
    bool specular;
    bool back;
    std::vector<Region> regions;
};

std::vector<Region> Whole(Rgba colour) { return {{0, 0, kSize, kSize, colour}}; }

// The checker's cell corners: (0,0) and (3,3) squares are overlaid, (3,0) and (0,3) not.
std::vector<Region> Checker(Rgba pattern, Rgba surface)
{
    // Cells are 3 pixels wide, and a cell is overlaid when its column plus row is even. The region
    // at (9, 6) is column 3, row 2, a sum of 5, so it shows the surface.
    return {{0, 0, 3, 3, pattern}, {3, 3, 6, 6, pattern}, {6, 6, 9, 9, pattern},
            {3, 0, 6, 3, surface}, {0, 3, 3, 6, surface}, {9, 6, 12, 9, surface}};
}

// Diffuse (0.5, 0.25, 1), ambient 0.2, diffuse 0.6, specular colour (0.2, 0.4, 0.1),
// fill colour (0.1, 0.7, 0.3), transparency 0.25, white light.
const Rgba kLit = Expected(0.4f, 0.2f, 0.8f, 0.75f);
// What a dropped fragment leaves: the target's cleared pixels.
const Rgba kNone{0, 0, 0, 0};
const Rgba kWhite = Expected(1, 1, 1, 1);
// The diffuse colour without ambient or diffuse factors, and opaque, as the material's
// transparency doesn't enter the flat and toon modes.
const Rgba kBase = Expected(0.5f, 0.25f, 1.0f, 1.0f);
// Diffuse plus specular colour: 0.5 + 0.2, 0.25 + 0.4, and 1 + 0.1 limited to 1.
const Rgba kHighlight = Expected(0.7f, 0.65f, 1.0f, 1.0f);
// The base colour times 0.4.
const Rgba kDark = Expected(0.2f, 0.1f, 0.4f, 1.0f);
// Expected unchanged over both the white and the grey depth surface, so nothing of the surface may
// show through it.
const Rgba kVioletColour = Expected(0.4f, 0.2f, 1.0f, 1.0f);

// Lit colours are diffuse × (0.2 + 0.6 × cosine): 0.8 with the light at the eye, and 0.5 at 60
// degrees, which gives (0.25, 0.125, 0.5). Specular adds its colour on top, so 0.4 + 0.2 = 0.6 in
// red. Alpha is 1 − 0.25 = 0.75.
std::vector<SolidCase> Cases()
{
    // Turns a cosine into the angle that produces it, so the toon cases can be placed just either
    // side of a threshold: 0.98 is about 11.5 degrees.
    auto angle = [](float cosine) { return std::acos(cosine) * 180.0f / 3.14159265f; };
    // Overlays mix all four channels by the overlay's alpha. Red at 0.5 over white gives (1, 0.5,
    // 0.5), with alpha 0.5 × 1 + 0.5 × 0.5 = 0.75. Darkening mixes towards opaque black with
    // weight 0.19444. In the case where dark beats the highlight, shininess 0 makes the
    // highlight's power 1 whatever the angle, so both toon conditions hold at once.
    return {
        {"lit", 0, 0, 0, 0, 1, false, false, Whole(kLit)},
        {"lit with specular", 0, 0, 0, 0, 1, true, false, Whole(Expected(0.6f, 0.6f, 0.9f, 0.75f))},
        {"lit at 60 degrees", 0, 0, 0, 60, 1, false, false, Whole(Expected(0.25f, 0.125f, 0.5f, 0.75f))},
        {"variant 3 lit as 0", 3, 0, 0, 0, 1, false, false, Whole(kLit)},
        {"2D fill colour", 1, 0, 0, 0, 1, false, false, Whole(Expected(0.1f, 0.7f, 0.3f, 1.0f))},
        {"2D flat colour", 1, 0, 1, 0, 1, false, false, Whole(kBase)},
        {"2D mode 3 lit as 0", 1, 0, 3, 0, 1, false, false, Whole(kLit)},
        {"2D mode 4 lit as 0", 1, 0, 4, 0, 1, false, false, Whole(kLit)},
        {"toon highlight, specular off in the settings", 1, 0, 2, 0, 1, false, false, Whole(kHighlight)},
        {"toon s 0.98 above 0.97", 1, 0, 2, angle(0.98f), 1, false, false, Whole(kHighlight)},
        {"toon s 0.96 below 0.97", 1, 0, 2, angle(0.96f), 1, false, false, Whole(kBase)},
        {"toon d 0.12 not dark", 1, 0, 2, angle(0.12f), 1, false, false, Whole(kBase)},
        {"toon d 0.08 dark", 1, 0, 2, angle(0.08f), 1, false, false, Whole(kDark)},
        {"toon dark wins over the highlight", 1, 0, 2, angle(0.05f), 0, false, false, Whole(kDark)},
        {"white", 2, 0, 0, 0, 1, false, false, Whole(kWhite)},
        {"depth as grey", 4, 0, 0, 0, 1, false, false, Whole(Expected(kDepth, kDepth, kDepth, 1))},
        {"back face lit dropped", 0, 0, 0, 0, 1, false, true, Whole(kNone)},
        {"back face 2D dropped", 1, 0, 1, 0, 1, false, true, Whole(kNone)},
        {"back face white dropped", 2, 0, 0, 0, 1, false, true, Whole(kNone)},
        {"back face variant 3 dropped", 3, 0, 0, 0, 1, false, true, Whole(kNone)},
        {"back face depth dropped", 4, 0, 0, 0, 1, false, true, Whole(kNone)},
        {"back face lit drawn with 64", 0, kBackFaces, 0, 0, 1, false, true, Whole(kLit)},
        {"back face white drawn with 64", 2, kBackFaces, 0, 0, 1, false, true, Whole(kWhite)},
        {"back face depth drawn with 64", 4, kBackFaces, 0, 0, 1, false, true,
         Whole(Expected(kDepth, kDepth, kDepth, 1))},
        {"violet checker", 2, kChecker | kViolet, 0, 0, 1, false, false, Checker(kVioletColour, kWhite)},
        {"violet checker over depth", 4, kChecker | kViolet, 0, 0, 1, false, false,
         Checker(kVioletColour, Expected(kDepth, kDepth, kDepth, 1))},
        {"violet needs the checker bit", 2, kViolet, 0, 0, 1, false, false, Whole(kWhite)},
        {"checker overlay colour, alpha mixed too", 2, kChecker, 0, 0, 1, false, false,
         Checker(Expected(1.0f, 0.5f, 0.5f, 0.75f), kWhite)},
        {"weak checker wins over violet", 2, kChecker | kCheckerWeak | kViolet, 0, 0, 1, false, false,
         Checker(Expected(0.75f, 0.75f, 1.0f, 0.8125f), kWhite)},
        {"hover tint", 2, kHovered, 0, 0, 1, false, false, Whole(Expected(0.5f, 1.0f, 0.5f, 0.75f))},
        {"darkening by the base colour", 0, kDarkened, 0, 0, 1, false, false,
         Whole(Expected(0.4f * (1 - 0.19444f), 0.2f * (1 - 0.19444f), 0.8f * (1 - 0.19444f),
                        0.75f * (1 - 0.19444f) + 0.19444f))},
    };
}

using SolidShaderPixels = tsltest::DeviceTest;

TEST_F(SolidShaderPixels, VariantsFlagsAndOverlays)
{
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    tgl::Texture texture = tgl::Texture::CreateDefault(vulkan->uploadCommands);
    const std::vector<tsltest::StandardVertex> front = Quad(false), back = Quad(true);
    const VkBuffer frontBuffer = target.VertexBuffer(front), backBuffer = target.VertexBuffer(back);
    // So far away that the direction to the eye is practically the same over the whole quad, which
    // lets one colour stand for every pixel.
    const float eye[3] = {0, 0, -1.0e4f};
    const tegl::Uniform_Matrices3D matrices = tsltest::Matrices(eye);

    for (const SolidCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const tgl::Pipeline& entry = target.Entry(tegl::kSolid + c.type);
        te3d::Buffer_Material materials[2];
        // Entry 0 is a decoy: the draw pushes index 1.
        materials[0].diffuseColor[1] = 1;
        materials[0].mode2d = 1;
        te3d::Buffer_Material& m = materials[1];
        m.diffuseColor[0] = 0.5f, m.diffuseColor[1] = 0.25f, m.diffuseColor[2] = 1.0f;
        m.specularColor[0] = 0.2f, m.specularColor[1] = 0.4f, m.specularColor[2] = 0.1f;
        m.fillColor[0] = 0.1f, m.fillColor[1] = 0.7f, m.fillColor[2] = 0.3f;
        m.uvScale[0] = m.uvScale[1] = 1;
        m.ambientAtt = 0.2f;
        m.diffuseAtt = 0.6f;
        m.shininess = c.shininess;
        m.transparency = 0.25f;
        m.mode2d = c.mode2d;
        tegl::Uniform_Settings settings;
        const float overlay[4] = {1, 0, 0, 0.5f}, weak[4] = {0, 0, 1, 0.25f}, hovered[4] = {0, 1, 0, 0.5f};
        std::memcpy(settings.colorOverlay, overlay, sizeof overlay);
        std::memcpy(settings.colorOverlayWeak, weak, sizeof weak);
        // The violet cases need the weak overlay's alpha at 1 to come out unmixed. With the weak
        // checker bit set it stays 0.25, which the expected 0.75 and 0.8125 of that case are based
        // on.
        if (c.flags & kViolet && !(c.flags & kCheckerWeak)) settings.colorOverlayWeak[3] = 1;
        std::memcpy(settings.colorHovered, hovered, sizeof hovered);
        settings.lightColor[0] = settings.lightColor[1] = settings.lightColor[2] = 1;
        const float radians = c.lightAngle * 3.14159265f / 180.0f;
        // The light circles the quad at the eye's distance: at 0 degrees it sits at the eye, at 60
        // degrees at about (8660, 0, −5000).
        settings.lightPos[0] = 1.0e4f * std::sin(radians);
        settings.lightPos[2] = -1.0e4f * std::cos(radians);
        // The setting is a switch for turning specular off, hence the inversion. The toon
        // highlight is expected even with it off.
        settings.isSpecularDisabled = c.specular ? 0 : 1;

        // The position in this list is the set number: matrices 0, settings 1, materials 2,
        // texture 3.
        const std::vector<VkDescriptorSet> sets = {
            target.BlockSet(entry, 0, matrices, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT),
            target.BlockSet(entry, 1, settings, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT),
            target.BufferSet(entry, 2, target.Buffer(materials, sizeof materials, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT),
                             sizeof materials),
            target.TextureSet(entry, 3, texture)};
        const tsltest::Mat4 transf;
        // The flags come first, then the index of the material to use, which points past the
        // decoy.
        const uint32_t matInfo[2] = {c.flags, 1};
        const tsltest::Frame frame = target.Render([&](VkCommandBuffer commands) {
            target.Bind(commands, tegl::kSolid + c.type, sets);
            // The 64 bytes of the identity transform go to the vertex stage. The fragment stage's
            // 8 bytes start right after them, so the two ranges don't overlap.
            tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_VERTEX_BIT, 0, 64, transf.m);
            tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_FRAGMENT_BIT, 64, 8, matInfo);
            const VkDeviceSize offset = 0;
            tsltest::Rec().vkCmdBindVertexBuffers(commands, 0, 1, c.back ? &backBuffer : &frontBuffer, &offset);
            tsltest::Rec().vkCmdDraw(commands, 6, 1, 0, 0);
        });
        tsltest::ExpectRegions(frame, c.regions, c.what);
    }
    // Released after the last case, because every case binds this same texture in set 3.
    texture.Destroy(vulkan->device, true);
}

}  // namespace
