// Buffers and textures through staging on the real device: uploads read back equal,
// texel formats the device samples, samplers, the default texture and pool slots.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/vulkan/TestDevice.h"
#include "tests/vulkan/TexelReadbackShader.h"
#include "vulkan/Texture.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/scene/BufferCalls.h"

namespace {

using tgl::Vk;

// Fixture that reads buffers and textures back to the host. The helpers record into the device's
// one upload command buffer and wait for it before returning, so they must run one after another
// and not inside a recording a test has open.
class DeviceData : public tsltest::DeviceTest {
protected:
    tgl::VulkanDevice& Device() { return vulkan->device; }
    tgl::OneShotCommands& Commands() { return vulkan->uploadCommands; }

    // Starts a fresh recording in the shared command buffer. The buffer must not be pending on the
    // queue when it is reset, which holds because the helpers finish with SubmitAndWait.
    void Begin()
    {
        Vk().vkResetCommandBuffer(Commands().commandBuffer, 0);
        VkCommandBufferBeginInfo begin{};
        begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
        Vk().vkBeginCommandBuffer(Commands().commandBuffer, &begin);
    }

    // The bytes of a device buffer, copied into a host buffer.
    std::vector<uint8_t> ReadBuffer(VkBuffer source, VkDeviceSize size)
    {
        // The source must have been created with the transfer source usage, which is why the tests
        // add that bit to buffers whose real use is vertices or indices.
        VkBuffer target = nullptr;
        VmaAllocation allocation = nullptr;
        // EXPECT is used in these helpers because googletest's ASSERT macros return without a
        // value and do not compile in a function that returns one.
        EXPECT_TRUE(Device().CreateBuffer(target, allocation, size, VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                                          VMA_MEMORY_USAGE_CPU_ONLY));
        Begin();
        const VkBufferCopy region{0, 0, size};
        Vk().vkCmdCopyBuffer(Commands().commandBuffer, source, target, 1, &region);
        EXPECT_EQ(Commands().SubmitAndWait(), VK_SUCCESS);
        // Unload also destroys the temporary buffer, so there is nothing left to free here.
        return Unload(target, allocation, size);
    }

