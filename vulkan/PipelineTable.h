// tegl::PipelineTable: the 31 graphics pipelines of one render pass, and the plans they are
// made from: one description with its debug name and dynamic states per filled entry.
// Entry 10 is never filled; the element-overlay entries exist only for on-screen passes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "vulkan/DescriptorLayout.h"
#include "vulkan/Pipeline.h"
#include "vulkan/PipelineDesc.h"
#include "vulkan/RenderPassKey.h"

namespace tegl {

class TVulkan;

enum PipelineEntry : uint32_t {
    kSolid = 0,             // 5 variants
    kSolidTransparent = 5,  // 5 variants
    kUnused = 10,
    kWire = 11,
    kEdge = 12,           // 3 variants
    kEdgeThickLine = 15,  // 3 variants
    kEdgeInstance = 18,   // 3 variants
    kPoint = 21,
    kDirect2d = 22,
    kDirect3d = 23,
    kScanPolys = 24,
    kScanDirect2d = 25,
    kGradient = 26,
    kGrid = 27,
    kElementOverlayVert = 28,
    kElementOverlayEdge = 29,
    kElementOverlayPoly = 30,
    kPipelineEntryCount = 31,
};

struct PipelineTable {
    std::array<tgl::Pipeline, kPipelineEntryCount> entries;
};

// The six descriptor layouts the pipelines read, as the device holds them.
struct DescriptorLayouts {
    tgl::DescriptorLayout matrices3DLayout;
    tgl::DescriptorLayout materialLayout;
    tgl::DescriptorLayout textureLayout;
    tgl::DescriptorLayout settingsLayout;
    tgl::DescriptorLayout viewSizeLayout;
    tgl::DescriptorLayout fontLayout;
};

struct PipelinePlan {
    uint32_t entry;
    const char* name;  // the pipeline's debug name
    tgl::PipelineDesc description;
    std::vector<uint32_t> dynamicStates;
};

// Gives the module of a shader file; `named` asks for its debug name.
using ShaderModuleSource = std::function<VkShaderModule(const char* fileName, bool named)>;

// The plans of a render pass's table, in the order the families are built, each with the
// key's sample count. Asks for each family's two modules once.
std::vector<PipelinePlan> DescribePipelines(const tgl::RenderPassKey& key, const tgl::VulkanDevice& device,
                                            DescriptorLayouts& layouts, const ShaderModuleSource& modules);

// A table with the planned entries created on the device; entries that could not be
// created stay empty and are logged with their names.
PipelineTable* CreatePipelineTable(TVulkan& vulkan, VkRenderPass renderPass, std::vector<PipelinePlan> plans);

// Destroys every entry's pipeline layout and pipeline, then the table.
void DestroyPipelineTable(VkDevice device, PipelineTable* table);

}  // namespace tegl
