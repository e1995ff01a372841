// The background gradient drawn on the device: the yellow turned about the grey axis by
// -1 + 1.8 v with alpha 1.3 - 0.75 v, one colour where all corners share v.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/vulkan/OffscreenTarget.h"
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

}  // namespace
