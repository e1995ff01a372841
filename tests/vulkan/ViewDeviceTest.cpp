// The view base on the device: its descriptor pool and sets, the drop of every view's
// pool when the device's descriptor data changed, its render pass drawn into the picking
// target, and picking.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/Mutex.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/Allocator.h"
#include "vulkan/DescriptorLayout.h"
#include "vulkan/TVView.h"
#include "vulkan/Texture.h"
#include "vulkan/VulkanCalls.h"

namespace {

// Exercises views on a real device through one fixture, whose SetUp makes two uniform blocks, a
// texture pool and a set layout for each of two descriptor layouts. A descriptor source carries
// callbacks and an address, so when a view allocates sets it comes back through the layout's
// binding: the count tells how many sets to make, and the write fills them. Which block's
// descriptorInfo got filled then shows which source was used. Tests that need a registered view
// push it into the device's list by hand, and the list holds raw pointers to views living on the
// test's stack.
uint32_t* UsedCount(void* pool) { return &static_cast<tgl::TexturePool*>(pool)->usedCount; }

// Fixes the block kind so that the call fits the write callback's signature. The unnamed last
// argument is ignored.
VkWriteDescriptorSet WriteUniform(VkWriteDescriptorSet write, VkDescriptorSet set, uint32_t binding, void* block,
                                  uint32_t)
{
    return tgl::WriteGpuBlockDescriptor(tgl::kBlockKindUniformBuffer, write, set, binding, block);
}

// Every source built here gets the same type name, so one can replace another until a test renames
// it. The address is a raw pointer, so the block or pool behind it must outlive the source.
tgl::DescriptorSource Source(void* address, tgl::DescriptorWriteFunction write, tgl::CountFunction count = nullptr)
{
    tgl::DescriptorSource source;
    source.dataSize = 64;
    source.typeName = "test::Block";
    source.write = write;
    source.address = address;
    source.count = count;
    return source;
}

// A view that counts the releases of its buffers and the events it is sent.
class CountingView : public tgl::TVView {
public:
    using tgl::TVView::TVView;
    // Runs as part of DestroyDescriptorPool, which lets a test count how often a pool was dropped.
    void ReleaseBuffers(tgl::VulkanDevice&) override { ++releases; }
    void OnEvent(int32_t event, int64_t first, int64_t second) override
    {
        ++events;
        // The base still handles the event, so counting doesn't change what the view does with it.
        tgl::TVView::OnEvent(event, first, second);
    }
    int releases = 0;
    int events = 0;
};

// A view that takes every frame and draws only its cleared background.
class BackgroundView : public tgl::TVView {
public:
    using tgl::TVView::TVView;
    bool BeginFrame(tegl::PipelineTable*) override { return true; }
};

class ViewDevice : public tsltest::DeviceTest {
protected:
    void SetUp() override
    {
        tsltest::DeviceTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Stopping here leaves
        // vkDevice null, which tells TearDown to leave the device alone.
        if (HasFatalFailure()) return;
        vkDevice = vulkan->device.logicalDevice;
        for (te3d::GpuBlock* block : {&first, &second}) {
            ASSERT_TRUE(vulkan->device.CreateBuffer(block->buffer, block->allocation, 64,
                                                    VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, VMA_MEMORY_USAGE_CPU_TO_GPU));
            block->byteSize = 64;
        }
        uniforms.AddUniformBuffer(VK_SHADER_STAGE_VERTEX_BIT, Source(&first, WriteUniform));
        // Used count and capacity differ, so the number of sets made shows which of the two a view
        // goes by.
        pool.usedCount = 3;
        pool.capacity = 4;
        pool.slots.resize(4);
        textures.AddCombinedImageSampler(VK_SHADER_STAGE_FRAGMENT_BIT,
                                         Source(&pool, tgl::WriteTextureArrayDescriptor, UsedCount));
        for (tgl::DescriptorLayout* layout : {&uniforms, &textures}) {
            VkDescriptorSetLayoutCreateInfo info{};
            info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
            info.bindingCount = 1;
            info.pBindings = &layout->bindings[0].binding;
            ASSERT_EQ(Vk().vkCreateDescriptorSetLayout(vkDevice, &info, nullptr, &layout->setLayout), VK_SUCCESS);
        }
    }
    void TearDown() override
    {
        // SetUp may have stopped halfway, so each buffer is tested before it is destroyed. The
        // base TearDown comes last because these calls still need the device and its allocator.
        if (vkDevice) {
            for (tgl::DescriptorLayout* layout : {&uniforms, &textures})
                Vk().vkDestroyDescriptorSetLayout(vkDevice, layout->setLayout, nullptr);
            for (te3d::GpuBlock* block : {&first, &second})
                if (block->buffer) vmaDestroyBuffer(vulkan->device.allocator, block->buffer, block->allocation);
        }
        tsltest::DeviceTest::TearDown();
    }
    static const tgl::VulkanCalls& Vk() { return tgl::Vk(); }

