// The view's frame preparation: the device set up for the frame, and the buffers and
// descriptor sets the frame draws with, made and grown when the view is prepared.
#include <string>

#include "foundation/ErrorLog.h"
#include "libpart/te3d/ItemQueries.h"
#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Scene.h"
#include "view/BlockGrowth.h"
#include "view/MeshWidgetPush.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/scene/ShaderBlocks.h"

namespace tegl {

// Sets the view up for a frame and makes or grows the GPU objects it draws with. BeginFrame picks
// the display mode and background and readies the device, while PrepareDrawLists waits for the GPU
// and then builds buffers, descriptor pool and descriptor sets in that order. List buffers grow
// between frames, from the demand the previous frame left in usedCount. Failures are counted per
// buffer slot, and a failed attempt raises a change flag that makes a later Draw notify the views.
const ViewDisplayMode* DisplayModeAt(const ViewEditorSettings& settings, int32_t index)
{
    if (settings.displayModes.empty()) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= settings.displayModes.size()) return &settings.displayModes.front();
    return &settings.displayModes[static_cast<size_t>(index)];
}

ViewEditorSettings& EditorViewSettings()
{
    // Built on the first call and shared by reference. The one default mode keeps the table from
    // being empty, so DisplayModeAt has an entry to fall back on.
    static ViewEditorSettings settings{.displayModes = {ViewDisplayMode{}}};
    return settings;
}

namespace {

constexpr float kBlack[3] = {0.0f, 0.0f, 0.0f};

void CopyColour(float out[3], const float in[3])
{
    for (int i = 0; i < 3; ++i) out[i] = in[i];
}

}  // namespace

bool TVView::BeginFrame(PipelineTable* table)
{
    TVulkan& painter = Device();
    painter.currentView = this;
    painter.uiScale = uiScale;
    painter.currentAtlas = painter.GetFontAtlas(uiScale);
    painter.ResetDrawingState();
    pipelines = table;
    CopyColour(contourColour, kBlack);
    if (const te3d::LibraryObject* settings = te3d::FindLibraryObject(painter.activeScene.activeScene))
        GetPenColor(settings->symbolLinePen, contourColour);

    const ViewEditorSettings& editor = EditorViewSettings();
    // Looked up just while displayMode is null, so a new displayOptions value shows once the
    // pointer has been cleared. It points into the displayModes vector, whose entries must not
    // move while it is held.
    if (!displayMode) displayMode = DisplayModeAt(editor, page ? page->displayOptions : 0);
    frameDisplayMode = picking ? &editor.scanIds : displayMode;
    if (page && page->viewCam == kCameraFloor) frameDisplayMode = &editor.floor;

    // Black stays for the picking image, for a view without a page and for a mode with another
    // background kind. A page's custom colour goes before the mode's.
    CopyColour(background, kBlack);
    if (!picking && page) {
        if (page->useCustomColorBackground)
            CopyColour(background, page->customColorBackground);
        else if (frameDisplayMode && frameDisplayMode->backgroundKind == 1)
            CopyColour(background, editor.colorOf3DViewBackground);
        else if (frameDisplayMode && frameDisplayMode->backgroundKind == 2)
            CopyColour(background, editor.colorOfFloorViewBackground);
    }
    return true;
}

void TVView::Draw()
{
    if (device->gpu.changeFlags != 0) {
        // Cleared before the broadcast, so that flags raised while the views respond are kept for
        // the next Draw.
        device->gpu.changeFlags = 0;
        BroadcastToViews(0, 0, 0);
    }
    if (!descriptorPool) PrepareDrawLists();
}

void TVView::CountFailedAttempt(size_t which, uint32_t count, uint32_t elementSize)
{
    // Failures below the limit ask for another preparation; the one that reaches kBufferAttempts
    // is logged instead.
    if (++failedAttempts[which] < kBufferAttempts) {
        device->gpu.changeFlags |= te3d::kChangeEntryWritten;  // prepared again before the frame is shown
        return;
    }
    tutil::LogError("tegl::TVView::PrepareDrawLists",
                    ("a buffer of " + std::to_string(count) + " elements of " + std::to_string(elementSize) +
                     " bytes could not be made; the view draws without it")
                        .c_str());
}

bool TVView::PrepareBlock(size_t which, te3d::GpuBlock& block, int32_t kind, uint32_t count)
{
    if (block.buffer) return true;
    if (GaveUp(which)) return false;
    block.context = &device->gpu;
    if (block.Create(device->device, kind, count)) {
        // A success clears the count, so the limit applies to failures in a row.
        failedAttempts[which] = 0;
        return true;
    }
    CountFailedAttempt(which, count, block.elementSize);
    return false;
}

