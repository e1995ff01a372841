// The host pointer of a GPU block: mapped on first use and listed with its context, the
// same pointer afterwards, and none for a block without memory.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/vulkan/TestDevice.h"
#include "vulkan/scene/BlockKind.h"
#include "vulkan/scene/GpuBlock.h"

namespace {

using GpuBlockMappedData = tsltest::DeviceTest;

TEST_F(GpuBlockMappedData, MapsOnceAndListsTheBlockWithItsContext)
{
    te3d::GpuBlock block;
    block.context = &vulkan->gpu;
    block.elementSize = 16;
    ASSERT_TRUE(block.Create(*vulkan->gpu.gpuDevice, tgl::kBlockKindVertexBuffer, 8));
    void* data = block.MappedData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(block.MappedData(), data);
    const auto& listed = vulkan->gpu.mappedBlocks;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &block), 1) << "listed once";
    block.Unmap();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &block), 0);
    block.Release();

    te3d::GpuBlock empty;
    EXPECT_EQ(empty.MappedData(), nullptr);
}

}  // namespace
