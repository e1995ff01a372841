// te3d::GpuBlock: one GPU buffer of the device layer with its element layout, and the
// device's GPU context through which a block reaches the device, the list of blocks
// mapped during a frame and the rebuild flags.
#pragma once

#include <cstdint>
#include <vector>

#include "vulkan/scene/VulkanHandles.h"

namespace tgl {
class VulkanDevice;
struct OneShotCommands;
}  // namespace tgl

namespace te3d {

class GpuBlock;

// A run of members of the device wrapper.
struct GpuContext {
    tgl::VulkanDevice* gpuDevice = nullptr;
    tgl::OneShotCommands* gpuUploader = nullptr;
    std::vector<GpuBlock*> mappedBlocks;  // unmapped and emptied by the view
    uint32_t changeFlags = 0;             // not 0: every view drops its descriptor sets before drawing
};

// The descriptor write's view of a block, laid out as VkDescriptorBufferInfo.
struct DescriptorBufferInfo {
    VkBuffer buffer = nullptr;
    uint64_t offset = 0;
    uint64_t range = 0;
};

class GpuBlock {
public:
    VkBuffer buffer = nullptr;
    VmaAllocation allocation = nullptr;
    uint32_t byteSize = 0;
    uint32_t usedCount = 0;
    uint32_t elementSize = 0;
    void* mapped = nullptr;
    GpuContext* context = nullptr;        // null until the block is first filled
    DescriptorBufferInfo descriptorInfo;  // what the last descriptor write of the block points at
};

}  // namespace te3d