    VkDevice vkDevice = VK_NULL_HANDLE;
    te3d::GpuBlock first, second;
    tgl::TexturePool pool;
    tgl::DescriptorLayout uniforms, textures;
};

TEST_F(ViewDevice, SetsAreAllocatedFromAPoolSizedOverTheTable)
{
    CountingView view(vulkan);
    tgl::Pipeline a, b;
    a.descriptorLayouts = {&uniforms, &textures};
    b.descriptorLayouts = {&uniforms};
    view.CreateDescriptorPool({&a, &b});
    ASSERT_NE(view.descriptorPool, VK_NULL_HANDLE);

    std::vector<VkDescriptorSet> sets;
    std::vector<tgl::DescriptorSource> replacements;
    view.AllocateDescriptorSet(uniforms, sets, replacements);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NE(sets[0], VK_NULL_HANDLE);
    EXPECT_EQ(first.descriptorInfo.buffer, first.buffer);  // written from the binding's own source

    // Three used slots of a pool of four: four reserved, three allocated; the slots have no
    // image, so nothing is written into them.
    std::vector<std::vector<VkDescriptorSet>> lists;
    view.AllocateDescriptorSetArray(textures, lists, replacements);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 3u);
    for (VkDescriptorSet set : lists[0]) EXPECT_NE(set, VK_NULL_HANDLE);

    view.DestroyDescriptorPool();
    EXPECT_EQ(view.descriptorPool, VK_NULL_HANDLE);
    // Dropping the pool released the view's buffers exactly once.
    EXPECT_EQ(view.releases, 1);
}

TEST_F(ViewDevice, AReplacementOfTheSameTypeIsWrittenInstead)
{
    CountingView view(vulkan);
    tgl::Pipeline a;
    a.descriptorLayouts = {&uniforms};
    view.CreateDescriptorPool({&a});
    std::vector<VkDescriptorSet> sets;
    // Two candidates of the binding's type: the first loses its address below, so the second,
    // still pointing at the second block, has to be found behind it.
    std::vector<tgl::DescriptorSource> replacements{Source(&second, WriteUniform)};
    replacements.push_back(replacements[0]);
    replacements[0].address = nullptr;  // says nowhere: passed over
    view.AllocateDescriptorSet(uniforms, sets, replacements);
    // Both entries are used up, the one passed over as well as the one taken.
    EXPECT_TRUE(replacements.empty());
    ASSERT_NE(sets[0], VK_NULL_HANDLE);
    EXPECT_EQ(second.descriptorInfo.buffer, second.buffer);
    // Still null, so the binding's own source was never written.
    EXPECT_EQ(first.descriptorInfo.buffer, VK_NULL_HANDLE);

    // A replacement of another type is not taken (a new pool: the first holds one set).
    view.DestroyDescriptorPool();
    view.CreateDescriptorPool({&a});
    tgl::DescriptorSource other = Source(&second, WriteUniform);
    other.typeName = "test::Other";
    // Cleared because the allocation above filled it; the old value would hide whether the second
    // block is written again.
    second.descriptorInfo = {};
    replacements = {other};
    view.AllocateDescriptorSet(uniforms, sets, replacements);
    EXPECT_EQ(second.descriptorInfo.buffer, VK_NULL_HANDLE);
    EXPECT_EQ(first.descriptorInfo.buffer, first.buffer);
}

TEST_F(ViewDevice, WithoutAPoolNothingIsAllocated)
{
    CountingView view(vulkan);
    std::vector<VkDescriptorSet> sets;
    std::vector<std::vector<VkDescriptorSet>> lists;
    std::vector<tgl::DescriptorSource> replacements;
    view.AllocateDescriptorSet(uniforms, sets, replacements);
    view.AllocateDescriptorSetArray(textures, lists, replacements);
    // The two calls differ without a pool: the single form still appends one entry, a null handle,
    // while the array form appends no list at all.
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0], VK_NULL_HANDLE);
    EXPECT_TRUE(lists.empty());
}

TEST_F(ViewDevice, ChangedDescriptorDataDropsEveryViewsPool)
{
    CountingView registered(vulkan), drawing(vulkan);
    tgl::Pipeline a;
    a.descriptorLayouts = {&uniforms};
    registered.CreateDescriptorPool({&a});
    drawing.CreateDescriptorPool({&a});
    // Only one of the two views is registered. The drawing view is missing from the list and must
    // still lose its own pool.
    vulkan->views.push_back(&registered);
    vulkan->gpu.changeFlags = 2;
    // Draw sees the nonzero flags, drops both pools, sends each view one event and resets the
    // flags to zero, so the second draw below finds nothing to do.
    drawing.Draw();
    EXPECT_EQ(vulkan->gpu.changeFlags, 0u);
    EXPECT_EQ(registered.descriptorPool, VK_NULL_HANDLE);
    EXPECT_EQ(drawing.descriptorPool, VK_NULL_HANDLE);
    EXPECT_EQ(registered.events, 1);
    EXPECT_EQ(drawing.events, 1);
    // Nothing changed: the next draw keeps the pools.
    drawing.CreateDescriptorPool({&a});
    drawing.Draw();
    EXPECT_NE(drawing.descriptorPool, VK_NULL_HANDLE);
    EXPECT_EQ(drawing.events, 1);
    std::erase(vulkan->views, &registered);
}

