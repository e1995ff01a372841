// Test support: buffer and scene device calls that keep every buffer in host memory, so
// the bytes a builder uploads can be read back, and that count the buffers alive.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "vulkan/scene/BufferCalls.h"
#include "vulkan/scene/GpuBlock.h"
#include "vulkan/scene/SceneDeviceCalls.h"

namespace tsltest {

// Tests derive from a fixture that installs its own buffer and destroy functions over a map of
// byte vectors. Each created buffer gets the next number, which is cast to both handles the
// builder receives; the reading helpers cast a block's allocation back to that number to find the
// bytes. The map is static because the installed calls are plain function pointers with no fixture
// object to reach, so SetUp has to empty it before each test.
struct FakeBuffer {
    std::vector<uint8_t> bytes;
    VkBufferUsageFlags usage = 0;
    uint32_t memoryUsage = 0;
};

class FakeGpu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops what an earlier test left in the static map and restarts the numbering at 1, so
        // LiveBuffers counts from zero.
        State() = {};
        tgl::InstallBufferCalls({&Create, &CreateWithData, &Map, &Unmap});
        tgl::InstallSceneDeviceCalls({&Destroy, nullptr, nullptr, nullptr, nullptr});
        // The fakes never look through the device or the uploader, so the address of an int serves
        // as a non-null pointer for both.
        context.gpuDevice = reinterpret_cast<tgl::VulkanDevice*>(&deviceWord);
        context.gpuUploader = reinterpret_cast<tgl::OneShotCommands*>(&deviceWord);
    }
    void TearDown() override
    {
        tgl::InstallBufferCalls({});
        tgl::InstallSceneDeviceCalls({});
    }

    // The bytes of a block's buffer, which must be alive.
    static const std::vector<uint8_t>& Bytes(const te3d::GpuBlock& block)
    {
        // Throws std::out_of_range when the buffer was already destroyed.
        return State().live.at(reinterpret_cast<uintptr_t>(block.allocation)).bytes;
    }
    template <typename T>
    static std::vector<T> Records(const te3d::GpuBlock& block)
    {
        const std::vector<uint8_t>& bytes = Bytes(block);
        // The division drops an incomplete last record: 20 bytes read as 8-byte records give 2. T
        // must be trivially copyable for the memcpy.
        std::vector<T> records(bytes.size() / sizeof(T));
        std::memcpy(records.data(), bytes.data(), records.size() * sizeof(T));
        return records;
    }
    static size_t LiveBuffers() { return State().live.size(); }
    static const FakeBuffer& Buffer(const te3d::GpuBlock& block)
    {
        return State().live.at(reinterpret_cast<uintptr_t>(block.allocation));
    }

    int deviceWord = 0;
    te3d::GpuContext context;

private:
    struct Fake {
        std::map<uintptr_t, FakeBuffer> live;
        // Starts at 1 because 0 would cast to a null handle.
        uintptr_t next = 1;
    };
    static Fake& State()
    {
        static Fake fake;
        return fake;
    }
    static bool Create(tgl::VulkanDevice&, VkBuffer& buffer, VmaAllocation& allocation, uint64_t size,
                       VkBufferUsageFlags usage, uint32_t memoryUsage)
    {
        const uintptr_t id = State().next++;
        State().live[id] = {std::vector<uint8_t>(size), usage, memoryUsage};
        allocation = reinterpret_cast<VmaAllocation>(id);
        buffer = reinterpret_cast<VkBuffer>(id);
        return true;
    }
    static bool CreateWithData(tgl::VulkanDevice& device, tgl::OneShotCommands&, VkBuffer& buffer,
                               VmaAllocation& allocation, const void* data, uint64_t size, VkBufferUsageFlags usage)
    {
        Create(device, buffer, allocation, size, usage, 1);
        std::memcpy(State().live[reinterpret_cast<uintptr_t>(allocation)].bytes.data(), data, size);
        return true;
    }
    static bool Map(tgl::VulkanDevice&, VmaAllocation allocation, void** mapped)
    {
        *mapped = State().live.at(reinterpret_cast<uintptr_t>(allocation)).bytes.data();
        return true;
    }
    // Map hands out the vector's own storage, so writes are already in place and there is nothing
    // to flush.
    static void Unmap(tgl::VulkanDevice&, VmaAllocation) {}
    static void Destroy(tgl::VulkanDevice&, VkBuffer, VmaAllocation allocation)
    {
        State().live.erase(reinterpret_cast<uintptr_t>(allocation));
    }
};

}  // namespace tsltest
