// tgl::TVView: the base of a 3D view. The device layer gives it its descriptor pool and
// sets, the recording of its render pass, and its camera operations: navigation, fitting,
// clip planes and projection, snapping to triangles and picking through the off-screen
// target. The 3D view of the view layer derives from it and fills the virtual operations.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <vulkan/vulkan_core.h>

#include "foundation/MouseEvent.h"
#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "vulkan/CameraAnimation.h"
#include "vulkan/DescriptorLayout.h"
#include "vulkan/ViewCamera.h"

namespace tegl {
struct PipelineTable;
}

namespace tgl {

class TVulkan;
class VulkanDevice;
class Window;
struct Pipeline;

// Half sizes, the world size of one pixel per unit of camera-space depth, and the depth
// parameters, once for pixels and once for logical units.
struct PixelParameters {
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float pixelFactor = 0.0f;  // tan(-fov/2) / half height: negative
    float depthScale = 0.0f;   // (far + near) / (2 (far - near)) + 0.5
    float depthOffset = 0.0f;  // near far / (far - near)
};

struct ScissorRect {
    int32_t left, top, right, bottom;
};

class TVView {
public:
    explicit TVView(TVulkan* owner);
    virtual ~TVView();
    TVView(const TVView&) = delete;
    TVView& operator=(const TVView&) = delete;

    // Virtual operations; the base draws nothing.
    virtual bool BeginFrame(tegl::PipelineTable* table);
    virtual void Draw();
    virtual void OnEvent(int32_t event, int64_t first, int64_t second);
    virtual void RebuildWidgets(VkCommandBuffer commandBuffer, uint32_t frameIndex);
    virtual void ReleaseBuffers(VulkanDevice& device);
    virtual void OnScaleChanged();
    virtual void Widgets();

    // Descriptor sets and recording.
    void CreateDescriptorPool(const std::vector<const Pipeline*>& entries);
    void AllocateDescriptorSet(const DescriptorLayout& layout, std::vector<VkDescriptorSet>& sets,
                               std::vector<DescriptorSource>& replacements);
    void AllocateDescriptorSetArray(const DescriptorLayout& layout, std::vector<std::vector<VkDescriptorSet>>& setLists,
                                    std::vector<DescriptorSource>& replacements);
    void DestroyDescriptorPool();
    void RecordRenderPass(VkFramebuffer framebuffer, VkCommandBuffer commandBuffer, VkRenderPass renderPass,
                          bool withDepth, uint32_t frameIndex, const ScissorRect* scissor);
    // The address the view's mode-1 descriptor sources read (its uniform blocks); the view
    // layer sets it.
    void* uniformBlocks = nullptr;

    // Camera operations.
    tvect::Transformf& NavigationDelta(tvect::Transformf& out, const float a[2], const float b[2], int32_t mode) const;
    bool FitTransformToBox(const float box[6], tvect::Transformf& out, float margin) const;
    void UpdateClipPlanes(const float outerBox[6], const float innerBox[6], float projection[16], float depthShift,
                          float* secondProjection);
    void UpdateProjection(float projection[16]);
    bool SnapToTriangle(const float cursor[2], const tvect::V3<double> corners[3], tvect::V3<double>& out,
                        float* depth) const;
    PickResult PickAt(const float cursor[2], float radius);
    void Resize(uint32_t pixelWidth, uint32_t pixelHeight);
    void BroadcastToViews(int32_t event, int64_t first, int64_t second);
    void SetCamera(ViewCamera* newCamera);

    TVulkan* device;
    Window* window = nullptr;  // the window it is drawn in, when it has one
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    float background[3] = {0.0f, 0.0f, 0.0f};
    int32_t pointerInside = 0;  // 1 while the pointer is over its window
    int64_t entryTime = 0;      // calendar seconds of the pointer's last entry
    float uiScale = 1.0f;
    float scaleFactor = 1.0f;  // the view's own factor on the window's DPI scale
    float width = 0.0f, height = 0.0f;
    float logicalWidth = 0.0f, logicalHeight = 0.0f;
    float readRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // left, top, right, bottom
    float framesPerSecond = 0.0f;
    uint32_t frameCounter = 0;
    float cpuShare = 0.0f;
    int32_t pickCounter = 0;
    uint8_t picking = 0;
    float pickRate = 0.0f;
    ViewCamera* camera = nullptr;
    tvect::Transformf scenePlacement;
    tvect::Transformf cameraWorld;
    tvect::Transformf viewTransform;
    float nearPlane = 0.0f, farPlane = 0.0f;
    PixelParameters pixels, logical;
    CameraAnimation animation;
    uint8_t redraw = 0;
    tegl::MouseEvent mouse;  // the last gesture record the window reported
    // A camera drag's change so far, drawn on top of the camera's placement; identity
    // outside a drag, applied to the camera once at the drag's end.
    tvect::Transformf navigationDelta;

private:
    void UpdateCameraTransforms();
    void SetPixelParameters();
};

// The projection matrix, column-major, in Vulkan's clip space.
void FillProjection(float projection[16], float fieldOfView, float aspect, float nearPlane, float farPlane);

}  // namespace tgl