    // The texels of a texture as a shader samples them, each packed as four 8-bit channels.
    std::vector<uint32_t> SampleTexels(const tgl::Texture& texture, VkExtent2D extent)
    {
        // Runs a compute shader over the texture and lets it write one 32-bit word per texel into
        // a host-visible buffer. All Vulkan objects but the texture are made for this one call and
        // destroyed before it returns.
        VkDevice device = Device().logicalDevice;
        // Four bytes for each texel whatever the texture's own channel count: 5 by 3 texels need
        // 60 bytes. The first factor is widened so that the product is computed in 64 bits.
        const VkDeviceSize size = VkDeviceSize{extent.width} * extent.height * 4;
        VkBuffer target = nullptr;
        VmaAllocation allocation = nullptr;
        EXPECT_TRUE(Device().CreateBuffer(target, allocation, size, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT,
                                          VMA_MEMORY_USAGE_CPU_ONLY));

        tgl::Texture sampled = texture;
        // CreateSampler keeps a sampler that is already set, so the copy's handle is cleared to
        // get a new one. Nearest filtering returns a texel's own value, where linear filtering
        // could blend in its neighbours. The caller's texture is not changed.
        sampled.sampler = nullptr;
        EXPECT_TRUE(sampled.CreateSampler(device, VK_FILTER_NEAREST));
        VkShaderModuleCreateInfo moduleInfo{};
        moduleInfo.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
        // Vulkan wants the code size in bytes, although the code pointer is to 32-bit words.
        moduleInfo.codeSize = sizeof kTexelReadbackShader;
        moduleInfo.pCode = kTexelReadbackShader;
        VkShaderModule module = nullptr;
        EXPECT_EQ(Vk().vkCreateShaderModule(device, &moduleInfo, nullptr, &module), VK_SUCCESS);
        // The binding numbers and types have to agree with the shader's declarations: the sampled
        // texture at 0, the output buffer at 1. The same pairs return in the pool sizes and in the
        // descriptor writes below.
        VkDescriptorSetLayoutBinding bindings[2] = {
            {0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr},
            {1, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_COMPUTE_BIT, nullptr}};
        VkDescriptorSetLayoutCreateInfo setLayoutInfo{};
        setLayoutInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
        setLayoutInfo.bindingCount = 2;
        setLayoutInfo.pBindings = bindings;
        VkDescriptorSetLayout setLayout = nullptr;
        Vk().vkCreateDescriptorSetLayout(device, &setLayoutInfo, nullptr, &setLayout);
        // Four bytes hold the one value pushed later, the texture's width.
        const VkPushConstantRange push{VK_SHADER_STAGE_COMPUTE_BIT, 0, 4};
        VkPipelineLayoutCreateInfo layoutInfo{};
        layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        layoutInfo.setLayoutCount = 1;
        layoutInfo.pSetLayouts = &setLayout;
        layoutInfo.pushConstantRangeCount = 1;
        layoutInfo.pPushConstantRanges = &push;
        VkPipelineLayout layout = nullptr;
        Vk().vkCreatePipelineLayout(device, &layoutInfo, nullptr, &layout);
        VkComputePipelineCreateInfo pipelineInfo{};
        pipelineInfo.sType = VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO;
        pipelineInfo.stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
        pipelineInfo.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
        pipelineInfo.stage.module = module;
        pipelineInfo.stage.pName = "main";
        pipelineInfo.layout = layout;
        VkPipeline pipeline = nullptr;
        EXPECT_EQ(Vk().vkCreateComputePipelines(device, nullptr, 1, &pipelineInfo, nullptr, &pipeline), VK_SUCCESS);
        const VkDescriptorPoolSize poolSizes[2] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1},
                                                   {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1}};
        VkDescriptorPoolCreateInfo poolInfo{};
        poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        // Room for exactly one set with one descriptor of each type, which is what is allocated
        // next.
        poolInfo.maxSets = 1;
        poolInfo.poolSizeCount = 2;
        poolInfo.pPoolSizes = poolSizes;
        VkDescriptorPool pool = nullptr;
        Vk().vkCreateDescriptorPool(device, &poolInfo, nullptr, &pool);
        VkDescriptorSetAllocateInfo setInfo{};
        setInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        setInfo.descriptorPool = pool;
        setInfo.descriptorSetCount = 1;
        setInfo.pSetLayouts = &setLayout;
        VkDescriptorSet set = nullptr;
        Vk().vkAllocateDescriptorSets(device, &setInfo, &set);
        // The image must already be in this layout when the dispatch runs; no transition is
        // recorded here, so the texture has to come out of its creation ready for sampling.
        const VkDescriptorImageInfo imageInfo{sampled.sampler, texture.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
        const VkDescriptorBufferInfo bufferInfo{target, 0, size};
        // Value initialisation clears the fields not set below, such as the array element and the
        // pointers that a descriptor's type does not use.
        VkWriteDescriptorSet writes[2]{};
        for (VkWriteDescriptorSet& write : writes) {
            write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
            write.dstSet = set;
            write.descriptorCount = 1;
        }
        writes[0].dstBinding = 0;
        writes[0].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        writes[0].pImageInfo = &imageInfo;
        writes[1].dstBinding = 1;
        writes[1].descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
        writes[1].pBufferInfo = &bufferInfo;
        Vk().vkUpdateDescriptorSets(device, 2, writes, 0, nullptr);

        // Recording starts after the descriptor set is written, because updating a set once it is
        // bound would invalidate the command buffer.
        Begin();
        VkCommandBuffer commands = Commands().commandBuffer;
        Vk().vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_COMPUTE, pipeline);
        Vk().vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_COMPUTE, layout, 0, 1, &set, 0, nullptr);
        // Takes the address of the extent's width, so the four bytes pushed are the width alone.
        Vk().vkCmdPushConstants(commands, layout, VK_SHADER_STAGE_COMPUTE_BIT, 0, 4, &extent.width);
        // One workgroup per texel: an extent of 5 by 3 dispatches 15.
        Vk().vkCmdDispatch(commands, extent.width, extent.height, 1);
        // Waiting for the submission does not by itself make shader writes visible to the host.
        // This barrier does, and without it the mapped memory could show old contents.
        VkMemoryBarrier toHost{};
        toHost.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
        toHost.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
        toHost.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        Vk().vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1,
                                  &toHost, 0, nullptr, 0, nullptr);
        // The wait must come before the destruction below, since none of these objects may be
        // destroyed while the GPU still uses them.
        EXPECT_EQ(Commands().SubmitAndWait(), VK_SUCCESS);

        // Destroying the pool also frees the set allocated from it, so the set has no call of its
        // own.
        Vk().vkDestroyDescriptorPool(device, pool, nullptr);
        Vk().vkDestroyPipeline(device, pipeline, nullptr);
        Vk().vkDestroyPipelineLayout(device, layout, nullptr);
        Vk().vkDestroyDescriptorSetLayout(device, setLayout, nullptr);
        Vk().vkDestroyShaderModule(device, module, nullptr);
        // This is the sampler made for the copy. The image, the view and the caller's sampler
        // belong to the caller and stay alive.
        Vk().vkDestroySampler(device, sampled.sampler, nullptr);
        const std::vector<uint8_t> bytes = Unload(target, allocation, size);
        // The bytes are regrouped into words, one per texel, to compare directly with what
        // AsSampled builds.
        std::vector<uint32_t> texels(bytes.size() / 4);
        std::memcpy(texels.data(), bytes.data(), bytes.size());
        return texels;
    }

    // Packs tightly packed texels of a channel count as a shader samples them: missing
    // colour channels read 0 and a missing alpha reads 1.
    static std::vector<uint32_t> AsSampled(const std::vector<uint8_t>& texels, uint32_t channels)
    {
        std::vector<uint32_t> packed;
        // The channel count must be 1 to 4: zero would never advance and more than four would
        // overrun the array. An incomplete texel at the end is dropped.
        for (size_t i = 0; i + channels <= texels.size(); i += channels) {
            // These defaults stand for the channels the format lacks. A single-channel texel of 10
            // becomes 10, 0, 0, 255 and packs to 0xFF00000A.
            uint8_t rgba[4] = {0, 0, 0, 255};
            std::memcpy(rgba, &texels[i], channels);
            // Red goes into the lowest byte and alpha into the highest. Alpha is made unsigned
            // first, because 255 shifted left by 24 does not fit in an int.
            packed.push_back(rgba[0] | rgba[1] << 8 | rgba[2] << 16 | uint32_t{rgba[3]} << 24);
        }
        return packed;
    }

    // Copies a host-visible buffer out and then destroys it, so the caller's handles are dead
    // afterwards. The GPU must have finished writing before the call.
    std::vector<uint8_t> Unload(VkBuffer buffer, VmaAllocation allocation, VkDeviceSize size)
    {
        std::vector<uint8_t> bytes(size);
        void* mapped = nullptr;
        EXPECT_EQ(vmaMapMemory(Device().allocator, allocation, &mapped), VK_SUCCESS);
        // If mapping gave no pointer the copy is skipped and the result is size zero bytes, next
        // to the failure already recorded.
        if (mapped) std::memcpy(bytes.data(), mapped, size);
        vmaUnmapMemory(Device().allocator, allocation);
        vmaDestroyBuffer(Device().allocator, buffer, allocation);
        return bytes;
    }
};

