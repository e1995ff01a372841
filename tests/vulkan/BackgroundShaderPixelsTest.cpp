// The background gradient and the grid drawn on the device: the gradient's yellow turned
// about the grey axis by -1 + 1.8 v with alpha 1.3 - 0.75 v, one colour where all corners
// share v; the grid's plane, two-pixel main lines and one-pixel sub lines, more opaque on
// the front face than on the back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/vulkan/OffscreenTarget.h"
#include "tests/vulkan/ShaderInputs.h"
#include "tests/vulkan/TestDevice.h"

namespace {

constexpr uint32_t kSize = 8;

// (0.9, 0.9, 0) turned by the angle about the grey axis.
tsltest::Rgba Turned(float angle, float alpha)
{
    const float g = 0.57735f, c = std::cos(angle), s = std::sin(angle);
    const float colour[3] = {0.9f, 0.9f, 0.0f};
    const float cross[3] = {g * colour[2] - g * colour[1], g * colour[0] - g * colour[2],
                            g * colour[1] - g * colour[0]};
    const float along = g * (colour[0] + colour[1] + colour[2]) * (1 - c);
    float rgb[3];
    for (int i = 0; i < 3; ++i) rgb[i] = colour[i] * c + cross[i] * s + g * along;
    // Over black, blending keeps the colour by its alpha; an 8-bit target clamps colour and
    // alpha to 0 to 1 before blending.
    auto clamped = [](float x) { return std::fmin(std::fmax(x, 0.0f), 1.0f); };
    const float a = clamped(alpha);
    return tsltest::Expected(clamped(rgb[0]) * a, clamped(rgb[1]) * a, clamped(rgb[2]) * a, -1);
}

using BackgroundShaderPixels = tsltest::DeviceTest;

TEST_F(BackgroundShaderPixels, GradientColourAndAlphaAlongV)
{
    tsltest::OffscreenTarget target(*vulkan, kSize, kSize);
    const tgl::Pipeline& entry = target.Entry(tegl::kGradient);
    for (const float v : {0.0f, 0.4f, 0.8f, 1.0f}) {
        SCOPED_TRACE("v " + std::to_string(v));
        struct {
            float scale[2] = {1, 1}, translate[2] = {0, 0};
            float pos[8] = {-1, -1, -1, 1, 1, -1, 1, 1};
            float uv[8] = {};
        } push;
        for (int k = 0; k < 4; ++k) push.uv[2 * k + 1] = v;
        const tsltest::Frame frame = target.Render([&](VkCommandBuffer commands) {
            target.Bind(commands, tegl::kGradient, {});
            tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_VERTEX_BIT, 0, 80, &push);
            tsltest::Rec().vkCmdDraw(commands, 4, 1, 0, 0);
        });
        tsltest::ExpectRegions(frame, {{0, 0, kSize, kSize, Turned(-1.0f + 1.8f * v, 1.3f - 0.75f * v)}},
                               "gradient v " + std::to_string(v));
    }
}

// The grid quad starts a quarter pixel into the target, so that no pixel centre lies on
// the edge of a main band (one pixel either side of a cell border) or of a sub band (half
// a pixel either side).
constexpr uint32_t kGridTarget = 40;
constexpr float kGridStart = 0.25f;  // pixels

// The grid's colour over a clear target: blending keeps the colour by its alpha, and the
// alpha blend factors (one minus source alpha, zero) write a × (1 - a).
tsltest::Rgba GridColour(float a) { return tsltest::Expected(0.3f * a, 0.6f * a, 0.9f * a, a * (1 - a)); }

struct GridCase {
    const char* what;
    bool back;
    float sizePixels;       // of the quad, square
    float main[2], sub[2];  // cells across the quad in u and v
    bool throughMatrices;   // the corners placed by view and proj rather than given in clip space
    std::vector<tsltest::Region> (*regions)(tsltest::Rgba plane, tsltest::Rgba line);
};

// Columns (u) and rows (v) of the first 16 pixels with 4 main cells and 8 sub cells over
// 32 pixels, or 2 and 4 over 16: main lines on 0, 7 and 8, 15; sub lines on 4 and 12 (and
// 0 and 8, drawn as main); the plane between.
std::vector<tsltest::Region> FirstCells(tsltest::Rgba plane, tsltest::Rgba line)
{
    return {{1, 1, 4, 4, plane}, {5, 5, 7, 7, plane},  {9, 9, 12, 12, plane}, {13, 1, 15, 4, plane}, {0, 1, 1, 4, line},
            {1, 0, 4, 1, line},  {7, 1, 9, 4, line},   {1, 7, 4, 9, line},    {15, 1, 16, 4, line},  {4, 1, 5, 4, line},
            {1, 4, 4, 5, line},  {12, 1, 13, 4, line}, {1, 12, 4, 13, line},  {5, 1, 7, 4, plane}};
}

