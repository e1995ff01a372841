// The off-screen render helper of the pixel tests.
#include "tests/vulkan/OffscreenTarget.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <type_traits>

#include <stb/stb_image_write.h>

#include "vulkan/ViewFramePicture.h"
#include "vulkan/VulkanCalls.h"

namespace tsltest {

namespace {

using tgl::Vk;

// A negative channel becomes kAny and is left out of comparisons. Others are scaled and rounded
// half away from zero, so 0.5 gives 127.5 and then 128. Values above 1 are not clamped.
int Byte(float value) { return value < 0 ? kAny : static_cast<int>(std::lround(value * 255.0f)); }

// A negative expectation matches whatever was read, which is how kAny works for a single channel.
bool Near(int actual, int expected, int tolerance) { return expected < 0 || std::abs(actual - expected) <= tolerance; }

std::string Text(Rgba c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// One table serves all targets of the process. Its pointers are null until the first
// OffscreenTarget has been constructed.
RecordingCalls& Calls()
{
    static RecordingCalls calls;
    return calls;
}

// Pointers from vkGetDeviceProcAddr are valid for the given device only, so each target fetches
// them anew. As the table is shared, targets alive at the same time have to use the same device.
void FetchCalls(VkDevice device)
{
    RecordingCalls& c = Calls();
    auto fetch = [device](auto& pointer, const char* name) {
        // The parameter is a reference, so decltype yields a reference type; it has to be stripped
        // to get the function pointer type for the cast. A name the device does not know gives
        // null, which shows only when the function is called.
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(Vk().vkGetDeviceProcAddr(device, name));
    };
    fetch(c.vkCreateFramebuffer, "vkCreateFramebuffer");
    fetch(c.vkDestroyFramebuffer, "vkDestroyFramebuffer");
    fetch(c.vkCmdBeginRenderPass, "vkCmdBeginRenderPass");
    fetch(c.vkCmdEndRenderPass, "vkCmdEndRenderPass");
    fetch(c.vkCmdSetViewport, "vkCmdSetViewport");
    fetch(c.vkCmdSetScissor, "vkCmdSetScissor");
    fetch(c.vkCmdSetStencilWriteMask, "vkCmdSetStencilWriteMask");
    fetch(c.vkCmdSetStencilCompareMask, "vkCmdSetStencilCompareMask");
    fetch(c.vkCmdSetStencilReference, "vkCmdSetStencilReference");
    fetch(c.vkCmdBindVertexBuffers, "vkCmdBindVertexBuffers");
    fetch(c.vkCmdDraw, "vkCmdDraw");
    fetch(c.vkCmdCopyImageToBuffer, "vkCmdCopyImageToBuffer");
}

// Tells whether a view of the depth image may name the stencil aspect; Vulkan allows only aspects
// that the format has.
bool HasStencil(VkFormat format)
{
    return format == VK_FORMAT_D32_SFLOAT_S8_UINT || format == VK_FORMAT_D24_UNORM_S8_UINT ||
           format == VK_FORMAT_D16_UNORM_S8_UINT || format == VK_FORMAT_S8_UINT;
}

}  // namespace

const RecordingCalls& Rec() { return Calls(); }

Rgba Expected(float r, float g, float b, float a) { return {Byte(r), Byte(g), Byte(b), Byte(a)}; }

// Red with alpha 128 over opaque white: a is 128/255, red stays 255, green and blue become 127,
// and alpha is 128 * 127 / 255 = 63.75, so 64. The destination's alpha plays no part, and an
// opaque source leaves alpha 0, not 255.
Rgba Blended(Rgba source, Rgba destination)
{
    const float a = source.a / 255.0f;
    auto channel = [a](int s, int d) { return static_cast<int>(std::lround(s * a + d * (1 - a))); };
    return {channel(source.r, destination.r), channel(source.g, destination.g), channel(source.b, destination.b),
            static_cast<int>(std::lround(255.0f * a * (1 - a)))};
}

Rgba Frame::At(uint32_t x, uint32_t y) const
{
    // The index is computed in size_t so that large frames do not wrap at 32 bits. An index past
    // the end throws, as it does for a frame whose read-back failed, but x has to be below the
    // width: a larger one lands in a later row.
    const uint8_t* p = &bytes.at((size_t{y} * width + x) * 4);
    return {p[0], p[1], p[2], p[3]};
}

void Frame::Save(const std::string& name) const
{
    // A frame without bytes comes from a failed read-back; there is nothing to write.
    if (bytes.empty()) return;
    // The test's name is part of the path, so a frame can be saved only while a test is running.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test programs running side by side from overwriting each other's
    // pictures, and the suite and test names do the same for tests within one process.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("tsl-frames-" + std::to_string(getpid())) / test->test_suite_name() /
                                         test->name();
    // A folder that can't be created must not throw in the middle of a test that is already
    // failing. The writing then fails too, and no file is named in the output.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string file = (folder / (name + ".png")).string();
    for (char& c : file)
        if (c == ' ' || c == ',') c = '_';
    // The last argument is the row stride in bytes; rows follow each other without padding.
    if (stbi_write_png(file.c_str(), static_cast<int>(width), static_cast<int>(height), 4, bytes.data(),
                       static_cast<int>(width * 4)))
        std::cerr << "the frame is in " << file << "\n";
}

::testing::AssertionResult RegionIs(const Frame& frame, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, Rgba colour,
                                    int tolerance)
{
    // Rows are scanned from the top and the first mismatch ends the search, so the message names
    // the topmost wrong pixel, leftmost in its row. A region with x0 equal to x1 or y0 equal to y1
    // reads nothing and succeeds.
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x) {
            const Rgba p = frame.At(x, y);
            if (!Near(p.r, colour.r, tolerance) || !Near(p.g, colour.g, tolerance) || !Near(p.b, colour.b, tolerance) ||
                !Near(p.a, colour.a, tolerance))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Text(p)
                                                     << ", expected " << Text(colour) << " within " << tolerance;
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PixelIs(const Frame& frame, uint32_t x, uint32_t y, Rgba colour, int tolerance)
{
    // Ranges are half-open, so one pixel is x to x + 1 and y to y + 1.
    return RegionIs(frame, x, y, x + 1, y + 1, colour, tolerance);
}

void SaveViewFrame(tgl::TVView& view, const std::string& name)
{
    // The pixels are taken over unconverted, so they must have the layout of Frame::bytes, four
    // bytes each and rows without padding.
    const t3d::Image picture = tgl::CaptureViewFrame(view);
    Frame frame;
    frame.width = picture.width;
    frame.height = picture.height;
    frame.bytes = picture.pixels;
    frame.Save(name);
}

::testing::AssertionResult AllPixelsAre(const Frame& frame, Rgba colour)
{
    // Tolerance 0 makes this an exact comparison, alpha included unless the colour has kAny there.
    return RegionIs(frame, 0, 0, frame.width, frame.height, colour, 0);
}

void ExpectRegions(const Frame& frame, const std::vector<Region>& regions, const std::string& name, int tolerance)
{
    // Failures are collected instead of stopping at the first one, so a run reports every wrong
    // region and writes the picture once.
    bool failed = false;
    for (const Region& r : regions) {
        const ::testing::AssertionResult result = RegionIs(frame, r.x0, r.y0, r.x1, r.y1, r.colour, tolerance);
        EXPECT_TRUE(result);
        failed = failed || !result;
    }
    if (failed) frame.Save(name);
}

OffscreenTarget::OffscreenTarget(tegl::TVulkan& vulkan, uint32_t width, uint32_t height, bool onScreenTable)
    : vulkan_(vulkan), extent_{width, height}
{
    tgl::VulkanDevice& device = vulkan.device;
    const VkDevice logical = device.logicalDevice;
    const VkFormat depthFormat = device.depthFormat;
    // Has to come before the framebuffer is made below, which already goes through Rec().
    FetchCalls(logical);
    // The device's own off-screen pass: one colour and one depth attachment, the colour
    // ending ready to be copied out.
    EXPECT_TRUE(
        device.CreateRenderPass(renderPass_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, true, kColorFormat, depthFormat, 1));

    // Besides being drawn to, the colour image is the source of the copy in Render and needs the
    // transfer usage for it. The depth image is never read back and has no such usage.
    color_.CreateImage(device, kColorFormat, extent_, VK_IMAGE_TILING_OPTIMAL,
                       VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT, VK_SAMPLE_COUNT_1_BIT,
                       VMA_MEMORY_USAGE_GPU_ONLY);
    tgl::CreateImageView(logical, color_.image, color_.view, kColorFormat, VK_IMAGE_ASPECT_COLOR_BIT, {});
    depth_.CreateImage(device, depthFormat, extent_, VK_IMAGE_TILING_OPTIMAL,
                       VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, VK_SAMPLE_COUNT_1_BIT, VMA_MEMORY_USAGE_GPU_ONLY);
    tgl::CreateImageView(
        logical, depth_.image, depth_.view, depthFormat,
        VK_IMAGE_ASPECT_DEPTH_BIT | (HasStencil(depthFormat) ? uint32_t{VK_IMAGE_ASPECT_STENCIL_BIT} : 0u), {});

    // The order is that of the pass's attachments, colour 0 and depth 1; the clear values in
    // Render follow it as well.
    const VkImageView views[2] = {color_.view, depth_.view};
    VkFramebufferCreateInfo framebuffer{};
    framebuffer.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    framebuffer.renderPass = renderPass_;
    framebuffer.attachmentCount = 2;
    framebuffer.pAttachments = views;
    framebuffer.width = width;
    framebuffer.height = height;
    framebuffer.layers = 1;
    EXPECT_EQ(Rec().vkCreateFramebuffer(logical, &framebuffer, nullptr, &framebuffer_), VK_SUCCESS);

    // Sets are not given back one by one: the pool is created without the flag for that, and they
    // all go with it in the destructor. A test that makes many sets in one target is bound by 64
    // descriptors of each type and 256 sets.
    const VkDescriptorPoolSize sizes[] = {{VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 64},
                                          {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, 64},
                                          {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 64},
                                          {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 64}};
    VkDescriptorPoolCreateInfo pool{};
    pool.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    pool.maxSets = 256;
    pool.poolSizeCount = 4;
    pool.pPoolSizes = sizes;
    EXPECT_EQ(Vk().vkCreateDescriptorPool(logical, &pool, nullptr, &pool_), VK_SUCCESS);

    // The last field of the key is true for the off-screen table, hence the negation: the default
    // onScreenTable of false asks for the off-screen one. The render pass must exist by now, since
    // the pipelines are built against it.
    table_ = vulkan.BuildPipelines({kColorFormat, depthFormat, 1, !onScreenTable}, renderPass_);
}

// Waiting for the device comes first, because nothing that submitted commands still use may be
// destroyed. The framebuffer goes before the images whose views it holds, and the render pass goes
// last, after the pipelines and the framebuffer made for it.
OffscreenTarget::~OffscreenTarget()
{
    tgl::VulkanDevice& device = vulkan_.device;
    const VkDevice logical = device.logicalDevice;
    Vk().vkDeviceWaitIdle(logical);
    tegl::DestroyPipelineTable(logical, table_);
    Vk().vkDestroyDescriptorPool(logical, pool_, nullptr);
    for (const HostBuffer& b : buffers_) vmaDestroyBuffer(device.allocator, b.buffer, b.allocation);
    Rec().vkDestroyFramebuffer(logical, framebuffer_, nullptr);
    color_.Destroy(device, true);
    depth_.Destroy(device, true);
    Vk().vkDestroyRenderPass(logical, renderPass_, nullptr);
}

// Copies the bytes, so the caller's data may go as soon as this returns; BlockSet relies on that.
// The size must not be 0, which Vulkan does not allow for a buffer, so an empty vertex list can't
// be passed.
VkBuffer OffscreenTarget::Buffer(const void* data, size_t size, VkBufferUsageFlags usage)
{
    HostBuffer b{VK_NULL_HANDLE, nullptr};
    EXPECT_TRUE(vulkan_.device.CreateBuffer(b.buffer, b.allocation, size, usage, VMA_MEMORY_USAGE_CPU_TO_GPU));
    void* mapped = nullptr;
    EXPECT_EQ(vmaMapMemory(vulkan_.device.allocator, b.allocation, &mapped), VK_SUCCESS);
    std::memcpy(mapped, data, size);
    vmaUnmapMemory(vulkan_.device.allocator, b.allocation);
    // From here the target owns the buffer and frees it in its destructor; callers must not
    // destroy the handle they get.
    buffers_.push_back(b);
    return b.buffer;
}

namespace {

// Takes the layout from the pipeline entry itself, so the set fits the entry it will be bound
// with. A set number the entry does not have throws from at().
VkDescriptorSet Allocate(VkDevice device, VkDescriptorPool pool, const tgl::Pipeline& entry, uint32_t set)
{
    VkDescriptorSetAllocateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
    info.descriptorPool = pool;
    info.descriptorSetCount = 1;
    info.pSetLayouts = &entry.setLayouts.at(set);
    VkDescriptorSet result = VK_NULL_HANDLE;
    EXPECT_EQ(Vk().vkAllocateDescriptorSets(device, &info, &result), VK_SUCCESS);
    return result;
}

// Fills in all but the resource: the caller has to set pBufferInfo or pImageInfo, whichever suits
// the descriptor type, before the update. The first binding of the set's layout is the one
// written, with its number and type read from the entry.
VkWriteDescriptorSet Write(const tgl::Pipeline& entry, uint32_t set, VkDescriptorSet target)
{
    const tgl::DescriptorBinding& binding = entry.descriptorLayouts.at(set)->bindings.at(0);
    VkWriteDescriptorSet write{};
    write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
    write.dstSet = target;
    write.dstBinding = binding.binding.binding;
    write.descriptorCount = 1;
    write.descriptorType = binding.binding.descriptorType;
    return write;
}

}  // namespace

VkDescriptorSet OffscreenTarget::BufferSet(const tgl::Pipeline& entry, uint32_t set, VkBuffer buffer, VkDeviceSize size)
{
    const VkDescriptorSet target = Allocate(vulkan_.device.logicalDevice, pool_, entry, set);
    // The info needs to live only until vkUpdateDescriptorSets returns, so a local is enough here
    // and in TextureSet. The buffer itself has to outlive the draws.
    const VkDescriptorBufferInfo info{buffer, 0, size};
    VkWriteDescriptorSet write = Write(entry, set, target);
    write.pBufferInfo = &info;
    Vk().vkUpdateDescriptorSets(vulkan_.device.logicalDevice, 1, &write, 0, nullptr);
    return target;
}

VkDescriptorSet OffscreenTarget::TextureSet(const tgl::Pipeline& entry, uint32_t set, const tgl::Texture& texture)
{
    const VkDescriptorSet target = Allocate(vulkan_.device.logicalDevice, pool_, entry, set);
    // The layout is a promise to the driver and changes nothing: the texture's image must already
    // be in it when the draw runs.
    const VkDescriptorImageInfo info{texture.sampler, texture.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
    VkWriteDescriptorSet write = Write(entry, set, target);
    write.pImageInfo = &info;
    Vk().vkUpdateDescriptorSets(vulkan_.device.logicalDevice, 1, &write, 0, nullptr);
    return target;
}

void OffscreenTarget::Bind(VkCommandBuffer commands, uint32_t index, const std::vector<VkDescriptorSet>& sets) const
{
    const tgl::Pipeline& entry = Entry(index);
    // A failure returns from Bind only. The caller's lambda goes on recording, so its draws then
    // run without this entry's pipeline.
    ASSERT_TRUE(entry.Bind(commands)) << "entry " << index << " has no pipeline";
    // Binding a pipeline whose state is static drops what was set dynamically before.
    const VkViewport viewport{0, 0, float(extent_.width), float(extent_.height), 0, 1};
    const VkRect2D scissor{{0, 0}, extent_};
    Rec().vkCmdSetViewport(commands, 0, 1, &viewport);
    Rec().vkCmdSetScissor(commands, 0, 1, &scissor);
    // State that a pipeline declares dynamic must be set before its draws. Which entries do so is
    // decided here by table position, so a change to the order of the entries has to be followed
    // in these two conditions. The mask 0xFF lets all eight stencil bits through.
    if (index < tegl::kUnused) Rec().vkCmdSetStencilWriteMask(commands, VK_STENCIL_FACE_FRONT_AND_BACK, 0xFF);
    if (index == tegl::kEdgeInstance + 2)
        Rec().vkCmdSetStencilCompareMask(commands, VK_STENCIL_FACE_FRONT_AND_BACK, 0xFF);
    if (sets.empty()) return;
    // Vulkan wants exactly one offset per dynamic descriptor in the sets being bound, so they are
    // counted over the layouts. Two sets of which one holds a dynamic uniform buffer give one
    // offset of 0. Each binding is counted once, which fits bindings of a single descriptor.
    uint32_t dynamic = 0;
    for (size_t set = 0; set < sets.size(); ++set)
        for (const tgl::DescriptorBinding& binding : entry.descriptorLayouts.at(set)->bindings)
            if (binding.binding.descriptorType == VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC) ++dynamic;
    const std::vector<uint32_t> offsets(dynamic, 0);
    Vk().vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, entry.layout, 0,
                                 static_cast<uint32_t>(sets.size()), sets.data(), dynamic, offsets.data());
}

void OffscreenTarget::Push(VkCommandBuffer commands, const tgl::Pipeline& entry, VkShaderStageFlags stages,
                           uint32_t offset, uint32_t size, const void* data)
{
    // Stages, offset and size have to agree with the push constant ranges of the entry's layout.
    Vk().vkCmdPushConstants(commands, entry.layout, stages, offset, size, data);
}

Frame OffscreenTarget::Render(const std::function<void(VkCommandBuffer)>& draws, Rgba clear)
{
    // The wrapper's shared upload command buffer is recorded over here. The draws callback
    // therefore must not call Render or use those commands for something else, which would disturb
    // the recording in progress.
    tgl::OneShotCommands& oneShot = vulkan_.uploadCommands;
    const VkCommandBuffer commands = oneShot.commandBuffer;
    Frame frame;
    frame.width = extent_.width;
    frame.height = extent_.height;
    // Four bytes per pixel, widened before multiplying; a 32 by 32 target needs 4096 bytes.
    const VkDeviceSize size = VkDeviceSize{extent_.width} * extent_.height * 4;
    HostBuffer readback{VK_NULL_HANDLE, nullptr};
    EXPECT_TRUE(vulkan_.device.CreateBuffer(readback.buffer, readback.allocation, size,
                                            VK_BUFFER_USAGE_TRANSFER_DST_BIT, VMA_MEMORY_USAGE_CPU_ONLY));

    Vk().vkResetCommandBuffer(commands, 0);
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    Vk().vkBeginCommandBuffer(commands, &begin);
    VkClearValue clears[2]{};
    // The clear colour is given in bytes and Vulkan takes floats; 255 becomes 1.0 and is stored in
    // the UNORM target as 255 again.
    clears[0].color = {{clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f}};
    clears[1].depthStencil = {1.0f, 0};
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = renderPass_;
    pass.framebuffer = framebuffer_;
    pass.renderArea = {{0, 0}, extent_};
    pass.clearValueCount = 2;
    pass.pClearValues = clears;
    Rec().vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    // The callback runs inside the render pass, so it may record only commands that are allowed
    // there, such as binds, pushes and draws.
    draws(commands);
    Rec().vkCmdEndRenderPass(commands);
    // The pass leaves the colour in the copy's layout; its writes are made visible here.
    VkImageMemoryBarrier toCopy{};
    toCopy.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    toCopy.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    toCopy.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
    // Old and new layout are the same, so this barrier changes no layout; it only makes the copy
    // wait for the colour writes. The ignored queue families mean that no ownership is handed
    // over.
    toCopy.oldLayout = toCopy.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
    toCopy.srcQueueFamilyIndex = toCopy.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    toCopy.image = color_.image;
    toCopy.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    Vk().vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                              0, 0, nullptr, 0, nullptr, 1, &toCopy);
    VkBufferImageCopy region{};
    // Row length and image height stay 0, which means tightly packed rows of width * 4 bytes, the
    // layout Frame::At counts on.
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageExtent = {extent_.width, extent_.height, 1};
    Rec().vkCmdCopyImageToBuffer(commands, color_.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, readback.buffer, 1,
                                 &region);
    // Waiting for the queue does not by itself make the copied bytes visible to the CPU; this
    // barrier to the host stage does.
    VkMemoryBarrier toHost{};
    toHost.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
    toHost.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    toHost.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    Vk().vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &toHost, 0,
                              nullptr, 0, nullptr);
    // The recording is still open at this point, so ending it is left to SubmitAndWait. Since the
    // work is finished on return, the buffer can be mapped and then destroyed right away.
    EXPECT_EQ(oneShot.SubmitAndWait(), VK_SUCCESS);

    void* mapped = nullptr;
    // If mapping fails the frame keeps its size but has no bytes: Save then writes nothing and At
    // throws.
    if (vmaMapMemory(vulkan_.device.allocator, readback.allocation, &mapped) == VK_SUCCESS) {
        const auto* bytes = static_cast<const uint8_t*>(mapped);
        frame.bytes.assign(bytes, bytes + size);
        vmaUnmapMemory(vulkan_.device.allocator, readback.allocation);
    }
    vmaDestroyBuffer(vulkan_.device.allocator, readback.buffer, readback.allocation);
    return frame;
}

}  // namespace tsltest
