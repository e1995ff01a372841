// Device choice: the choice rule, the score over offered features and formats, the
// queue-family rule, sample counts and depth formats, on fake offers and on the real device.
#include <gtest/gtest.h>

#include <set>

#include "tests/vulkan/TestDevice.h"
#include "vulkan/VulkanDevice.h"

using tgl::DeviceCandidate;
using tgl::VulkanDevice;

namespace {

// Tests how a graphics device is picked and configured, mostly on hand-made data. Candidates go
// through the choice rule, while offers of features, surface formats and depth formats go through
// scoring, which leaves the score and the chosen formats in the device object. Queue families and
// sample counts are tested from flags and limits filled in by the test. The last three tests use
// the fixture's device and check rules that hold on differing hardware.
constexpr VkPhysicalDeviceType kDiscrete = VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU;
constexpr VkPhysicalDeviceType kIntegrated = VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU;
constexpr VkPhysicalDeviceType kCpu = VK_PHYSICAL_DEVICE_TYPE_CPU;

TEST(DeviceChoice, DiscreteFirstThenScoreThenEarlier)
{
    struct Case {
        const char* what;
        std::vector<DeviceCandidate> candidates;
        // Index into candidates, or -1 when none is suitable.
        int32_t chosen;
    };
    // Each candidate lists suitability, type and score. With scores 100, 200 and 200 and no
    // discrete device, index 1 wins: it beats the first, and the third merely equals it.
    const Case cases[] = {
        {"discrete wins over a higher score", {{true, kIntegrated, 300}, {true, kDiscrete, 100}}, 1},
        {"first discrete of two", {{true, kDiscrete, 0}, {true, kDiscrete, 500}}, 0},
        {"equal scores keep the earlier", {{true, kIntegrated, 200}, {true, kIntegrated, 200}}, 0},
        {"higher score wins", {{true, kCpu, 100}, {true, kIntegrated, 200}, {true, kCpu, 200}}, 1},
        {"unsuitable discrete is passed over", {{false, kDiscrete, 900}, {true, kCpu, 0}}, 1},
        {"nothing suitable", {{false, kIntegrated, 100}}, -1},
        {"no device", {}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(tgl::ChooseDevice(c.candidates), c.chosen) << c.what;
}

// One offer and the result expected from scoring it; the score and both formats are compared only
// when accepted is true.
struct ScoreCase {
    const char* what;
    bool wideLines, sampleRateShading;
    std::vector<VkSurfaceFormatKHR> surfaceFormats;
    std::set<VkFormat> depthFormats;
    bool accepted;
    int32_t score;
    VkFormat surfaceFormat, depthFormat;
};

TEST(DeviceScore, MainRequirementsOverFakeOffers)
{
    // The expected scores come out as 100 each for wide lines, sample-rate shading and a wanted
    // surface format in this colour space; the depth format adds nothing. Sample-rate shading with
    // BGRA UNORM thus makes 200. When both wanted surface formats are offered, RGBA is chosen
    // although BGRA is listed first, so the order of the offer does not settle the tie.
    const VkColorSpaceKHR srgb = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    // clang-format off
    const ScoreCase cases[] = {
        {"everything offered", true, true, {{VK_FORMAT_R8G8B8A8_UNORM, srgb}}, {VK_FORMAT_D32_SFLOAT_S8_UINT},
         true, 300, VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT},
        {"only BGRA", false, true, {{VK_FORMAT_B8G8R8A8_SRGB, srgb}, {VK_FORMAT_B8G8R8A8_UNORM, srgb}},
         {VK_FORMAT_D24_UNORM_S8_UINT}, true, 200, VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_D24_UNORM_S8_UINT},
        {"equal scores keep the earlier choice", false, false,
         {{VK_FORMAT_B8G8R8A8_UNORM, srgb}, {VK_FORMAT_R8G8B8A8_UNORM, srgb}},
         {VK_FORMAT_D24_UNORM_S8_UINT, VK_FORMAT_D32_SFLOAT_S8_UINT}, true, 100, VK_FORMAT_R8G8B8A8_UNORM,
         VK_FORMAT_D32_SFLOAT_S8_UINT},
        {"other formats only: the first offered, no points", true, false,
         {{VK_FORMAT_R16G16B16A16_SFLOAT, VK_COLOR_SPACE_EXTENDED_SRGB_LINEAR_EXT}, {VK_FORMAT_R8G8B8A8_SRGB, srgb}},
         {VK_FORMAT_D24_UNORM_S8_UINT}, true, 100, VK_FORMAT_R16G16B16A16_SFLOAT, VK_FORMAT_D24_UNORM_S8_UINT},
        {"right format, wrong colour space", false, false,
         {{VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_DISPLAY_P3_NONLINEAR_EXT}}, {VK_FORMAT_D24_UNORM_S8_UINT}, true, 0,
         VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D24_UNORM_S8_UINT},
        {"depth without stencil only", true, true, {{VK_FORMAT_R8G8B8A8_UNORM, srgb}},
         {VK_FORMAT_D32_SFLOAT, VK_FORMAT_D16_UNORM}, false, 0, VK_FORMAT_UNDEFINED, VK_FORMAT_UNDEFINED},
        {"no surface format at all", true, true, {}, {VK_FORMAT_D24_UNORM_S8_UINT}, false, 0, VK_FORMAT_UNDEFINED,
         VK_FORMAT_UNDEFINED},
    };
    // clang-format on
    const tgl::DeviceRequirements requirements = tegl::MainDeviceRequirements();
    for (const ScoreCase& c : cases) {
        tgl::DeviceOffer offer;
        offer.features.wideLines = c.wideLines;
        offer.features.sampleRateShading = c.sampleRateShading;
        offer.surfaceFormats = c.surfaceFormats;
        // Takes the place of a device's format query: a depth format is usable if the case lists
        // it. The reference to c stays valid, as the offer ends with this iteration.
        offer.depthAttachment = [&c](VkFormat format) { return c.depthFormats.count(format) > 0; };
        VulkanDevice device;
        EXPECT_EQ(device.ScoreOffer(offer, requirements), c.accepted) << c.what;
        if (!c.accepted) continue;
        EXPECT_EQ(device.score, c.score) << c.what;
        EXPECT_EQ(device.surfaceFormat, c.surfaceFormat) << c.what;
        EXPECT_EQ(device.depthFormat, c.depthFormat) << c.what;
    }
}

TEST(DeviceScore, RequiredFeaturesAndOptionalDepth)
{
    tgl::DeviceRequirements requirements;
    requirements.geometryShader = {true, 7};
    tgl::DeviceOffer offer;
    offer.surfaceFormats = {{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR}};
    offer.depthAttachment = [](VkFormat format) { return format == VK_FORMAT_D24_UNORM_S8_UINT; };
    VulkanDevice device;
    EXPECT_FALSE(device.ScoreOffer(offer, requirements)) << "a required feature is missing";

    offer.features.geometryShader = VK_TRUE;
    ASSERT_TRUE(device.ScoreOffer(offer, requirements));
    // The 7 points come from the geometry shader alone: the requirements name no surface format
    // yet, so the BGRA offer earns nothing.
    EXPECT_EQ(device.score, 7);
    // No depth choice: the first qualifying fallback.
    EXPECT_EQ(device.depthFormat, VK_FORMAT_D24_UNORM_S8_UINT);

    requirements.surfaceFormats = {{VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR, 5}};
    // The offer has BGRA and the requirement names RGBA; with this flag set, the mismatch rejects
    // the device instead of merely forgoing the 5 points.
    requirements.surfaceFormatRequired = true;
    EXPECT_FALSE(device.ScoreOffer(offer, requirements)) << "a required surface format is missing";
}

TEST(QueueFamilies, FamilyRule)
{
    struct Case {
        const char* what;
        std::vector<tgl::QueueFamilyOffer> offers;
        // True needs a graphics, a present and a compute family, though one family may fill
        // several roles.
        bool found;
        uint32_t graphics, present, compute;
    };
    // In the first case below, families 0 and 1 offer graphics and present separately, but family
    // 2 has both and takes over the two roles. Compute stays with its first match, 0.
    const VkQueueFlags graphics = VK_QUEUE_GRAPHICS_BIT, compute = VK_QUEUE_COMPUTE_BIT;
    // clang-format off
    const Case cases[] = {
        {"a family with both overrides the earlier ones",
         {{graphics | compute, false}, {0, true}, {graphics, true}}, true, 2, 2, 0},
        {"a later family with both overrides an earlier one with both",
         {{graphics | compute, true}, {graphics, true}}, true, 1, 1, 0},
        {"separate families keep the first of each",
         {{compute, false}, {graphics, false}, {0, true}, {graphics, false}, {0, true}}, true, 1, 2, 0},
        {"no compute family", {{graphics, true}}, false, 0, 0, 0},
        {"no present family", {{graphics | compute, false}}, false, 0, 0, 0},
        {"no family", {}, false, 0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        tgl::QueueFamilies families;
        EXPECT_EQ(VulkanDevice::ChooseQueueFamilies(c.offers, families), c.found) << c.what;
        if (!c.found) continue;
        EXPECT_EQ(families.graphics, c.graphics) << c.what;
        EXPECT_EQ(families.present, c.present) << c.what;
        EXPECT_EQ(families.compute, c.compute) << c.what;
    }
}

TEST(SampleCount, LargestUsableNotAboveRequest)
{
    struct Case {
        VkSampleCountFlags color, depth;
        uint32_t requested;
        VkSampleCountFlagBits expected;
    };
    // The bit for n samples has the value n, so 0x0F means 1, 2, 4 and 8. Color 0x0F with depth
    // 0x05 leaves 1 and 4 in common, so a request for 8 yields 4. A request for 6 goes down to 4,
    // and 0 still yields one sample.
    const Case cases[] = {
        {0x0F, 0x0F, 6, VK_SAMPLE_COUNT_4_BIT},   {0x0F, 0x0F, 1, VK_SAMPLE_COUNT_1_BIT},
        {0x1F, 0x1F, 64, VK_SAMPLE_COUNT_16_BIT}, {0x0F, 0x05, 8, VK_SAMPLE_COUNT_4_BIT},
        {0x7F, 0x7F, 64, VK_SAMPLE_COUNT_64_BIT}, {0x0F, 0x0F, 0, VK_SAMPLE_COUNT_1_BIT},
    };
    for (const Case& c : cases) {
        VulkanDevice device;
        // These two limits are filled in by hand, so no physical device is needed.
        device.properties.limits.framebufferColorSampleCounts = c.color;
        device.properties.limits.framebufferDepthSampleCounts = c.depth;
        EXPECT_EQ(device.MaxUsableSampleCount(c.requested), c.expected) << c.requested;
    }
}

using RealDevice = tsltest::DeviceTest;

TEST_F(RealDevice, ChosenWithQueuesFormatsAndAllocator)
{
    const VulkanDevice& device = vulkan->device;
    EXPECT_TRUE(device.ready);
    EXPECT_NE(device.logicalDevice, nullptr);
    EXPECT_NE(device.allocator, nullptr);
    EXPECT_NE(device.graphicsQueue, nullptr);
    EXPECT_TRUE(device.hasGraphicsFamily && device.hasPresentFamily && device.hasComputeFamily);
    EXPECT_EQ(device.extensions, std::vector<std::string>{"VK_KHR_swapchain"});
    EXPECT_TRUE(device.depthFormat == VK_FORMAT_D32_SFLOAT_S8_UINT ||
                device.depthFormat == VK_FORMAT_D24_UNORM_S8_UINT);
    EXPECT_NE(device.surfaceFormat, VK_FORMAT_UNDEFINED);
    EXPECT_NE(vulkan->commandPool, nullptr);
    EXPECT_NE(vulkan->uploadCommands.commandBuffer, nullptr);
    EXPECT_NE(vulkan->pickCommands.commandBuffer, nullptr);
    // The gpu object must point at the device and upload commands inside vulkan itself, not at
    // copies.
    EXPECT_EQ(vulkan->gpu.gpuDevice, &vulkan->device);
    EXPECT_EQ(vulkan->gpu.gpuUploader, &vulkan->uploadCommands);
}

TEST_F(RealDevice, DepthFormatWithStencilIsNeverDepthOnly)
{
    const VkFormat withStencil = vulkan->device.FindDepthFormat(true);
    EXPECT_NE(withStencil, VK_FORMAT_UNDEFINED);
    // D32_SFLOAT has depth bits but no stencil, so it cannot answer a request for stencil.
    EXPECT_NE(withStencil, VK_FORMAT_D32_SFLOAT);
    EXPECT_NE(vulkan->device.FindDepthFormat(false), VK_FORMAT_UNDEFINED);
}

TEST_F(RealDevice, SampleCountFollowsTheDeviceLimits)
{
    EXPECT_EQ(vulkan->device.MaxUsableSampleCount(1), VK_SAMPLE_COUNT_1_BIT);
    // 64 is the largest count Vulkan defines, so this asks for the device's maximum.
    const VkSampleCountFlagBits most = vulkan->device.MaxUsableSampleCount(64);
    EXPECT_GE(most, VK_SAMPLE_COUNT_1_BIT);
    // The flag's value equals its sample count, so the result can be passed back as a request and
    // must come out unchanged.
    EXPECT_EQ(vulkan->device.MaxUsableSampleCount(most), most);
}

}  // namespace
