// Sizing a view's descriptor pool over the entries of a pipeline table.
#include <gtest/gtest.h>

#include "vulkan/DescriptorLayout.h"
#include "vulkan/DescriptorPoolPlan.h"
#include "vulkan/Pipeline.h"
#include "vulkan/Texture.h"

namespace {

// Checks how many descriptor sets, and how many descriptors of each type, a pool needs for the
// layouts that a list of pipelines refers to. The fixture builds three one-binding layouts over
// one texture pool; the count function on the texture binding turns that layout into an array of
// sets. The tests then plan a pool from pipelines, or ask for the sets of a single layout.
uint32_t* UsedCount(void* pool) { return &static_cast<tgl::TexturePool*>(pool)->usedCount; }
uint32_t* NoCount(void*) { return nullptr; }

tgl::DescriptorSource AtAddress(void* address, tgl::CountFunction count = nullptr)
{
    tgl::DescriptorSource source;
    source.address = address;
    source.mode = tgl::kDataAtAddress;
    source.count = count;
    return source;
}

class DescriptorPoolPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two values differ, so an expected 4 tells the capacity apart from the 3 in use.
        pool.usedCount = 3;
        pool.capacity = 4;
        uniforms.AddUniformBuffer(VK_SHADER_STAGE_VERTEX_BIT, AtAddress(&pool));
        storage.AddStorageBuffer(VK_SHADER_STAGE_FRAGMENT_BIT, AtAddress(&pool));
        textures.AddCombinedImageSampler(VK_SHADER_STAGE_FRAGMENT_BIT, AtAddress(&pool, UsedCount));
    }
    tgl::TexturePool pool;
    tgl::DescriptorLayout uniforms, storage, textures;
};

TEST_F(DescriptorPoolPlan, SharedLayoutsCountOnceAndAnArrayReservesItsCapacity)
{
    tgl::Pipeline first, second, third;
    first.descriptorLayouts = {&uniforms, &textures};
    second.descriptorLayouts = {&uniforms, &storage, &textures};
    third.descriptorLayouts = {&uniforms};
    const tgl::DescriptorPoolPlan plan = tgl::PlanDescriptorPool({&first, &second, &third}, nullptr, nullptr);
    // Uniforms appear in three pipelines but give one set, textures in two but give 4, and storage
    // gives 1.
    EXPECT_EQ(plan.maxSets, 1u + 4u + 1u);
    // A type without descriptors gets no entry, and the assert stops the test before the indexing
    // below.
    ASSERT_EQ(plan.sizes.size(), 3u);
    // Uniform, dynamic uniform (absent), image, storage.
    EXPECT_EQ(plan.sizes[0].type, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER);
    EXPECT_EQ(plan.sizes[0].descriptorCount, 1u);
    EXPECT_EQ(plan.sizes[1].type, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER);
    EXPECT_EQ(plan.sizes[1].descriptorCount, 4u);
    EXPECT_EQ(plan.sizes[2].type, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER);
    EXPECT_EQ(plan.sizes[2].descriptorCount, 1u);
}

TEST_F(DescriptorPoolPlan, AnArrayWithoutDataOrCountNeedsNoSets)
{
    tgl::DescriptorLayout unresolved, uncounted;
    unresolved.AddCombinedImageSampler(VK_SHADER_STAGE_FRAGMENT_BIT, AtAddress(nullptr, UsedCount));
    // The address is valid here, but the count function returns null, which also gives zero sets.
    uncounted.AddCombinedImageSampler(VK_SHADER_STAGE_FRAGMENT_BIT, AtAddress(&pool, NoCount));
    EXPECT_EQ(tgl::DescriptorSetsOfLayout(unresolved, nullptr, nullptr), 0u);
    EXPECT_EQ(tgl::DescriptorSetsOfLayout(uncounted, nullptr, nullptr), 0u);
    EXPECT_EQ(tgl::DescriptorSetsOfLayout(textures, nullptr, nullptr), 4u);
    tgl::Pipeline entry;
    entry.descriptorLayouts = {&unresolved};
    const tgl::DescriptorPoolPlan plan = tgl::PlanDescriptorPool({&entry}, nullptr, nullptr);
    EXPECT_EQ(plan.maxSets, 0u);
    EXPECT_TRUE(plan.sizes.empty());
}

TEST_F(DescriptorPoolPlan, ACountOnALayoutOfTwoBindingsIsNotAnArray)
{
    tgl::DescriptorLayout pair;
    pair.AddCombinedImageSampler(VK_SHADER_STAGE_FRAGMENT_BIT, AtAddress(&pool, UsedCount));
    pair.AddUniformBuffer(VK_SHADER_STAGE_VERTEX_BIT, AtAddress(&pool));
    // The same binding alone gives 4 sets; beside a second binding its count is ignored.
    EXPECT_EQ(tgl::DescriptorSetsOfLayout(pair, nullptr, nullptr), 1u);
}

}  // namespace
