// Recording one render pass of a view: clears, area, viewport and scissor, then the
// view's own drawing.
#include "vulkan/RenderPassValues.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanCalls.h"

namespace tgl {

// Works out the clears and rectangles of a pass as plain values, then records them around the
// view's drawing. MakeRenderPassValues makes no Vulkan call; RecordRenderPass passes its result to
// the begin command and sets viewport and scissor before RebuildWidgets records the draws. The
// command buffer must already be recording.
RenderPassValues MakeRenderPassValues(const float background[3], bool picking, bool withDepth, float width,
                                      float height, const ScissorRect* scissor)
{
    RenderPassValues values;
    // During picking the background stays out of the clear, because its colour would be read back
    // as an id.
    if (!picking) values.clears[0].color = {{background[0], background[1], background[2], 0.0f}};
    if (withDepth) {
        // Clear values are matched to attachments by index, so depth must be attachment 1 of the
        // render pass. Depth 1 is the far plane.
        values.clears[1].depthStencil = {1.0f, 0};
        values.clearCount = 2;
    }
    const VkExtent2D whole{static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    values.renderArea = {{0, 0}, whole};
    values.viewport = {0.0f, 0.0f, width, height, 0.0f, 1.0f};
    // The extents are unsigned, so right and bottom must not be less than left and top. Left 10
    // and right 110 give a width of 100.
    if (scissor)
        values.scissor = {{scissor->left, scissor->top},
                          {static_cast<uint32_t>(scissor->right - scissor->left),
                           static_cast<uint32_t>(scissor->bottom - scissor->top)}};
    else
        values.scissor = {{0, 0}, whole};
    return values;
}

void TVView::RecordRenderPass(VkFramebuffer framebuffer, VkCommandBuffer commandBuffer, VkRenderPass renderPass,
                              bool withDepth, uint32_t frameIndex, const ScissorRect* scissor)
{
    const RenderPassValues values = MakeRenderPassValues(background, picking != 0, withDepth, width, height, scissor);
    VkRenderPassBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    begin.renderPass = renderPass;
    begin.framebuffer = framebuffer;
    begin.renderArea = values.renderArea;
    begin.clearValueCount = values.clearCount;
    begin.pClearValues = values.clears;
    Vk().vkCmdBeginRenderPass(commandBuffer, &begin, VK_SUBPASS_CONTENTS_INLINE);
    Vk().vkCmdSetViewport(commandBuffer, 0, 1, &values.viewport);
    Vk().vkCmdSetScissor(commandBuffer, 0, 1, &values.scissor);
    RebuildWidgets(commandBuffer, frameIndex);
    Vk().vkCmdEndRenderPass(commandBuffer);
}

}  // namespace tgl
