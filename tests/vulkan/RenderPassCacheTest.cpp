// The render-pass cache: the picking key, the passes' attachments and layouts, and one
// entry per key.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/vulkan/TestDevice.h"
#include "vulkan/RenderPassDescription.h"
#include "vulkan/VulkanCalls.h"

namespace {

using tgl::RenderPassKey;

// Follows a RenderPassKey from its default values through the description built from it to the
// cached pass on the device. The first tests need no device: they compute the colour attachment's
// final layout and read the resulting VkRenderPassCreateInfo field by field. The RenderPassCache
// tests then ask the shared device for passes by key and compare handles and entry counts. The
// cache may already hold entries from earlier tests, so its size is compared with a count taken
// beforehand.
TEST(RenderPassKey, PickingTargetDefault)
{
    const tgl::RenderTarget target(nullptr);
    EXPECT_EQ(target.key.colorFormat, VK_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(target.key.depthFormat, VK_FORMAT_D32_SFLOAT_S8_UINT);
    EXPECT_EQ(target.key.samples, 1u);
    EXPECT_TRUE(target.key.offscreen);
}

// The keys list colour format, depth format, samples and off-screen flag. An off-screen target
// ends as a transfer source with one sample or four. For a window the sample count decides: one
// sample leaves the colour image ready to present, while four leave it a plain colour attachment,
// since another image is the one presented.
TEST(RenderPassDescription, ColourFinalLayoutFollowsTargetAndSamples)
{
    EXPECT_EQ(tgl::ColorFinalLayout({VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_UNDEFINED, 1, true}),
              VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    EXPECT_EQ(tgl::ColorFinalLayout({VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_UNDEFINED, 4, true}),
              VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    EXPECT_EQ(tgl::ColorFinalLayout({VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_UNDEFINED, 1, false}),
              VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
    EXPECT_EQ(tgl::ColorFinalLayout({VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_UNDEFINED, 4, false}),
              VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
}

// Computes the final layout from the same key and passes both on, so the tests below check the
// layout rule and the description together. The device test at the end hands CreateRenderPass the
// same five values.
tgl::RenderPassDescription Describe(const RenderPassKey& key)
{
    return tgl::DescribeRenderPass(tgl::ColorFinalLayout(key), key.offscreen, key.colorFormat, key.depthFormat,
                                   key.samples);
}

TEST(RenderPassDescription, WithoutDepthOneAttachmentAndNoDepthReference)
{
    tgl::RenderPassDescription pass = Describe({VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_UNDEFINED, 1, false});
    // The create info holds pointers to its arrays, not the arrays themselves, so the description
    // stays in a named local for as long as `info` is read.
    const VkRenderPassCreateInfo info = pass.CreateInfo();
    ASSERT_EQ(info.attachmentCount, 1u);
    EXPECT_EQ(info.pAttachments[0].format, VK_FORMAT_B8G8R8A8_UNORM);
    EXPECT_EQ(info.pAttachments[0].loadOp, VK_ATTACHMENT_LOAD_OP_CLEAR);
    EXPECT_EQ(info.pAttachments[0].storeOp, VK_ATTACHMENT_STORE_OP_STORE);
    // An undefined initial layout lets the driver discard the old contents, which loses nothing
    // because the attachment is cleared on load.
    EXPECT_EQ(info.pAttachments[0].initialLayout, VK_IMAGE_LAYOUT_UNDEFINED);
    EXPECT_EQ(info.pAttachments[0].finalLayout, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
    ASSERT_EQ(info.subpassCount, 1u);
    EXPECT_EQ(info.pSubpasses[0].colorAttachmentCount, 1u);
    // In Vulkan a null pointer here means that the subpass uses no depth attachment, so the absent
    // format must not leave a reference behind.
    EXPECT_EQ(info.pSubpasses[0].pDepthStencilAttachment, nullptr);
    EXPECT_EQ(info.pSubpasses[0].pResolveAttachments, nullptr);
    ASSERT_EQ(info.dependencyCount, 1u);
    EXPECT_EQ(info.pDependencies[0].srcSubpass, VK_SUBPASS_EXTERNAL);
    // The braces turn the flag bit into the mask type, so both sides of the comparison have the
    // same type.
    EXPECT_EQ(info.pDependencies[0].dstAccessMask, VkAccessFlags{VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT});
}

TEST(RenderPassDescription, OffscreenMultisampledHasColourDepthAndResolve)
{
    tgl::RenderPassDescription pass = Describe({VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, 4, true});
    const VkRenderPassCreateInfo info = pass.CreateInfo();
    ASSERT_EQ(info.attachmentCount, 3u);
    // The order is fixed as colour 0, depth 1, resolve 2. The subpass references checked below
    // have to name these same indices.
    const VkAttachmentDescription& colour = info.pAttachments[0];
    const VkAttachmentDescription& depth = info.pAttachments[1];
    const VkAttachmentDescription& resolve = info.pAttachments[2];
    EXPECT_EQ(colour.samples, VK_SAMPLE_COUNT_4_BIT);
    EXPECT_EQ(colour.finalLayout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    EXPECT_EQ(depth.format, VK_FORMAT_D32_SFLOAT_S8_UINT);
    EXPECT_EQ(depth.samples, VK_SAMPLE_COUNT_4_BIT);
    // Depth serves within the pass alone, so its contents needn't be stored. The format also
    // carries stencil bits, which is why the stencil load operation is checked too.
    EXPECT_EQ(depth.storeOp, VK_ATTACHMENT_STORE_OP_DONT_CARE);
    EXPECT_EQ(depth.stencilLoadOp, VK_ATTACHMENT_LOAD_OP_CLEAR);
    EXPECT_EQ(depth.finalLayout, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
    EXPECT_EQ(resolve.format, VK_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(resolve.samples, VK_SAMPLE_COUNT_1_BIT);
    // The resolve overwrites this image at the end of the subpass, so there is no reason to load
    // or clear it first.
    EXPECT_EQ(resolve.loadOp, VK_ATTACHMENT_LOAD_OP_DONT_CARE);
    EXPECT_EQ(resolve.finalLayout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    const VkSubpassDescription& subpass = info.pSubpasses[0];
    ASSERT_NE(subpass.pDepthStencilAttachment, nullptr);
    EXPECT_EQ(subpass.pDepthStencilAttachment->attachment, 1u);
    ASSERT_NE(subpass.pResolveAttachments, nullptr);
    EXPECT_EQ(subpass.pResolveAttachments->attachment, 2u);
    // Depth brings a second dependency, for its own reads and writes. The pass without depth above
    // has one.
    ASSERT_EQ(info.dependencyCount, 2u);
    EXPECT_EQ(info.pDependencies[1].dstAccessMask, VkAccessFlags{VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT |
                                                                 VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT});
}

// A multisampled image can't be presented, so the single-sample resolve attachment takes over the
// present layout and the colour image stays an attachment.
TEST(RenderPassDescription, MultisampledWindowResolvesIntoThePresentedImage)
{
    tgl::RenderPassDescription pass = Describe({VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, 4, false});
    const VkRenderPassCreateInfo info = pass.CreateInfo();
    ASSERT_EQ(info.attachmentCount, 3u);
    EXPECT_EQ(info.pAttachments[0].finalLayout, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
    EXPECT_EQ(info.pAttachments[2].finalLayout, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
}

using RenderPassCache = tsltest::DeviceTest;

TEST_F(RenderPassCache, EqualKeysShareOneEntryAndAnotherSampleCountAddsOne)
{
    const RenderPassKey key{vulkan->device.surfaceFormat, vulkan->device.depthFormat, 1, false};
    // Taken before the first request, so the test holds whether or not the key is already cached.
    const size_t before = vulkan->renderPasses.size();
    const tgl::RenderPassEntry first = vulkan->GetRenderPass(key);
    ASSERT_NE(first.renderPass, VK_NULL_HANDLE);
    ASSERT_NE(first.pipelineTable, nullptr);
    const size_t afterFirst = vulkan->renderPasses.size();
    EXPECT_LE(afterFirst, before + 1);  // an earlier test may have asked for the key already

    // An equal key must give back the same pass and the same pipeline table, and the cache must
    // not grow.
    const tgl::RenderPassEntry second = vulkan->GetRenderPass(key);
    EXPECT_EQ(second.renderPass, first.renderPass);
    EXPECT_EQ(second.pipelineTable, first.pipelineTable);
    EXPECT_EQ(vulkan->renderPasses.size(), afterFirst);

    const uint32_t samples = vulkan->device.MaxUsableSampleCount(4);
    // With a sample count of 1 the second key would equal the first, and the checks for a new
    // entry would mean nothing.
    ASSERT_GT(samples, 1u) << "the device renders with one sample only";
    RenderPassKey multisampled = key;
    multisampled.samples = samples;
    // Looked up before GetRenderPass, because that call adds the key when it is missing. The
    // result decides whether the cache should grow by 0 or by 1.
    const bool known = std::find(vulkan->renderPassKeys.begin(), vulkan->renderPassKeys.end(), multisampled) !=
                       vulkan->renderPassKeys.end();
    const tgl::RenderPassEntry third = vulkan->GetRenderPass(multisampled);
    ASSERT_NE(third.renderPass, VK_NULL_HANDLE);
    EXPECT_NE(third.renderPass, first.renderPass);
    EXPECT_EQ(vulkan->renderPasses.size(), afterFirst + (known ? 0 : 1));
    // Keys and entries are parallel arrays, with key i describing entry i. Equal lengths are
    // asserted first because the loop uses one index for both.
    ASSERT_EQ(vulkan->renderPassKeys.size(), vulkan->renderPasses.size());
    for (size_t i = 0; i < vulkan->renderPassKeys.size(); ++i)
        if (vulkan->renderPassKeys[i] == multisampled) {
            EXPECT_EQ(vulkan->renderPasses[i].renderPass, third.renderPass);
        }
}

// Creates the passes directly on the device and not through the cache, so the test owns them and
// destroys each one itself.
TEST_F(RenderPassCache, PassesOfEveryShapeAreCreatedOnTheDevice)
{
    const uint32_t samples = vulkan->device.MaxUsableSampleCount(4);
    // The shapes run from colour alone to depth alone, the last key having no colour format. If
    // the device offers one sample only, the third and fourth keys become equal, which does no
    // harm because nothing is looked up by key here.
    const RenderPassKey keys[] = {
        {VK_FORMAT_B8G8R8A8_UNORM, VK_FORMAT_UNDEFINED, 1, false},
        {VK_FORMAT_B8G8R8A8_UNORM, vulkan->device.depthFormat, samples, false},
        {VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, samples, true},
        {VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, 1, true},
        {VK_FORMAT_UNDEFINED, VK_FORMAT_D32_SFLOAT_S8_UINT, 1, true},
    };
    for (const RenderPassKey& key : keys) {
        VkRenderPass pass = VK_NULL_HANDLE;
        EXPECT_TRUE(vulkan->device.CreateRenderPass(pass, tgl::ColorFinalLayout(key), key.offscreen, key.colorFormat,
                                                    key.depthFormat, key.samples));
        EXPECT_NE(pass, VK_NULL_HANDLE);
        tgl::Vk().vkDestroyRenderPass(vulkan->device.logicalDevice, pass, nullptr);
    }
}

}  // namespace