TEST_F(DeviceData, BufferWithDataIsCompleteOnReturn)
{
    // The source lives on the heap so that it can be freed before the buffer is read back. An
    // upload that still needed it after returning would be caught.
    auto source = std::make_unique<std::vector<uint8_t>>(1000);
    // Neighbouring bytes differ by 7 modulo 256 and the pattern repeats only after 256 bytes, so a
    // copy that is shifted by a few bytes does not compare equal.
    for (size_t i = 0; i < source->size(); ++i) (*source)[i] = static_cast<uint8_t>(i * 7 + 3);
    const std::vector<uint8_t> expected = *source;
    VkBuffer buffer = nullptr;
    VmaAllocation allocation = nullptr;
    ASSERT_TRUE(Device().CreateBufferWithData(Commands(), buffer, allocation, source->data(), source->size(),
                                              VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT));
    source.reset();  // the source may go at once
    EXPECT_EQ(ReadBuffer(buffer, expected.size()), expected);
    vmaDestroyBuffer(Device().allocator, buffer, allocation);

    // A zero size makes nothing and writes nothing out.
    buffer = nullptr;
    // Destroying the buffer left the old handles in these variables. They are cleared so that the
    // null checks below can tell whether the failed call wrote to them.
    allocation = nullptr;
    // A real byte to point at leaves the zero size as the one reason to refuse the request.
    const uint8_t byte = 1;
    EXPECT_FALSE(
        Device().CreateBufferWithData(Commands(), buffer, allocation, &byte, 0, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(allocation, nullptr);
}

TEST_F(DeviceData, LowerSubsystemsReachTheBufferCalls)
{
    VkBuffer buffer = nullptr;
    VmaAllocation allocation = nullptr;
    // The same operations through free functions that take the device as an argument, with a
    // memory usage constant from tgl in place of VMA's own.
    ASSERT_TRUE(tgl::CreateBuffer(Device(), buffer, allocation, 256, VK_BUFFER_USAGE_STORAGE_BUFFER_BIT,
                                  tgl::MEMORY_USAGE_CPU_TO_GPU));
    void* mapped = nullptr;
    ASSERT_TRUE(tgl::MapMemory(Device(), allocation, &mapped));
    ASSERT_NE(mapped, nullptr);
    std::memset(mapped, 0xAB, 256);
    // The mapping is ended before the buffer is destroyed, as VMA wants each map matched by an
    // unmap.
    tgl::UnmapMemory(Device(), allocation);
    vmaDestroyBuffer(Device().allocator, buffer, allocation);

    const uint32_t indices[] = {0, 1, 2, 2, 3, 0};
    ASSERT_TRUE(tgl::CreateBufferWithData(Device(), Commands(), buffer, allocation, indices, sizeof indices,
                                          VK_BUFFER_USAGE_INDEX_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_SRC_BIT));
    // The result has exactly the 24 bytes asked for, so the comparison stays within both arrays.
    const std::vector<uint8_t> back = ReadBuffer(buffer, sizeof indices);
    EXPECT_EQ(std::memcmp(back.data(), indices, sizeof indices), 0);
    vmaDestroyBuffer(Device().allocator, buffer, allocation);
}

TEST_F(DeviceData, TexturesReadBackInTheFormatTheDeviceSamples)
{
    struct Case {
        uint32_t channels;
        VkExtent2D extent;
    };
    // Covers the four channel counts with small, mostly uneven sizes. Three channels at 3 and 5
    // texels wide give rows of 9 and 15 bytes, not multiples of four, so a mistaken row alignment
    // would shift the later texels of the 5 by 3 case.
    const Case cases[] = {{1, {2, 2}}, {2, {3, 2}}, {3, {3, 1}}, {3, {5, 3}}, {4, {4, 3}}};
    for (const Case& c : cases) {
        const size_t texelCount = size_t{c.extent.width} * c.extent.height;
        std::vector<uint8_t> texels(texelCount * c.channels);
        // The channel count is added so that the cases differ: three channels start 3, 16, 29.
        // Values wrap at 256.
        for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>(i * 13 + c.channels);

        // A widened texture samples as its four-channel form.
        const VkFormat format = tgl::SampledTextureFormat(Device(), c.channels);
        std::vector<uint32_t> expected = AsSampled(texels, c.channels);
        // Widening fills the missing channels by its own rule, unlike sampling a narrow format.
        // The two-channel texel 10, 99 widens to 10, 10, 10, 99 and packs to 0x630A0A0A, where
        // AsSampled alone would give 0xFF00630A.
        if (format == VK_FORMAT_R8G8B8A8_UNORM && c.channels != 4) {
            std::vector<uint8_t> wide(texelCount * 4);
            tgl::ExpandTexels(texels.data(), c.channels, texelCount, wide.data());
            expected = AsSampled(wide, 4);
        }

        tgl::Texture texture;
        // The callback writes tightly packed texels in the source's channel count, even when the
        // device's format is wider; the widening is left to Create.
        texture.Create(Commands(), c.channels, VK_IMAGE_ASPECT_COLOR_BIT, c.extent,
                       [&texels](void* target) { std::memcpy(target, texels.data(), texels.size()); });
        // Fatal, because sampling a texture without an image or a view would be invalid use of
        // Vulkan.
        ASSERT_NE(texture.image, nullptr) << c.channels;
        ASSERT_NE(texture.view, nullptr) << c.channels;
        EXPECT_EQ(texture.sampler, nullptr) << "Create leaves the sampler alone";
        EXPECT_EQ(SampleTexels(texture, c.extent), expected) << c.channels << " channels";
        texture.Destroy(Device(), true);
        EXPECT_EQ(texture.image, nullptr);
    }
}

TEST_F(DeviceData, TexelFormatTableAndWidening)
{
    EXPECT_EQ(tgl::TextureFormat(1), VK_FORMAT_R8_UNORM);
    EXPECT_EQ(tgl::TextureFormat(3), VK_FORMAT_R8G8B8_UNORM);
    // Two channels have no format of their own here and go to four, which is why grey with alpha
    // has to be widened.
    EXPECT_EQ(tgl::TextureFormat(2), VK_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(tgl::TextureFormat(4), VK_FORMAT_R8G8B8A8_UNORM);
    // Whether three-channel textures can be sampled depends on the driver, so either answer is
    // accepted.
    const VkFormat rgb = tgl::SampledTextureFormat(Device(), 3);
    EXPECT_TRUE(rgb == VK_FORMAT_R8G8B8_UNORM || rgb == VK_FORMAT_R8G8B8A8_UNORM);

    const uint8_t grey[] = {10, 20};
    const uint8_t greyAlpha[] = {10, 99, 20, 98};
    const uint8_t colour[] = {1, 2, 3, 4, 5, 6};
    uint8_t wide[8];
    // The output needs four bytes per texel, so two texels fill the array. Grey is repeated into
    // the three colours and alpha becomes 255.
    tgl::ExpandTexels(grey, 1, 2, wide);
    EXPECT_EQ(std::vector<uint8_t>(wide, wide + 8), (std::vector<uint8_t>{10, 10, 10, 255, 20, 20, 20, 255}));
    // With two channels the second is the alpha: 10, 99 becomes 10, 10, 10, 99.
    tgl::ExpandTexels(greyAlpha, 2, 2, wide);
    EXPECT_EQ(std::vector<uint8_t>(wide, wide + 8), (std::vector<uint8_t>{10, 10, 10, 99, 20, 20, 20, 98}));
    tgl::ExpandTexels(colour, 3, 2, wide);
    EXPECT_EQ(std::vector<uint8_t>(wide, wide + 8), (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST_F(DeviceData, BadTextureRequestsMakeNothing)
{
    bool filled = false;
    auto fill = [&filled](void*) { filled = true; };
    // Each request breaks one rule: channel counts just outside 1 to 4, then a zero width and a
    // zero height.
    const std::pair<uint32_t, VkExtent2D> requests[] = {{0, {2, 2}}, {5, {2, 2}}, {4, {0, 2}}, {4, {2, 0}}};
    for (const auto& [channels, extent] : requests) {
        tgl::Texture texture;
        texture.Create(Commands(), channels, VK_IMAGE_ASPECT_COLOR_BIT, extent, fill);
        EXPECT_EQ(texture.image, nullptr);
        EXPECT_EQ(texture.view, nullptr);
    }
    // The callback was not run, so a request is refused before its data is asked for.
    EXPECT_FALSE(filled);
}

TEST_F(DeviceData, DefaultTextureIsTwoByTwoWhiteWithNearestSampler)
{
    tgl::Texture texture = tgl::Texture::CreateDefault(Commands());
    ASSERT_NE(texture.image, nullptr);
    EXPECT_NE(texture.view, nullptr);
    EXPECT_NE(texture.sampler, nullptr);
    // The low byte is red, so this word is red 255, green and blue 0, alpha 255. That is how a
    // lone channel of 255 samples.
    EXPECT_EQ(SampleTexels(texture, {2, 2}), std::vector<uint32_t>(4, 0xFF0000FFu)) << "white in red, opaque";
    texture.Destroy(Device(), true);
    EXPECT_EQ(texture.sampler, nullptr);
}

TEST_F(DeviceData, SamplerSurvivesDestroyWithoutIt)
{
    tgl::Texture texture;
    const uint8_t texels[4] = {1, 2, 3, 4};
    auto fill = [&texels](void* target) { std::memcpy(target, texels, 4); };
    texture.Create(Commands(), 4, VK_IMAGE_ASPECT_COLOR_BIT, {1, 1}, fill);
    ASSERT_TRUE(texture.CreateSampler(Device().logicalDevice, VK_FILTER_LINEAR));
    const VkSampler sampler = texture.sampler;
    ASSERT_NE(sampler, nullptr);
    // With a sampler in place the call succeeds and the new filter has no effect. To change the
    // filter the old sampler must go first.
    EXPECT_TRUE(texture.CreateSampler(Device().logicalDevice, VK_FILTER_NEAREST));
    EXPECT_EQ(texture.sampler, sampler) << "an existing sampler is kept";

    // Passing false keeps the sampler, so the image can be made again with the same one.
    texture.Destroy(Device(), false);
    EXPECT_EQ(texture.image, nullptr);
    EXPECT_EQ(texture.sampler, sampler);
    texture.Create(Commands(), 4, VK_IMAGE_ASPECT_COLOR_BIT, {1, 1}, fill);
    EXPECT_TRUE(texture.CreateSampler(Device().logicalDevice, VK_FILTER_LINEAR));
    EXPECT_EQ(texture.sampler, sampler);
    // Passing true now ends the sampler too; no other handle would free it.
    texture.Destroy(Device(), true);
}

TEST_F(DeviceData, ReleasingPoolSlots)
{
    // The pool is filled by hand, with a real texture in each slot, so that a release has
    // something to destroy.
    tgl::TexturePool pool;
    pool.device = &Device();
    pool.slots.resize(3);
    for (tgl::TextureSlot& slot : pool.slots) {
        slot.texture = tgl::Texture::CreateDefault(Commands());
        slot.inUse = true;
    }
    pool.usedCount = 3;

    tgl::TextureHandle middle{1, &pool};
    middle.Release();
    EXPECT_EQ(middle.index, tgl::TextureHandle::kNone);
    // The used count is an upper bound of the slot range in use, not the number of occupied slots:
    // two are occupied here and it still reads 3.
    EXPECT_EQ(pool.usedCount, 3u) << "a middle slot is only marked free";
    EXPECT_FALSE(pool.slots[1].inUse);
    EXPECT_EQ(pool.slots[1].texture.image, nullptr);
    EXPECT_EQ(pool.slots[1].texture.sampler, nullptr);

    tgl::TextureHandle last{2, &pool};
    last.Release();
    // Slot 2 was the last in the range, so the count drops by one. It stops at 2 although slot 1
    // below is free as well.
    EXPECT_EQ(pool.usedCount, 2u);
    last.Release();
    EXPECT_EQ(pool.usedCount, 2u) << "a second release does nothing";

    // An index past the three slots clears the handle and leaves the pool as it was.
    tgl::TextureHandle beyond{7, &pool};
    beyond.Release();
    EXPECT_EQ(beyond.index, tgl::TextureHandle::kNone);
    EXPECT_EQ(pool.usedCount, 2u);

    tgl::TextureHandle first{0, &pool};
    first.Release();
    // Slot 0 is not the end of the range, so the count stays at 2 even though the three slots have
    // now been released.
    EXPECT_EQ(pool.usedCount, 2u);
}

}  // namespace
