// The device's six descriptor layouts: where a view finds the data of each binding and
// which block kind each data type registers.
#include "libpart/te3d/Scene.h"
#include "vulkan/DeviceSceneCalls.h"
#include "vulkan/FontAtlas.h"
#include "vulkan/MainDevice.h"
#include "vulkan/ViewUniformBlocks.h"
#include "vulkan/scene/ShaderBlocks.h"

namespace tegl {

namespace {

using tgl::DescriptorSource;

// Fills the six descriptor layouts with one binding apiece and supplies the small functions that
// find their data. BlockSource and ImageSource bundle these functions with the block kind and the
// write function; Resolve later calls them with the view's blocks or the device. View data is
// reached in one step, scene and atlas data in two, so a change of scene or atlas is picked up at
// the next Resolve. ActiveScene gives null when the active object is not a te3d::Scene, and
// Resolve then stops.
void* ActiveScene(void* device)
{
    return dynamic_cast<te3d::Scene*>(static_cast<TVulkan*>(device)->activeScene.activeScene);
}
void* MaterialBlock(void* scene) { return &static_cast<te3d::Scene*>(scene)->materialBlock; }
void* TexturePool(void* scene) { return static_cast<te3d::Scene*>(scene)->texturePool.get(); }
// DescriptorSetsOfLayout reads the uint32_t after this one as the capacity, so the two fields must
// stay adjacent in the pool.
uint32_t* UsedCount(void* pool) { return &static_cast<tgl::TexturePool*>(pool)->usedCount; }
void* CurrentAtlas(void* device) { return static_cast<TVulkan*>(device)->currentAtlas; }
void* AtlasTexture(void* atlas) { return &static_cast<tgl::FontAtlas*>(atlas)->texture; }
void* ViewMatrices(void* blocks) { return &static_cast<tgl::ViewUniformBlocks*>(blocks)->matrices3D; }
void* ViewSettings(void* blocks) { return &static_cast<tgl::ViewUniformBlocks*>(blocks)->settings; }
void* ViewSize(void* blocks) { return &static_cast<tgl::ViewUniformBlocks*>(blocks)->viewSize; }

template <typename T>
DescriptorSource BlockSource(const char* typeName, tgl::DataLocator locate, tgl::DataLocator member, int32_t mode)
{
    DescriptorSource source;
    source.dataSize = sizeof(T);
    source.typeName = typeName;
    // Kind and write function share T, so the kind registered when the binding is added is the one
    // the write reads.
    source.blockKind = &tgl::BlockKindOf<T>();
    source.write = tgl::WriteBufferDescriptor<T>;
    source.locate = locate;
    source.member = member;
    source.mode = mode;
    return source;
}

// With a count function the layout gets one set per element of the array; a null count means a
// single image.
DescriptorSource ImageSource(tgl::DescriptorWriteFunction write, tgl::DataLocator locate, tgl::DataLocator member,
                             tgl::CountFunction count)
{
    DescriptorSource source;
    source.blockKind = &tgl::BlockKindOf<tgl::ImageData>();
    source.write = write;
    source.locate = locate;
    source.member = member;
    source.mode = tgl::kDataViaDevice;
    source.count = count;
    return source;
}

}  // namespace

bool TVulkan::CreateDescriptorLayouts()
{
    gpu.gpuDevice = &device;
    gpu.gpuUploader = &uploadCommands;
    tgl::InstallSceneDeviceCalls(tgl::DeviceSceneCalls());
    // The layouts are separate records, so with fresh counters their bindings take number 0 in
    // sets of their own. Bindings are appended, so a second call would add them again.
    layouts.matrices3DLayout.AddUniformBuffer(
        VK_SHADER_STAGE_VERTEX_BIT,
        BlockSource<Uniform_Matrices3D>("tegl::Uniform_Matrices3D", ViewMatrices, nullptr, tgl::kDataInView));
    layouts.settingsLayout.AddUniformBuffer(
        VK_SHADER_STAGE_FRAGMENT_BIT,
        BlockSource<Uniform_Settings>("tegl::Uniform_Settings", ViewSettings, nullptr, tgl::kDataInView));
    layouts.viewSizeLayout.AddUniformBuffer(
        VK_SHADER_STAGE_VERTEX_BIT,
        BlockSource<Uniform_ViewSize>("tegl::Uniform_ViewSize", ViewSize, nullptr, tgl::kDataInView));
    layouts.textureLayout.AddCombinedImageSampler(
        VK_SHADER_STAGE_FRAGMENT_BIT,
        ImageSource(tgl::WriteTextureArrayDescriptor, ActiveScene, TexturePool, UsedCount));
    layouts.materialLayout.AddStorageBuffer(
        VK_SHADER_STAGE_FRAGMENT_BIT,
        BlockSource<te3d::Buffer_Material>("te3d::Buffer_Material", ActiveScene, MaterialBlock, tgl::kDataViaDevice));
    // The source leads to one texture, the current atlas's, so there is no count function and a
    // single set is planned.
    layouts.fontLayout.AddCombinedImageSampler(
        VK_SHADER_STAGE_FRAGMENT_BIT, ImageSource(tgl::WriteTextureDescriptor, CurrentAtlas, AtlasTexture, nullptr));
    return true;
}

}  // namespace tegl
