// Test support: a view over the shared device that paints the caller's overlay into its
// blocks at every frame, as the 3D view paints its widgets, for pixel tests of what the
// painter draws.
#pragma once

#include <functional>
#include <utility>

#include "vulkan/MainDevice.h"
#include "vulkan/OverlayBlock.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/TVView.h"
#include "vulkan/VulkanCalls.h"

namespace tsltest {

// A view that paints at its frame start as the 3D view does: blocks emptied, drawing state
// reset, the atlas brought up to date, the caller's painting, and both blocks drawn in its
// render pass over a white background.
class PaintingView : public tgl::TVView {
public:
    using Painting = std::function<void(tegl::TVulkan&)>;

    PaintingView(tegl::TVulkan& owner, Painting painting)
        : TVView(&owner), painter_(owner), painting_(std::move(painting))
    {
        background[0] = background[1] = background[2] = 1.0f;
        EXPECT_TRUE(tegl::CreateOverlayBlock(block2D, owner.gpu, sizeof(tegl::Overlay2DVertex), 4096, 8192));
        EXPECT_TRUE(tegl::CreateOverlayBlock(block3D, owner.gpu, sizeof(tegl::Overlay3DVertex), 1024, 2048));
        const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1};
        VkDescriptorPoolCreateInfo pool{};
        pool.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        pool.maxSets = 1;
        pool.poolSizeCount = 1;
        pool.pPoolSizes = &size;
        EXPECT_EQ(tgl::Vk().vkCreateDescriptorPool(owner.device.logicalDevice, &pool, nullptr, &fontPool_), VK_SUCCESS);
    }
    ~PaintingView() override
    {
        painter_.overlay2D = painter_.overlay3D = nullptr;
        painter_.currentView = nullptr;
        painter_.currentAtlas = nullptr;
        tegl::ReleaseOverlayBlock(block2D);
        tegl::ReleaseOverlayBlock(block3D);
        tgl::Vk().vkDestroyDescriptorPool(painter_.device.logicalDevice, fontPool_, nullptr);
    }

    bool BeginFrame(tegl::PipelineTable* pipelines) override
    {
        table_ = pipelines;
        return pipelines != nullptr;
    }
    void Draw() override
    {
        Paint();
        if (painter_.currentAtlas->dirty) {  // glyphs new to the atlas have no texture coordinates yet
            painter_.currentAtlas->UpdateTexture(painter_.uploadCommands);
            Paint();
        }
        WriteFontSet();
        TVView::Draw();
    }
    void RebuildWidgets(VkCommandBuffer commandBuffer, uint32_t) override
    {
        tegl::RecordOverlayDraws(commandBuffer, *this, &block3D, table_->entries[tegl::kDirect3d], &block2D,
                                 table_->entries[tegl::kDirect2d], fontSet_);
    }

    tegl::OverlayBlock block2D, block3D;

private:
    void Paint()
    {
        for (tegl::OverlayBlock* block : {&block2D, &block3D}) {
            tegl::UnmapOverlayBlock(*block);
            tegl::ClearOverlayBlock(*block);
        }
        tegl::TVulkan& p = painter_;
        p.uiScale = uiScale;
        p.currentAtlas = p.GetFontAtlas(uiScale);
        p.ResetDrawingState();
        p.overlay2D = &block2D;
        p.overlay3D = &block3D;
        p.currentView = this;

        painting_(p);
    }
    void WriteFontSet()
    {
        const tgl::Pipeline& direct2d = table_->entries[tegl::kDirect2d];
        if (!fontSet_) {
            VkDescriptorSetAllocateInfo allocate{};
            allocate.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
            allocate.descriptorPool = fontPool_;
            allocate.descriptorSetCount = 1;
            allocate.pSetLayouts = &direct2d.setLayouts.at(0);
            EXPECT_EQ(tgl::Vk().vkAllocateDescriptorSets(painter_.device.logicalDevice, &allocate, &fontSet_),
                      VK_SUCCESS);
        }
        const tgl::Texture& texture = painter_.currentAtlas->texture;
        const VkDescriptorImageInfo image{texture.sampler, texture.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
        VkWriteDescriptorSet write{};
        write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        write.dstSet = fontSet_;
        write.dstBinding = direct2d.descriptorLayouts.at(0)->bindings.at(0).binding.binding;
        write.descriptorCount = 1;
        write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        write.pImageInfo = &image;
        tgl::Vk().vkUpdateDescriptorSets(painter_.device.logicalDevice, 1, &write, 0, nullptr);
    }

    tegl::TVulkan& painter_;
    Painting painting_;
    tegl::PipelineTable* table_ = nullptr;
    VkDescriptorPool fontPool_ = VK_NULL_HANDLE;
    VkDescriptorSet fontSet_ = VK_NULL_HANDLE;
};

}  // namespace tsltest
