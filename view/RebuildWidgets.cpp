// A frame's registration and drawing: the registry reset, the uniforms written, the
// widgets registered in their fixed order and the passes walked in theirs.
#include <algorithm>
#include <cmath>

#include "libpart/te3d/Mesh.h"
#include "t3d/Camera.h"
#include "t3d/ItemX.h"
#include "t3d/Scene.h"
#include "view/TVView.h"
#include "view/ViewDisplayMode.h"
#include "view/ViewPage.h"
#include "vulkan/MainDevice.h"

namespace tegl {

namespace {

// Builds and draws one frame of a view. RebuildWidgets stores the frame's command buffer, starts
// the registry, writes the uniforms and empties the overlay lists; RegisterWidgets then fills the
// registry, and RecordFramePasses draws from it. That order is needed because the passes work on
// what was registered, and the widgets register against the registry and painter set up just
// before. Widgets collected from the scene are kept from frame to frame until the scene id
// changes. The hovered-element record carries a callback that draws highlight edges through the
// painter.
bool IsEmpty(const ExtraBounds& box) { return !(box.min[0] <= box.max[0]); }

}  // namespace

void TVView::RegisterWidgets()
{
    TVViewWidgets& set = *widgetSet;
    const bool pointerOver = pointerInside != 0;
    t3d::Scene* scene = Device().activeScene.activeScene;
    // The collected widgets were built from pointers into one scene, so they are dropped before
    // another scene's are registered. The test stands ahead of the early return so that it also
    // runs when there is no scene.
    if (set.collectedSceneId != Device().activeScene.sceneId) {
        set.DropSceneWidgets();
        set.collectedSceneId = Device().activeScene.sceneId;
    }
    if (!scene) {
        registry.Add(set.scene);
        if (pointerOver) registry.Add(set.toolTip);
        return;
    }
    std::fill(std::begin(drawStats), std::end(drawStats), 0u);
    const ViewEditorSettings& editor = EditorViewSettings();
    registry.Add(set.floorBackground);
    // The flag, not an empty list, marks the walk as done, so a scene without meshes is not walked
    // again each frame. A mesh with two locators gives two widgets, a mesh with none gives none.
    if (!set.meshesCollected) {
        set.meshesCollected = true;
        std::vector<te3d::Mesh*> meshes;
        CollectMeshes(scene, meshes);
        for (te3d::Mesh* mesh : meshes)
            for (t3d::Locator* locator : mesh->GetLocators()) set.meshWidgets.emplace_back(mesh, locator);
    }
    for (Widget_Mesh& widget : set.meshWidgets) registry.Add(widget);
    if (editor.debugLevel != 0) {
        if (!set.camerasCollected) {
            set.camerasCollected = true;
            std::vector<t3d::Camera*> cameras;
            CollectCameras(scene, cameras);
            for (t3d::Camera* item : cameras) set.cameraWidgets.emplace_back(item);
        }
        for (Widget_Camera& widget : set.cameraWidgets) registry.Add(widget);
        registry.Add(set.sceneShadow);
    }
    for (tgl::Widget* widget : std::initializer_list<tgl::Widget*>{
             &set.sceneDimensions, &set.origin, &set.sceneNotVisible, &set.axis, &set.libName, &set.triangleInfo,
             &set.grid, &set.triangleScale, &set.scene, &set.smallButtons})
        registry.Add(*widget);
    if (page && page->showDebugInfo) registry.Add(set.debugInfo);
    if (page && page->showNodes) registry.Add(set.schema);
    if (page && page->showSelectionInfo) registry.Add(set.selectionInfo);
    if (page && page->showPixelTest) registry.Add(set.pixelTest);
    if (page && page->showLog) registry.Add(set.log);
    if (pointerOver) registry.Add(set.toolTip);
    registry.Add(set.cursor);
    // Tested after the last Add, so that what registration put into the bounds is counted. The
    // negated comparison in IsEmpty also takes a NaN in x as empty.
    if (!IsEmpty(registry.extraBounds)) UpdateMatrices(registry.extraBounds);
}

HoveredElement TVView::HoveredHighlight()
{
    const ViewEditorSettings& editor = EditorViewSettings();
    HoveredElement hovered;
    hovered.points = &elementOverlay;
    hovered.selectionMode = editor.selectionMode;
    // Brightened and capped at 1: a channel of 0.5 becomes 0.85, while 0.7 would give 1.19 and
    // stays at 1.
    for (int i = 0; i < 3; ++i) hovered.colour[i] = std::min(editor.colorOfHighlight[i] * 1.7f, 1.0f);
    hovered.colour[3] = 0.75f;
    // The colour by value: an array would be captured as a pointer into this local record.
    const tvect::V4<float> edgeColour{hovered.colour[0], hovered.colour[1], hovered.colour[2], hovered.colour[3]};
    // The callback holds this view's pointer, as the record holds a pointer to elementOverlay, so
    // neither may be used after the view is gone.
    hovered.drawEdge = [this, edgeColour](const ElementOverlayPoint& from, const ElementOverlayPoint& to) {
        TVulkan& painter = Device();
        // Projected to device pixels; the 2D list is in overlay units. An end at the eye
        // does not project.
        tvect::V3f a{from.x, from.y, from.z}, b{to.x, to.y, to.z};
        painter.ProjectPoint(a);
        painter.ProjectPoint(b);
        for (const float value : {a.x, a.y, b.x, b.y})
            if (!std::isfinite(value)) return;
        const float savedWidth = painter.lineWidth;
        const tvect::V4<float> savedColour = painter.strokeColor;
        painter.lineWidth = 2.5f;
        painter.strokeColor = edgeColour;
        painter.DrawLine2D({PixelsToUnits(a.x), PixelsToUnits(a.y)}, {PixelsToUnits(b.x), PixelsToUnits(b.y)});
        painter.lineWidth = savedWidth;
        painter.strokeColor = savedColour;
    };
    return hovered;
}

void TVView::RebuildWidgets(VkCommandBuffer frameCommands, uint32_t frame)
{
    const uint8_t wasPicking = picking;
    // A display mode that shows the scan ids makes this one frame a picking frame. The earlier
    // value is put back after the passes, so the mode does not leave picking switched on.
    if (frameDisplayMode && frameDisplayMode->solidVariant == kScanIdsSolidVariant) picking = 1;
    commandBuffer = frameCommands;
    frameIndex = frame;
    // A pipeline bound in another command buffer does not carry over to this one, so the record
    // starts empty.
    boundPipeline = nullptr;
    elementOverlay.clear();

    registry.StartFrame(this, page, MonotonicNanoseconds(), picking != 0, pointerInside != 0);
    // A picking frame leaves the animation where it is, so rendering ids does not move what the
    // user sees.
    if (!picking) {
        animation.Advance(static_cast<int64_t>(registry.frameTime));
        if (animation.active) ++registry.animationRequests;
    }
    UpdateUniforms();

    TVulkan& painter = Device();
    // A list without its buffers is left unset, and the painter draws nothing into it
    // rather than asking for a growth that cannot come.
    auto usable = [](OverlayBlock& list) { return list.vertices.buffer && list.indices.buffer ? &list : nullptr; };
    painter.overlay2D = usable(list2D);
    painter.overlay3D = usable(list3D);
    ClearOverlayBlock(list2D);
    ClearOverlayBlock(list3D);

    RegisterWidgets();

    FramePassInput input;
    input.registry = &registry;
    input.displayMode = frameDisplayMode;
    input.pipelines = pipelines;
    input.commandBuffer = frameCommands;
    auto first = [](const std::vector<VkDescriptorSet>& sets) { return sets.empty() ? VK_NULL_HANDLE : sets[0]; };
    input.sets = {first(matricesSets), first(settingsSets), first(materialSets), first(viewSizeSets), first(fontSets)};
    input.list2D = painter.overlay2D;
    input.list3D = painter.overlay3D;
    input.placement2D = Overlay2DPlacement(*this);
    input.placement3D = Overlay3DPlacement(*this);
    input.repeats = page ? page->debug_3DMultiDraw : 1;
    input.resetPending = device->gpu.changeFlags != 0;
    input.picking = picking != 0;
    input.edgeStyle = edgeStyle;
    input.hovered = HoveredHighlight();
    input.viewPixels[0] = width;
    input.viewPixels[1] = height;
    input.trace = passTrace;
    RecordFramePasses(input, &boundPipeline);

    registry.pickingPass = false;
    picking = wasPicking;
    // The loop walks a copy, so it stays valid even if Unmap changes the device's own list.
    const std::vector<te3d::GpuBlock*> mapped = device->gpu.mappedBlocks;
    for (te3d::GpuBlock* block : mapped) block->Unmap();
    device->gpu.mappedBlocks.clear();
}

}  // namespace tegl
