// Uploads of display-buffer blocks through buffer calls that keep the buffers in memory:
// indices through a mapping that is closed again, vertex usage by the layout's kind,
// nothing for zero vertices or an unknown kind.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vulkan/scene/BufferCalls.h"
#include "vulkan/scene/GpuBlock.h"

namespace {

// An index ties the first three lists together: Create appends to each of them, so entry i of
// usages and memoryUsages describes buffer i. SetUp replaces the whole object, which empties the
// lists and zeroes both counters between tests.
struct FakeDevice {
    std::vector<std::vector<uint8_t>> buffers;
    std::vector<VkBufferUsageFlags> usages;
    std::vector<uint32_t> memoryUsages;
    int maps = 0, unmaps = 0;
} fake;

// The handle is the index plus one, so the first buffer gets handle 1 and not a null handle;
// Buffer subtracts the one again.
VmaAllocation Allocation(size_t i) { return reinterpret_cast<VmaAllocation>(i + 1); }
std::vector<uint8_t>& Buffer(VmaAllocation a) { return fake.buffers[reinterpret_cast<size_t>(a) - 1]; }

bool Create(tgl::VulkanDevice&, VkBuffer& buffer, VmaAllocation& allocation, uint64_t size, VkBufferUsageFlags usage,
            uint32_t memoryUsage)
{
    fake.buffers.emplace_back(size);
    fake.usages.push_back(usage);
    fake.memoryUsages.push_back(memoryUsage);
    allocation = Allocation(fake.buffers.size() - 1);
    buffer = reinterpret_cast<VkBuffer>(allocation);
    return true;
}
bool CreateWithData(tgl::VulkanDevice& device, tgl::OneShotCommands&, VkBuffer& buffer, VmaAllocation& allocation,
                    const void* data, uint64_t size, VkBufferUsageFlags usage)
{
    // Create sizes the buffer to exactly size bytes and sets the allocation, and the copy below
    // needs both.
    Create(device, buffer, allocation, size, usage, tgl::MEMORY_USAGE_GPU_ONLY);
    std::memcpy(Buffer(allocation).data(), data, size);
    return true;
}
bool Map(tgl::VulkanDevice&, VmaAllocation allocation, void** mapped)
{
    ++fake.maps;
    *mapped = Buffer(allocation).data();
    return true;
}
void Unmap(tgl::VulkanDevice&, VmaAllocation) { ++fake.unmaps; }

class GpuBlockUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake = FakeDevice();
        tgl::InstallBufferCalls({&Create, &CreateWithData, &Map, &Unmap});
        // The fakes pass the device and uploader on without reading them, so any non-null address
        // will do. Nothing may look inside them: there is just an int behind the pointer.
        owner.gpuDevice = reinterpret_cast<tgl::VulkanDevice*>(&deviceWord);
        owner.gpuUploader = reinterpret_cast<tgl::OneShotCommands*>(&deviceWord);
    }
    // The table is installed globally, so it is emptied again lest a later test reach these fakes.
    void TearDown() override { tgl::InstallBufferCalls({}); }

    int deviceWord = 0;
    te3d::GpuContext owner;
};

TEST_F(GpuBlockUpload, IndicesAreCopiedThroughAMappingThatIsClosedAgain)
{
    te3d::GpuBlock block;
    const std::vector<uint32_t> indices{3, 1, 4, 1, 5};
    block.UploadIndices(owner, indices);
    ASSERT_EQ(fake.buffers.size(), 1u);
    EXPECT_EQ(fake.usages[0], 0x40u);
    EXPECT_EQ(fake.memoryUsages[0], tgl::MEMORY_USAGE_CPU_TO_GPU);
    // Five indices of four bytes each make 20 bytes.
    EXPECT_EQ(block.byteSize, 20u);
    EXPECT_EQ(block.usedCount, 5u);
    EXPECT_EQ(std::memcmp(fake.buffers[0].data(), indices.data(), 20), 0);
    EXPECT_EQ(fake.maps, 1);
    EXPECT_EQ(fake.unmaps, 1);
    EXPECT_EQ(block.mapped, nullptr);
    EXPECT_TRUE(owner.mappedBlocks.empty());  // the device does not unmap it a second time
    EXPECT_EQ(owner.changeFlags, 0u);
}

TEST_F(GpuBlockUpload, VertexUsageFollowsTheLayoutKind)
{
    const uint8_t vertices[40] = {1, 2, 3};
    // Kinds 4 and 5 share one usage. Kind 3 is absent from this table because it is among the
    // refused ones below.
    const std::pair<int32_t, VkBufferUsageFlags> cases[] = {{1, 0x80}, {2, 0x40}, {4, 0x10}, {5, 0x10}, {6, 0x20}};
    for (const auto& [kind, usage] : cases) {
        te3d::GpuBlock block;
        // The byte size is count times element size: 2 vertices of 20 bytes fill the 40 bytes of
        // the array.
        block.elementSize = 20;
        block.UploadVertices(owner, vertices, 2, kind);
        EXPECT_EQ(fake.usages.back(), usage) << kind;
        EXPECT_EQ(block.byteSize, 40u);
        // A new buffer is zero-filled, so the 3 at index 2 shows that the vertex data really
        // arrived.
        EXPECT_EQ(fake.buffers.back()[2], 3);
    }
    const size_t made = fake.buffers.size();
    // The first pair has a known kind but no vertices; the other three have vertices but a kind
    // without a usage.
    for (const auto& [count, kind] : {std::pair{0u, 1}, std::pair{2u, 3}, std::pair{2u, 0}, std::pair{2u, 9}}) {
        te3d::GpuBlock refused;
        refused.elementSize = 20;
        refused.UploadVertices(owner, vertices, count, kind);
        EXPECT_EQ(refused.buffer, nullptr) << count << " of kind " << kind;
    }
    // An unchanged count shows that no buffer was requested at all, not that one was made and then
    // dropped.
    EXPECT_EQ(fake.buffers.size(), made);
}

}  // namespace