TEST_F(ViewDevice, EventsReachEveryRegisteredViewAndTheSenderOnce)
{
    CountingView listed(vulkan), sender(vulkan);
    vulkan->views.push_back(&listed);
    sender.BroadcastToViews(5, 0, 0);
    EXPECT_EQ(listed.events, 1);
    EXPECT_EQ(sender.events, 1);
    // Now the sender of the first broadcast is in the list and the listed view sends. Each count
    // goes from 1 to 2, so a sender that is also listed isn't told twice.
    vulkan->views.push_back(&sender);
    listed.BroadcastToViews(5, 0, 0);
    EXPECT_EQ(listed.events, 2);
    EXPECT_EQ(sender.events, 2);
    std::erase(vulkan->views, &listed);
    std::erase(vulkan->views, &sender);
}

TEST_F(ViewDevice, AViewLeavesTheDevicesListWhenItGoes)
{
    {
        // The inner scope destroys the view before the list is checked; its destructor must take
        // the pointer out.
        CountingView listed(vulkan);
        vulkan->views.push_back(&listed);
    }
    EXPECT_TRUE(vulkan->views.empty());
}

TEST_F(ViewDevice, TheRenderPassClearsToTheBackgroundWithAlphaZeroAndToZeroWhilePicking)
{
    BackgroundView view(vulkan);
    view.Resize(32, 16);
    view.background[0] = 1.0f;
    view.background[1] = 0.0f;
    view.background[2] = 1.0f;
    // This thread keeps the lock to the end of the test, and PickAt below still makes its pick, so
    // a lock held by the calling thread doesn't stop it.
    tutil::ScopedLock lock(vulkan->deviceLock);
    ASSERT_TRUE(vulkan->pickTarget.Render(view));
    const float at[2] = {3, 4};
    float found[2] = {-1, -1};
    // The top byte is alpha, 0 although the background is opaque magenta; the other three are 255,
    // 0 and 255. The value is nonzero, so the nearest hit is the queried pixel itself.
    EXPECT_EQ(vulkan->pickTarget.ReadNearest(at, 1, found), 0x00FF00FFu);
    EXPECT_EQ(found[0], 3.0f);
    EXPECT_EQ(found[1], 4.0f);

    const float cursor[2] = {10, 5};
    const tgl::PickResult pick = view.PickAt(cursor, 2);
    EXPECT_EQ(pick.id, 0);  // the picking pass cleared to zero: nothing found
    EXPECT_EQ(pick.exact, 0);
    EXPECT_EQ(view.pickCounter, 1);
    EXPECT_EQ(view.picking, 0);
    EXPECT_EQ(view.readRect[2], 32.0f);  // restored
}

TEST_F(ViewDevice, PickingOutsideTheViewMakesNoPick)
{
    BackgroundView view(vulkan);
    view.Resize(32, 16);
    // The view covers x from 0 up to but not including 32, and y likewise up to 16. The -0.5
    // matters because truncating it to an integer would give 0, which is inside.
    const float outside[][2] = {{32, 5}, {-1, 5}, {5, -0.5f}, {5, 16}};
    for (const auto& cursor : outside) {
        const tgl::PickResult pick = view.PickAt(cursor, 2);
        // An id of -1 means no pick was made, unlike 0, which means a pick ran and found nothing.
        // The cursor is handed back either way.
        EXPECT_EQ(pick.id, -1) << cursor[0] << ", " << cursor[1];
        EXPECT_EQ(pick.cursor[0], cursor[0]);
    }
    EXPECT_EQ(view.pickCounter, 0);
}

TEST_F(ViewDevice, PickingGivesUpWhileAnotherThreadHoldsTheDeviceLock)
{
    BackgroundView view(vulkan);
    view.Resize(32, 16);
    std::atomic<bool> held{false}, done{false};
    // The lock has to be held by a second thread, since the calling thread's own hold doesn't
    // block a pick.
    std::thread holder([&] {
        tutil::ScopedLock lock(vulkan->deviceLock);
        held = true;
        while (!done) std::this_thread::yield();
    });
    while (!held) std::this_thread::yield();
    const float cursor[2] = {10, 5};
    // Must return without waiting: the holder lets go only once done is set below, so a PickAt
    // that waited would hang the test.
    const tgl::PickResult pick = view.PickAt(cursor, 2);
    done = true;
    holder.join();
    EXPECT_EQ(pick.id, -1);
    EXPECT_EQ(view.pickCounter, 0);
}

}  // namespace
