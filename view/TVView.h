// tegl::TVView: one 3D view of the editor, drawn into its window frame by frame, or
// short-lived for an off-screen picture. Over the device layer's view it holds its page's
// variables, its uniform blocks and overlay lists with their descriptor sets, its widget
// registry and widget set. The device calls BeginFrame, then Draw and RebuildWidgets
// until nothing asks for another recording, all under the device lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Guid.h"
#include "libpart/te3d/FloorContour.h"
#include "t3d/Image.h"
#include "view/FramePasses.h"
#include "view/PixelGrid.h"
#include "view/ViewWidgets.h"
#include "view/WidgetRegistry.h"
#include "vulkan/OverlayBlock.h"
#include "vulkan/TVView.h"
#include "vulkan/ViewCamera.h"
#include "vulkan/ViewUniformBlocks.h"

namespace t3d {
class Scene;
}

namespace te3d {
class Scene;
}

namespace tegl {

class TVulkan;
struct ViewDisplayMode;
struct ViewPage;

// A buffer that could not be made is tried again at this many preparations, then given up
// until the view is prepared for a new scale or device.
constexpr uint32_t kBufferAttempts = 3;

// Element counts the overlay lists are first made for.
constexpr uint32_t kFirstListVertices = 1500;
constexpr uint32_t kFirstListIndices = 3000;

class TVView : public tgl::TVView {
public:
    explicit TVView(TVulkan* owner);
    ~TVView() override;

    bool BeginFrame(PipelineTable* table) override;
    void Draw() override;
    void RebuildWidgets(VkCommandBuffer commandBuffer, uint32_t frameIndex) override;
    void ReleaseBuffers(tgl::VulkanDevice& device) override;
    void OnEvent(int32_t event, int64_t first, int64_t second) override;
    void OnScaleChanged() override;
    // Hides the tool tip: the pointer left the view, or a drag entered or left it.
    void Widgets() override;

    TVViewWidgets& WidgetSet() { return *widgetSet; }
    TVulkan& Device() const;
    void ReleaseDescriptorPool();
    // Device pixels to overlay units.
    float PixelsToUnits(float value) const { return value / uiScale; }
    // A scene point in overlay units, with its depth in view space (negative in front of the
    // eye) as z.
    tvect::V3f ProjectToScreen(const tvect::V3f& point) const;
    // Matrices3D from the scene's box merged with the extra box (min above max: empty).
    void UpdateMatrices(const ExtraBounds& extra);

    // Off-screen pictures (view/Snapshot.h). RenderToImage leaves the image empty when the
    // render failed; the bool answers are true when the picture has pixels afterwards.
    static void RenderToImage(TVView& view, uint32_t width, uint32_t height, bool cropToAlpha,
                              const ViewDisplayMode* mode, t3d::Image& target, uint32_t samples, bool clampGreenBlue,
                              bool flipRows);
    static bool RenderSnapshot(TVView& view, te3d::Scene& scene, bool onlyIfMissing, int32_t kind, bool cropToAlpha,
                               const ViewDisplayMode* mode, bool clampGreenBlue, bool flipRows);
    static bool RenderItemSnapshot(te3d::Scene& scene, bool onlyIfMissing);
    static bool RenderItemPreview(te3d::Scene& scene, bool onlyIfMissing);
    // The floor picture, and the contour when the scene's library settings ask for it.
    static const t3d::Image& RenderItemThumbnail(te3d::Scene& scene, FloorContour& contour);
    // The preview picture rendered so that its cropped height is targetHeight; a failed
    // render leaves it targetHeight square in the colour (r, g, b, a). The last size used.
    static uint32_t RenderSnapshotFitted(te3d::Scene& scene, uint32_t firstSize, uint32_t targetHeight,
                                         const float colour[4]);
    // Places the camera so that the item's box fills the view with the margin (view pixels),
    // at once or as a flight of that many seconds. False without item, box or fit.
    static bool FitCameraToItem(TVView& view, t3d::Scene* item, bool selectedOnly, int32_t selectionMode, float margin,
                                float duration);

    ViewPage* page;
    const ViewDisplayMode* displayMode = nullptr;  // the page's mode, cached at the first frame
    tgl::ViewUniformBlocks blocks;
    std::vector<VkDescriptorSet> matricesSets, materialSets, settingsSets, viewSizeSets, fontSets;
    std::vector<std::vector<VkDescriptorSet>> materialImageSets;
    OverlayBlock list2D, list3D;
    WidgetRegistry registry;
    std::unique_ptr<TVViewWidgets> widgetSet;
    tutil::Guid viewId = tutil::NewGuid();
    float overlayMargin = 6.0f;
    int32_t mouseState = 0;  // 2 while a drag from another control is over the view
    uint32_t drawStats[8] = {};
    PixelGrid pixelGrid;
    tgl::ViewCamera ownCamera;  // drawn with until the window binds its page's camera

    // The frame being drawn: what the device draws with, and where the passes record.
    const ViewDisplayMode* frameDisplayMode = nullptr;
    PipelineTable* pipelines = nullptr;
    VkCommandBuffer commandBuffer = VK_NULL_HANDLE;
    uint32_t frameIndex = 0;
    const tgl::Pipeline* boundPipeline = nullptr;  // its layout takes the widgets' push constants
    uint32_t edgeStyle = 1;                        // the pipeline table's: instanced edges
    PassTrace* passTrace = nullptr;                // when set, the frame's passes are appended
    // The colour of the host's hard edges: the pen the scene's library settings name for
    // the symbol's lines, black when there is none or the host cannot read it.
    float contourColour[3] = {0.0f, 0.0f, 0.0f};

    // Preparations at which a buffer of the view could not be made, per buffer; at
    // kBufferAttempts the buffer is given up and the frame drawn without it.
    uint32_t failedAttempts[7] = {};

    // The hovered element's points, which the mesh widgets list while they draw their
    // solid parts; emptied at the start of every frame, drawn by the highlight pass.
    std::vector<ElementOverlayPoint> elementOverlay;
    // The highlight of the frame: the points above in the editor's selection mode, in the
    // highlight colour brightened, an edge as a thick line of the 2D list.
    HoveredElement HoveredHighlight();

private:
    void PrepareDrawLists();
    bool PrepareBlock(size_t which, te3d::GpuBlock& block, int32_t kind, uint32_t count);
    void PrepareList(size_t first, OverlayBlock& list);
    void CountFailedAttempt(size_t which, uint32_t count, uint32_t elementSize);
    bool GaveUp(size_t which) const { return failedAttempts[which] >= kBufferAttempts; }
    void UpdateUniforms();
    void RegisterWidgets();
    void WriteUniform(te3d::GpuBlock& block, const void* data, uint32_t size, size_t which);
};

}  // namespace tegl
