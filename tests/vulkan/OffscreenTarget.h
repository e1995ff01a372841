// Test support: draws with one entry of a real pipeline table into a small off-screen
// colour and depth target and reads the colour back, for pixel tests of the shaders.
// Frames are judged by regions and tolerances; a failing test writes its frame as PNG.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vulkan/MainDevice.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/TVView.h"
#include "vulkan/Texture.h"

namespace tsltest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Channels expected in 0 to 255; a channel of -1 is not checked.
Rgba Expected(float r, float g, float b, float a);
constexpr int kAny = -1;

// The source colour blended over the destination as the pipelines blend: colour by source
// alpha and one minus it; alpha written as source alpha times one minus source alpha.
Rgba Blended(Rgba source, Rgba destination);

// The colour target read back: RGBA8 rows, top row first.
struct Frame {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> bytes;

    Rgba At(uint32_t x, uint32_t y) const;
    // Writes the frame as PNG into a folder of its own under the test temporary folder
    // and names the file in the test's output.
    void Save(const std::string& name) const;
};

// What the view shows, written as a failure picture the way Frame::Save writes one.
void SaveViewFrame(tgl::TVView& view, const std::string& name);

// Every pixel of [x0, x1) × [y0, y1) within the tolerance of the colour.
::testing::AssertionResult RegionIs(const Frame& frame, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, Rgba colour,
                                    int tolerance = 2);
::testing::AssertionResult PixelIs(const Frame& frame, uint32_t x, uint32_t y, Rgba colour, int tolerance = 2);
// No pixel of the frame differs from the colour.
::testing::AssertionResult AllPixelsAre(const Frame& frame, Rgba colour);

struct Region {
    uint32_t x0, y0, x1, y1;  // [x0, x1) × [y0, y1)
    Rgba colour;
};
// Expects each region; a frame that fails any is saved under the name.
void ExpectRegions(const Frame& frame, const std::vector<Region>& regions, const std::string& name, int tolerance = 2);

// The recording functions the pixel tests need beyond the add-on's call table, fetched
// from the device by each target.
struct RecordingCalls {
    PFN_vkCreateFramebuffer vkCreateFramebuffer = nullptr;
    PFN_vkDestroyFramebuffer vkDestroyFramebuffer = nullptr;
    PFN_vkCmdBeginRenderPass vkCmdBeginRenderPass = nullptr;
    PFN_vkCmdEndRenderPass vkCmdEndRenderPass = nullptr;
    PFN_vkCmdSetViewport vkCmdSetViewport = nullptr;
    PFN_vkCmdSetScissor vkCmdSetScissor = nullptr;
    PFN_vkCmdSetStencilWriteMask vkCmdSetStencilWriteMask = nullptr;
    PFN_vkCmdSetStencilCompareMask vkCmdSetStencilCompareMask = nullptr;
    PFN_vkCmdSetStencilReference vkCmdSetStencilReference = nullptr;
    PFN_vkCmdBindVertexBuffers vkCmdBindVertexBuffers = nullptr;
    PFN_vkCmdDraw vkCmdDraw = nullptr;
    PFN_vkCmdCopyImageToBuffer vkCmdCopyImageToBuffer = nullptr;
};
const RecordingCalls& Rec();

class OffscreenTarget {
public:
    static constexpr VkFormat kColorFormat = VK_FORMAT_R8G8B8A8_UNORM;

    // The table is built for the off-screen key of the target's formats; `onScreenTable`
    // builds it for the on-screen key of the same formats instead (which alone has the
    // element-overlay entries), the render pass being compatible with both.
    OffscreenTarget(tegl::TVulkan& vulkan, uint32_t width, uint32_t height, bool onScreenTable = false);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    const tgl::Pipeline& Entry(uint32_t entry) const { return table_->entries.at(entry); }

    // A host-visible buffer holding the bytes, kept until the target goes.
    VkBuffer Buffer(const void* data, size_t size, VkBufferUsageFlags usage);
    template <typename T>
    VkBuffer VertexBuffer(const std::vector<T>& vertices)
    {
        return Buffer(vertices.data(), vertices.size() * sizeof(T), VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
    }

    // A descriptor set of the entry's layout for the set number, its one binding pointing
    // at the whole buffer or at the texture.
    VkDescriptorSet BufferSet(const tgl::Pipeline& entry, uint32_t set, VkBuffer buffer, VkDeviceSize size);
    template <typename T>
    VkDescriptorSet BlockSet(const tgl::Pipeline& entry, uint32_t set, const T& record, VkBufferUsageFlags usage)
    {
        return BufferSet(entry, set, Buffer(&record, sizeof record, usage), sizeof record);
    }
    VkDescriptorSet TextureSet(const tgl::Pipeline& entry, uint32_t set, const tgl::Texture& texture);

    // Binds the entry's pipeline, sets the viewport and scissor over the whole target and
    // the stencil mask the entry takes as dynamic state (SOLID its write mask, the third
    // instance edge its compare mask), and binds the sets from set 0 on with dynamic
    // offsets 0.
    void Bind(VkCommandBuffer commands, uint32_t entry, const std::vector<VkDescriptorSet>& sets) const;
    static void Push(VkCommandBuffer commands, const tgl::Pipeline& entry, VkShaderStageFlags stages, uint32_t offset,
                     uint32_t size, const void* data);

    // Clears colour, depth 1 and stencil 0, records the draws inside the render pass, runs
    // them and reads the colour target back.
    Frame Render(const std::function<void(VkCommandBuffer)>& draws, Rgba clear = {0, 0, 0, 0});

private:
    tegl::TVulkan& vulkan_;
    VkExtent2D extent_;
    VkRenderPass renderPass_ = VK_NULL_HANDLE;
    tgl::Texture color_, depth_;
    VkFramebuffer framebuffer_ = VK_NULL_HANDLE;
    VkDescriptorPool pool_ = VK_NULL_HANDLE;
    tegl::PipelineTable* table_ = nullptr;
    struct HostBuffer {
        VkBuffer buffer;
        VmaAllocation allocation;
    };
    std::vector<HostBuffer> buffers_;
};

}  // namespace tsltest