void TVView::PrepareList(size_t first, OverlayBlock& list)
{
    const int32_t kinds[2] = {tgl::kBlockKindVertexBuffer, tgl::kBlockKindIndexBuffer};
    const uint32_t firstCounts[2] = {kFirstListVertices, kFirstListIndices};
    te3d::GpuBlock* parts[2] = {&list.vertices, &list.indices};
    for (size_t i = 0; i < 2; ++i) {
        te3d::GpuBlock& block = *parts[i];
        const size_t which = first + i;
        if (!PrepareBlock(which, block, kinds[i], firstCounts[i])) continue;
        // usedCount can exceed the capacity: a buffer with room for 1000 elements and a demand of
        // 1200 has to grow, while a demand of 1000 still fits and the count just restarts at 0.
        const uint32_t demand = block.usedCount;  // what the last frame asked for
        if (block.byteSize / block.elementSize >= demand) {
            block.usedCount = 0;
            continue;
        }
        if (GrowBlock(block, GrownCount(demand), false, kinds[i])) continue;
        // The old, smaller buffer stays in use, so its count restarts as it does when no growth is
        // needed.
        block.usedCount = 0;
        CountFailedAttempt(which, GrownCount(demand), block.elementSize);
    }
}

void TVView::PrepareDrawLists()
{
    const VkDevice vkDevice = device->device.logicalDevice;
    if (!vkDevice) return;
    // Buffers and descriptor sets that earlier frames may still be using are replaced below, so
    // the GPU has to finish first.
    tgl::Vk().vkDeviceWaitIdle(vkDevice);
    PrepareBlock(0, blocks.matrices3D, tgl::BlockKindOf<Uniform_Matrices3D>(), 1);
    PrepareBlock(1, blocks.settings, tgl::BlockKindOf<Uniform_Settings>(), 1);
    PrepareBlock(2, blocks.viewSize, tgl::BlockKindOf<Uniform_ViewSize>(), 1);
    for (te3d::GpuBlock* block : {&blocks.matrices3D, &blocks.settings, &blocks.viewSize}) block->usedCount = 1;

    TVulkan& vulkan = Device();
    t3d::Scene* active = vulkan.activeScene.activeScene;
    // The kind is checked before the static_cast; with another kind of scene the material steps
    // are skipped.
    auto* scene =
        t3d::Item::IsKind(te3d::Scene::StaticClassInfo(), active) ? static_cast<te3d::Scene*>(active) : nullptr;
    if (scene) {
        if (!scene->materialBlock.buffer) scene->CreateMaterialBlock(device->gpu);
        te3d::GpuBlock& materials = scene->materialBlock;
        // The element size is tested first because it is the divisor.
        if (materials.elementSize != 0 && materials.byteSize / materials.elementSize < materials.usedCount)
            GrowBlock(materials, GrownCount(materials.usedCount), true, tgl::BlockKindOf<te3d::Buffer_Material>());
    }

    if (pipelines) {
        std::vector<const tgl::Pipeline*> entries;
        for (const tgl::Pipeline& entry : pipelines->entries) entries.push_back(&entry);
        CreateDescriptorPool(entries);
    }
    if (vulkan.currentAtlas && vulkan.currentAtlas->dirty) vulkan.currentAtlas->UpdateTexture(vulkan.uploadCommands);

    // Slots 0 to 2 belong to the uniform blocks. Each list takes two, vertices then indices, so 3
    // and 5 keep the failure counts apart.
    PrepareList(3, list2D);
    PrepareList(5, list3D);

    std::vector<tgl::DescriptorSource> none;
    AllocateDescriptorSet(vulkan.layouts.matrices3DLayout, matricesSets, none);
    AllocateDescriptorSet(vulkan.layouts.settingsLayout, settingsSets, none);
    AllocateDescriptorSet(vulkan.layouts.viewSizeLayout, viewSizeSets, none);
    AllocateDescriptorSet(vulkan.layouts.fontLayout, fontSets, none);
    // Cleared outside the scene test, so that without a scene no sets of a former one remain.
    materialSets.clear();
    materialImageSets.clear();
    if (scene) {
        AllocateDescriptorSet(vulkan.layouts.materialLayout, materialSets, none);
        AllocateDescriptorSetArray(vulkan.layouts.textureLayout, materialImageSets, none);
    }
}

}  // namespace tegl