std::vector<tsltest::Region> Outside(uint32_t size)
{
    return {{size, 0, kGridTarget, kGridTarget, {0, 0, 0, 0}}, {0, size, kGridTarget, kGridTarget, {0, 0, 0, 0}}};
}

std::vector<tsltest::Region> FullGrid(tsltest::Rgba plane, tsltest::Rgba line)
{
    std::vector<tsltest::Region> regions = FirstCells(plane, line);
    const std::vector<tsltest::Region> more = {{16, 1, 17, 4, line},    {20, 1, 21, 4, line},   {23, 1, 25, 4, line},
                                               {31, 1, 32, 4, line},    {1, 31, 4, 32, line},   {25, 25, 28, 28, plane},
                                               {21, 21, 23, 23, plane}, {29, 29, 31, 31, plane}};
    regions.insert(regions.end(), more.begin(), more.end());
    for (const tsltest::Region& r : Outside(32)) regions.push_back(r);
    return regions;
}

std::vector<tsltest::Region> HalfGrid(tsltest::Rgba plane, tsltest::Rgba line)
{
    std::vector<tsltest::Region> regions = FirstCells(plane, line);
    for (const tsltest::Region& r : Outside(16)) regions.push_back(r);
    return regions;
}

// Main cells 4 across u but 2 across v: rows 7 and 23 leave the main lines (row 8 and 24
// stay sub lines), rows 15 and 16 are main.
std::vector<tsltest::Region> FewerMainRows(tsltest::Rgba plane, tsltest::Rgba line)
{
    return {{1, 1, 4, 4, plane},   {7, 1, 9, 4, line},   {1, 7, 4, 8, plane},  {1, 8, 4, 9, line}, {1, 15, 4, 17, line},
            {1, 23, 4, 24, plane}, {1, 24, 4, 25, line}, {1, 31, 4, 32, line}, {1, 0, 4, 1, line}};
}

TEST_F(BackgroundShaderPixels, GridPlaneMainAndSubLines)
{
    const GridCase cases[] = {
        {"front face", false, 32, {4, 4}, {8, 8}, false, FullGrid},
        {"back face", true, 32, {4, 4}, {8, 8}, false, FullGrid},
        {"placed by view and proj", false, 32, {4, 4}, {8, 8}, true, FullGrid},
        {"half the quad with half the cells keeps the line widths", false, 16, {2, 2}, {4, 4}, false, HalfGrid},
        {"main cells counted per axis", false, 32, {4, 2}, {8, 8}, false, FewerMainRows},
    };
    tsltest::OffscreenTarget target(*vulkan, kGridTarget, kGridTarget);
    const tgl::Pipeline& entry = target.Entry(tegl::kGrid);
    const float eye[3] = {0, 0, -1};
    // World corners 0 to 8 moved by the view to -4 to 4 and scaled by the projection onto
    // the same clip rectangle as the plain corners.
    tsltest::Mat4 proj;
    proj.m[0] = proj.m[5] = 32.0f / kGridTarget / 4.0f;
    proj.m[12] = proj.m[13] = 2.0f * (kGridStart + 16.0f) / kGridTarget - 1.0f;
    const VkDescriptorSet plainSet =
        target.BlockSet(entry, 0, tsltest::Matrices(eye), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
    const VkDescriptorSet placingSet = target.BlockSet(
        entry, 0, tsltest::Matrices(eye, proj, tsltest::Translation(-4, -4, 0)), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        float lo = 2.0f * kGridStart / kGridTarget - 1.0f, hi = 2.0f * (kGridStart + c.sizePixels) / kGridTarget - 1.0f;
        if (c.throughMatrices) lo = 0, hi = 8;
        // Corners for u, v = (0, 0), (0, 1), (1, 0), (1, 1): u along x and v along y on the
        // front face; the back face swaps the middle corners, turning the winding and the
        // axes, which the square cell counts do not tell apart.
        float pos[8] = {lo, lo, lo, hi, hi, lo, hi, hi};
        if (c.back) pos[2] = hi, pos[3] = lo, pos[4] = lo, pos[5] = hi;
        const float counts[4] = {c.main[0], c.main[1], c.sub[0], c.sub[1]};
        const tsltest::Frame frame = target.Render([&](VkCommandBuffer commands) {
            target.Bind(commands, tegl::kGrid, {c.throughMatrices ? placingSet : plainSet});
            tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_VERTEX_BIT, 0, 32, pos);
            tsltest::OffscreenTarget::Push(commands, entry, VK_SHADER_STAGE_FRAGMENT_BIT, 32, 16, counts);
            tsltest::Rec().vkCmdDraw(commands, 4, 1, 0, 0);
        });
        const float face = c.back ? 0.0f : 1.0f;
        tsltest::ExpectRegions(frame, c.regions(GridColour(face / 2 + 0.1f), GridColour(face / 2 + 0.2f)), c.what);
    }
}

}  // namespace
