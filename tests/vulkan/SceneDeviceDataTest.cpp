// GPU blocks and a scene's data on the add-on's device, with the validation layer on: block
// creation by kind without losing a held buffer (counted in the allocator), the material
// block with its default entry and full-block refusal, texture slots with a failed upload
// retried in place, host materials, the release of all of it, and the indexed draw count.
#include <gtest/gtest.h>

#include <cstring>

#include "Src/achost/HostAttributes.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/SceneClassRegistration.h"
#include "tests/vulkan/TestDevice.h"
#include "vulkan/GpuMesh.h"
#include "vulkan/PipelineDesc.h"
#include "vulkan/Texture.h"
#include "vulkan/VertexLayout.h"

namespace {

// Runs scene objects against a real device and checks three things after each step: the index an
// object holds, the used counts of its block or pool, and the change flags on the shared
// `vulkan->gpu`. SetUp clears those flags and records the number of live allocations, and TearDown
// expects that number again, so a test that leaves a buffer or image behind fails even if its own
// checks pass. An object's index carries its state: positive for a slot in use, negative for a
// slot kept but needing another upload, with special values for none and full.
class SceneDeviceData : public tsltest::DeviceTest {
protected:
    // Runs once for the whole suite, before any test makes a scene.
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    void SetUp() override
    {
        DeviceTest::SetUp();
        vulkan->gpu.changeFlags = 0;
        // Taken after the base SetUp, so allocations that the device made for itself belong to the
        // baseline.
        baseline = LiveAllocations();
    }
    void TearDown() override
    {
        vulkan->gpu.mappedBlocks.clear();
        // The test body's locals are destroyed by now, so any surplus is memory that neither a
        // release call nor a destructor gave back.
        EXPECT_EQ(LiveAllocations(), baseline) << "device memory left behind";
        DeviceTest::TearDown();
    }
    // Sums the allocator's count over all heaps. The array is zeroed and has room for the largest
    // number of heaps Vulkan allows, so entries past the device's own heaps add nothing. The
    // result is a number of allocations, not of bytes.
    uint32_t LiveAllocations() const
    {
        VmaBudget budgets[VK_MAX_MEMORY_HEAPS] = {};
        vmaGetHeapBudgets(vulkan->device.allocator, budgets);
        uint32_t count = 0;
        for (const VmaBudget& budget : budgets) count += budget.statistics.allocationCount;
        return count;
    }
    static te3d::Buffer_Material EntryAt(const te3d::Scene& scene, uint32_t index)
    {
        te3d::Buffer_Material entry;
        // Entries lie back to back in the mapped block, so entry 2 starts at byte 224. The block
        // must be mapped, and the index must be inside it, because neither is checked here.
        std::memcpy(&entry, static_cast<const uint8_t*>(scene.materialBlock.mapped) + index * sizeof entry,
                    sizeof entry);
        return entry;
    }
    static t3d::Image Picture(uint8_t channels)
    {
        t3d::Image image;
        image.width = 2;
        image.height = 2;
        image.channels = channels;
        // Four pixels of one byte per channel: 16 bytes for four channels, 20 for five.
        image.pixels.assign(size_t{4} * channels, 200);
        return image;
    }
    uint32_t baseline = 0;
};

TEST_F(SceneDeviceData, CreatingABlockAgainFreesItsBuffer)
{
    te3d::GpuBlock block;
    block.elementSize = 112;
    // Zero elements count as success but make no buffer, whereas an unregistered kind fails.
    // Neither may leave an allocation.
    EXPECT_TRUE(block.Create(vulkan->device, tgl::kBlockKindStorageBuffer, 0));
    EXPECT_EQ(block.buffer, nullptr);
    EXPECT_FALSE(block.Create(vulkan->device, tgl::kBlockKindUnregistered, 13));
    EXPECT_EQ(block.buffer, nullptr);
    EXPECT_EQ(LiveAllocations(), baseline);

    ASSERT_TRUE(block.Create(vulkan->device, tgl::kBlockKindStorageBuffer, 13));
    EXPECT_EQ(LiveAllocations(), baseline + 1);
    // Called while the block still holds its first buffer. The count staying at one allocation
    // shows that the old buffer was freed when the new one took its place.
    ASSERT_TRUE(block.Create(vulkan->device, tgl::BlockKindOf<te3d::Buffer_Material>(), 20));
    EXPECT_EQ(LiveAllocations(), baseline + 1) << "the first buffer was lost";
    // The byte size follows the new count: 20 × 112 = 2240.
    EXPECT_EQ(block.byteSize, 20u * 112);
    block.Release(vulkan->device);
    EXPECT_EQ(block.buffer, nullptr);
    EXPECT_EQ(block.byteSize, 0u);
}

TEST_F(SceneDeviceData, NewSceneGetsDefaultEntryAndTextureAndTheThirteenthMaterialIsRefused)
{
    te3d::Scene scene;
    ASSERT_TRUE(scene.CreateMaterialBlock(vulkan->gpu));
    // Room for 13 entries, 1456 bytes. Entry 0 holds the defaults, which leaves 12 for materials.
    EXPECT_EQ(scene.materialBlock.byteSize, 13u * 112);
    EXPECT_EQ(scene.materialBlock.usedCount, 1u);
    ASSERT_NE(scene.materialBlock.mapped, nullptr);
    const te3d::Buffer_Material standard = te3d::DefaultMaterialEntry();
    const te3d::Buffer_Material entry0 = EntryAt(scene, 0);
    EXPECT_EQ(std::memcmp(&entry0, &standard, sizeof standard), 0);
    EXPECT_FLOAT_EQ(entry0.diffuseColor[0], 0.6f);
    EXPECT_FLOAT_EQ(entry0.ambientAtt, 0.8f);
    EXPECT_EQ(entry0.isTextureAlphaEnabled, 1);
    ASSERT_NE(scene.texturePool, nullptr);
    EXPECT_EQ(scene.texturePool->usedCount, 1u);
    EXPECT_NE(scene.texturePool->slots[0].texture.image, nullptr) << "slot 0 holds the default texture";
    // Bits 1 and 2 are both set after creation. Later steps clear the flags first, so that they
    // can tell which bit a single action sets.
    EXPECT_EQ(vulkan->gpu.changeFlags, 3u);

    std::vector<te3d::Material*> materials;
    for (int i = 0; i < 13; ++i) {
        // The test keeps the pointers just to look at the materials and deletes none of them after
        // handing them to the scene.
        auto* material = new te3d::Material;
        material->shininess = static_cast<float>(i) - 1;  // 0 and below become the least shininess
        scene.AddComponent(material);
        materials.push_back(material);
    }
    for (int i = 0; i < 12; ++i) {
        materials[i]->UploadToDevice(scene);
        // Material i gets entry i + 1 because entry 0 is taken, so the twelfth material fills the
        // last entry, 12.
        EXPECT_EQ(materials[i]->gpuIndex, i + 1);
    }
    // Entries 1 to 3 belong to materials 0 to 2, whose shininess was set to −1, 0 and 1. The first
    // two are raised to the least value and the third is kept.
    EXPECT_FLOAT_EQ(EntryAt(scene, 1).shininess, 1e-5f);
    EXPECT_FLOAT_EQ(EntryAt(scene, 2).shininess, 1e-5f);
    EXPECT_FLOAT_EQ(EntryAt(scene, 3).shininess, 1.0f);
    vulkan->gpu.changeFlags = 0;
    materials[12]->UploadToDevice(scene);
    EXPECT_EQ(materials[12]->gpuIndex, tgl::kSlotFull);
    EXPECT_EQ(vulkan->gpu.changeFlags, 2u);
    // The used count goes past the capacity of 13: one default plus thirteen requests make 14. It
    // records demand, so it can't be taken as the number of entries written.
    EXPECT_EQ(scene.materialBlock.usedCount, 14u);
    materials[12]->UploadToDevice(scene);
    EXPECT_EQ(scene.materialBlock.usedCount, 14u) << "a refused material asks once";

    // A stale entry is written again in place.
    materials[4]->InvalidatePreview();
    // Invalidating turns the sign of the index around, 5 to −5, so the material keeps its entry.
    // The next upload writes to that entry and makes the index positive again.
    EXPECT_EQ(materials[4]->gpuIndex, -5);
    materials[4]->diffuse = {0.1f, 0.2f, 0.3f};
    materials[4]->UploadToDevice(scene);
    EXPECT_EQ(materials[4]->gpuIndex, 5);
    EXPECT_FLOAT_EQ(EntryAt(scene, 5).diffuseColor[2], 0.3f);

    scene.ReleaseDeviceData(false);
    EXPECT_NE(scene.materialBlock.buffer, nullptr) << "the enable byte 0 changes nothing";
    scene.ReleaseDeviceData(true);
    // The materials can still be read here because the scene that holds them is alive; the release
    // resets their indices and doesn't remove them.
    for (const te3d::Material* material : materials) EXPECT_EQ(material->gpuIndex, tgl::kSlotNone);
    EXPECT_EQ(scene.materialBlock.buffer, nullptr);
    EXPECT_EQ(scene.texturePool->usedCount, 0u);
    EXPECT_TRUE(vulkan->gpu.mappedBlocks.empty());
}

TEST_F(SceneDeviceData, FailedMaterialBlockDrawsWithDefaultsAndIsMadeAgain)
{
    te3d::Scene scene;
    te3d::Material material;
    // A reference to the kind registered for this entry type, not a copy, so writing to it affects
    // every later block of the type. It is put back straight after the failing call, and the check
    // in between is an EXPECT, so no early return can skip that.
    int32_t& kind = tgl::BlockKindOf<te3d::Buffer_Material>();
    const int32_t registered = kind;
    kind = tgl::kBlockKindUnregistered;  // as before the device describes its layouts: no block can be made
    EXPECT_FALSE(scene.CreateMaterialBlock(vulkan->gpu));
    kind = registered;
    EXPECT_EQ(scene.materialBlock.buffer, nullptr);
    EXPECT_EQ(scene.materialBlock.byteSize, 0u) << "a size without a buffer would be bound";
    EXPECT_NE(vulkan->gpu.changeFlags & 2u, 0u);
    ASSERT_NE(scene.texturePool, nullptr);
    EXPECT_NE(scene.texturePool->slots[0].texture.image, nullptr) << "still drawable with the default texture";
    material.UploadToDevice(scene);
    EXPECT_EQ(material.gpuIndex, tgl::kSlotFull) << "drawn with entry 0, nothing written";

    ASSERT_TRUE(scene.CreateMaterialBlock(vulkan->gpu));  // the next frame's retry
    EXPECT_EQ(scene.materialBlock.usedCount, 1u);
    const te3d::Buffer_Material standard = te3d::DefaultMaterialEntry();
    const te3d::Buffer_Material entry0 = EntryAt(scene, 0);
    EXPECT_EQ(std::memcmp(&entry0, &standard, sizeof standard), 0);
    // The material that was turned down while no block existed now gets the first free entry.
    material.UploadToDevice(scene);
    EXPECT_EQ(material.gpuIndex, 1);
    scene.ReleaseDeviceData(true);
    // The material is a local that was not added with AddComponent, so the scene's release doesn't
    // reach it and its index stays.
    EXPECT_EQ(material.gpuIndex, 1) << "not a component of the scene";
}

TEST_F(SceneDeviceData, TexturesTakeSlotsAndAFailedUploadIsRetriedInItsSlot)
{
    te3d::Scene scene;
    ASSERT_TRUE(scene.CreateMaterialBlock(vulkan->gpu));
    auto* texture = new te3d::Texture;
    // The picture is put in place by hand and marked as loaded, so the test needs no image file.
    texture->imageLoaded = true;
    *texture->image = Picture(4);
    scene.AddComponent(texture);
    vulkan->gpu.changeFlags = 0;
    texture->AcquireDeviceSlot(scene);
    // Slot 0 holds the default texture, so the first texture added gets slot 1.
    EXPECT_EQ(texture->deviceHandle.index, 1);
    EXPECT_EQ(vulkan->gpu.changeFlags & 2u, 2u);
    ASSERT_EQ(scene.texturePool->usedCount, 2u);
    EXPECT_NE(scene.texturePool->slots[1].texture.image, nullptr);
    EXPECT_NE(scene.texturePool->slots[1].texture.sampler, nullptr);

    auto* broken = new te3d::Texture;
    broken->imageLoaded = true;
    *broken->image = Picture(5);  // no texel format holds five channels: the upload fails
    scene.AddComponent(broken);
    broken->AcquireDeviceSlot(scene);
    EXPECT_EQ(broken->deviceHandle.index, -2) << "drawn without texture, slot 2 kept for the retry";
    EXPECT_EQ(scene.texturePool->slots[2].texture.image, nullptr);
    *broken->image = Picture(3);
    // With a usable picture the retry fills the same slot: the index goes from −2 to 2, and the
    // used count stays at 3 where a new slot would make it 4.
    broken->AcquireDeviceSlot(scene);
    EXPECT_EQ(broken->deviceHandle.index, 2);
    EXPECT_EQ(scene.texturePool->usedCount, 3u);
    EXPECT_NE(scene.texturePool->slots[2].texture.image, nullptr);

    // Gives the slot back, which takes the used count from 3 to 2, and also drops the loaded state
    // of the image.
    broken->ReleaseAndReset();
    EXPECT_EQ(broken->deviceHandle.index, tgl::kSlotNone);
    EXPECT_EQ(scene.texturePool->usedCount, 2u);
    EXPECT_FALSE(broken->imageLoaded);
    vulkan->gpu.changeFlags = 0;
    scene.ReleaseDeviceData(true);
    EXPECT_EQ(texture->deviceHandle.index, tgl::kSlotNone);
    EXPECT_EQ(scene.texturePool->usedCount, 0u);
    EXPECT_EQ(vulkan->gpu.changeFlags, 1u);
}

TEST_F(SceneDeviceData, HostMaterialEntryComesFromTheHostAttribute)
{
    host::StandInHost::Get().Reset();
    host::StandInHost::Get().Install();
    achost::MaterialValues values;
    values.name = "Oak";
    values.ambient = 0.5f;
    values.diffuse = 0.25f;
    values.shininess = 0.5f;
    values.surfaceColour = {0.5f, 0.25f, 1.0f};
    values.texturePath = "/textures/oak.png";
    values.textureWidth = 2;
    values.textureHeight = 4;
    const int16_t index = achost::CreateMaterial(values);
    ASSERT_NE(index, 0);
    te3d::Scene scene;
    te3d::Material material;
    // Type 1 together with the attribute's index makes BuildEntry take its values from the host
    // and not from the material's own fields.
    material.type = 1;
    material.ACmaterial = index;
    const te3d::Buffer_Material entry = material.BuildEntry(scene);
    // The surface colour is stored as it is, with the diffuse factor in a field of its own.
    // Multiplying the two would give 0.0625 here.
    EXPECT_FLOAT_EQ(entry.diffuseColor[1], 0.25f);
    EXPECT_FLOAT_EQ(entry.ambientAtt, 0.5f);
    EXPECT_FLOAT_EQ(entry.diffuseAtt, 0.25f);
    EXPECT_FLOAT_EQ(entry.shininess, 0.5f);
    // The scale is the inverse of the texture's size: 1 / 2 = 0.5 across and 1 / 4 = 0.25 up.
    EXPECT_FLOAT_EQ(entry.uvScale[0], 0.5f);
    EXPECT_FLOAT_EQ(entry.uvScale[1], 0.25f);
    ASSERT_EQ(scene.hostTextures.size(), 1u);
    EXPECT_EQ(material.gpuTexture, scene.hostTextures[0].get());
    EXPECT_EQ(material.gpuTexture->path[0], "/textures/oak.png");
    // Building the entry again must find the texture already in the scene's list and not append a
    // second one.
    material.BuildEntry(scene);
    EXPECT_EQ(scene.hostTextures.size(), 1u) << "found again by its path";
    host::StandInHost::Get().Uninstall();
    host::StandInHost::Get().Reset();
}

TEST_F(SceneDeviceData, CubeDisplayBuffersLiveOnTheDeviceUntilReleased)
{
    // Describing pipelines with the vertex layouts is what makes their blocks vertex buffers.
    tgl::PipelineDesc description(VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, VK_NULL_HANDLE, VK_NULL_HANDLE);
    for (const tegl::VertexLayout& layout :
         {tegl::VertexLayout::Standard(0, 0, 3), tegl::VertexLayout::Edge(0, 0, 4),
          tegl::VertexLayout::ThickEdge(0, 0, 3), tegl::VertexLayout::EdgeInstance(0, 0, 4)})
        description.AddVertexLayout(layout);

    te3d::Mesh mesh;
    mesh.data.AddBox({0, 0, 0}, {1, 1, 1}, 0);
    mesh.data.RebuildNormals(0.1);
    te3d::DisplayBufferSet& set = *mesh.GetDisplayBufferSet(0);
    mesh.BuildDisplayBuffers(vulkan->gpu, set);
    te3d::Mesh::BuildEdgeIndexBuffer(vulkan->gpu, set);
    te3d::Mesh::BuildEdgeQuadBuffer(vulkan->gpu, set);
    te3d::Mesh::BuildEdgeLineBuffer(vulkan->gpu, set);
    mesh.BuildEdgeInstanceBuffer(vulkan->gpu, set);
    te3d::Mesh::BuildPointIndexBuffer(vulkan->gpu, set);
    EXPECT_NE(set.vertexBlock.buffer, nullptr);
    // Four vertices for each of the six faces, as corners are not shared between faces with
    // different normals. Two triangles per face give the 36 indices below.
    EXPECT_EQ(set.vertexBlock.usedCount, 24u);
    EXPECT_EQ(tgl::GpuMesh::DrawCount(set.parts[0].triangleIndices), 36u);
    EXPECT_EQ(set.edgeGroupCounts[2], 12u) << "every cube edge is hard";
    // 6 × 12 − 2 = 70, which is what twelve quads of four indices come to with two joining indices
    // in each of the eleven gaps (48 + 22).
    EXPECT_EQ(tgl::GpuMesh::DrawCount(set.edgeQuadIndexBlock), 6u * 12 - 2);
    // Two vertices of 20 bytes for each of the twelve edges, 480 bytes. The instance block below
    // holds one 48-byte record per edge instead.
    EXPECT_EQ(set.edgeLineVertexBlock.byteSize, 24u * 20);
    EXPECT_EQ(set.parts[0].edgeInstances.byteSize, 12u * 48);
    // Points are counted by cube corner, so there are 8 and not one for each of the 24 vertices.
    EXPECT_EQ(set.pointIndexBlock.usedCount, 8u);
    // Counted while everything is still held. The release at the end has to bring all eight back,
    // which TearDown verifies.
    EXPECT_EQ(LiveAllocations(), baseline + 8);
    EXPECT_TRUE(vulkan->gpu.mappedBlocks.empty()) << "index lists are written and closed again";
    te3d::Mesh::ReleaseDisplayBuffers(set);
}

// The draw count is the used count, limited to the capacity of 120 / 4 = 30 indices, and 0 while
// there is no buffer. A used count of 45 therefore draws 30.
TEST(GpuMeshDraw, DrawCountIsWhatIsWrittenAndFits)
{
    int buffer = 0;
    te3d::GpuBlock indices;
    indices.elementSize = 4;
    indices.byteSize = 30 * 4;
    const std::pair<uint32_t, uint32_t> cases[] = {{12, 12}, {0, 0}, {30, 30}, {45, 30}};
    for (const auto& [used, drawn] : cases) {
        indices.usedCount = used;
        EXPECT_EQ(tgl::GpuMesh::DrawCount(indices), 0u) << "no buffer, nothing to draw";
        // The address of a local serves as a handle that isn't null. No device is involved, so
        // nothing may use it as a real buffer.
        indices.buffer = reinterpret_cast<VkBuffer>(&buffer);
        EXPECT_EQ(tgl::GpuMesh::DrawCount(indices), drawn) << used;
        // Back to null, so that the next round starts with the check for a missing buffer.
        indices.buffer = nullptr;
    }
}

}  // namespace
